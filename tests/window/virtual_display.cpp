/*
 * Runs an Xvfb server as a child process and works on its windows through one Xlib connection.
 * Start hands the server the write end of a pipe, reads the display number back from it and then
 * connects; the window methods use that connection unchecked, so Start must have succeeded first.
 * Xlib delivers request errors to a process-wide handler, which only records the code in
 * g_lastXError. Exists, SendCloseRequest and Grab therefore clear the code, make their request,
 * and call XSync so that a late error has arrived before they look.
 */
#include "tests/window/virtual_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace windowtest {
namespace {

using Clock = std::chrono::steady_clock;

// A window that goes away between two requests is an ordinary outcome here,
// not a reason for Xlib's default handler to end the test program.
int g_lastXError = 0;
int RecordXError(Display*, XErrorEvent* e) {
  g_lastXError = e->error_code;
  return 0;
}

// Reads the display number Xvfb writes once it accepts connections.
bool ReadDisplayNumber(int fd, double seconds, std::string& number) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    // Worked out again for each byte, so the limit covers the whole number and not each poll. A
    // timed-out or interrupted poll returns to the loop, which checks the deadline.
    const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (poll(&p, 1, left > 0 ? left : 0) <= 0) continue;
    char c = 0;
    if (read(fd, &c, 1) != 1) return false;  // the server ended
    // The newline marks the number as complete: "99\n" gives "99", and Start then names the
    // display ":99".
    if (c == '\n') return !number.empty();
    number += c;
  }
  return false;
}

}  // namespace

// Keeps Xlib's types out of the header; destroying it closes the connection.
struct VirtualDisplay::X {
  Display* display = nullptr;
  ~X() {
    if (display) XCloseDisplay(display);
  }
};

VirtualDisplay::VirtualDisplay() : x_(std::make_unique<X>()) {}
VirtualDisplay::~VirtualDisplay() {
  x_.reset();  // the connection goes before the server
  server_.Stop(5.0);  // a server that ends by itself removes its socket and lock file
}

bool VirtualDisplay::Start(int width, int height, const std::string& logPath, double seconds) {
  int fds[2];
  // Close-on-exec keeps both ends out of spawned programs; passing fds[1] as extraFd lifts that
  // for the server's end alone.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error_ = "pipe failed";
    return false;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const bool started =
      server_.Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"}, {}, logPath, fds[1]);
  // This copy has to go before the read: while it is open, a server that dies would not produce
  // end of file, and the wait would run to its full time.
  close(fds[1]);
  std::string number;
  const bool up = started && ReadDisplayNumber(fds[0], seconds, number);
  close(fds[0]);
  if (!started) {
    error_ = server_.error() + " (scripts/setup.sh installs xvfb)";
    return false;
  }
  if (!up) {
    error_ = "Xvfb did not come up within " + std::to_string(seconds) + " s: " + server_.Output();
    return false;
  }
  name_ = ":" + number;
  // Installed before the first connection, since the default handler exits the process on an
  // error.
  XSetErrorHandler(&RecordXError);
  x_->display = XOpenDisplay(name_.c_str());
  if (!x_->display) {
    error_ = "cannot connect to Xvfb on " + name_;
    return false;
  }
  return true;
}

unsigned long VirtualDisplay::WaitForWindow(const std::string& title, double seconds) {
  Display* d = x_->display;
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  do {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    // Lists only direct children of the root, so a window that a window manager had put inside a
    // frame would not be found.
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
      for (unsigned int i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes a;
        if (XFetchName(d, children[i], &name) && name) {
          // A window can carry its title before it is mapped, so a match that is not yet viewable
          // counts as not found and the search goes on.
          if (title == name && XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable) found = children[i];
          XFree(name);
        }
      }
      if (children) XFree(children);
    }
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (Clock::now() < deadline);
  return 0;
}

bool VirtualDisplay::Exists(unsigned long window) {
  XWindowAttributes a;
  g_lastXError = 0;
  const bool ok = XGetWindowAttributes(x_->display, window, &a) != 0;
  XSync(x_->display, False);
  return ok && g_lastXError == 0;
}

bool VirtualDisplay::AcceptsCloseRequest(unsigned long window) {
  Display* d = x_->display;
  const Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
  Atom* protocols = nullptr;
  int count = 0;
  bool accepts = false;
  // Gives zero when the window has no WM_PROTOCOLS property, which leaves the answer at false.
  if (XGetWMProtocols(d, window, &protocols, &count)) {
    for (int i = 0; i < count; ++i) accepts = accepts || protocols[i] == deleteWindow;
    XFree(protocols);
  }
  return accepts;
}

bool VirtualDisplay::SendCloseRequest(unsigned long window) {
  Display* d = x_->display;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  g_lastXError = 0;
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever events it selected. The result covers only the encoding of the event; a window that
  // is gone shows up as an error after XSync.
  const Status sent = XSendEvent(d, window, False, NoEventMask, &e);
  XSync(d, False);
  return sent != 0 && g_lastXError == 0;
}

plat::Image VirtualDisplay::Grab(unsigned long window) {
  Display* d = x_->display;
  XWindowAttributes a;
  g_lastXError = 0;
  if (!XGetWindowAttributes(d, window, &a)) return {};
  // The server refuses this with an error unless the window is viewable and lies wholly on the
  // screen.
  XImage* image = XGetImage(d, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  XSync(d, False);
  if (!image || g_lastXError != 0) {
    if (image) XDestroyImage(image);
    return {};
  }
  plat::Image out(a.width, a.height);
  const auto channel = [](unsigned long pixel, unsigned long mask) {
    // Shifts by the mask's trailing zeros: pixel 0x123456 with mask 0xff00 gives 0x3400 >> 8 =
    // 0x34. The mask must not be zero, and the result fits a byte only for channels of up to 8
    // bits.
    return static_cast<std::uint8_t>((pixel & mask) >> __builtin_ctzl(mask));
  };
  for (int y = 0; y < a.height; ++y) {
    std::uint8_t* row = out.Row(y);
    for (int x = 0; x < a.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      row[x * 4 + 0] = channel(p, image->red_mask);
      row[x * 4 + 1] = channel(p, image->green_mask);
      row[x * 4 + 2] = channel(p, image->blue_mask);
      row[x * 4 + 3] = 255;
    }
  }
  XDestroyImage(image);
  return out;
}

}  // namespace windowtest
