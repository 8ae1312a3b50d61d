#pragma once
// VirtualDisplay: an X server of its own (Xvfb on the first free display
// number) and a connection to it, with what the test does to a window as a
// window manager and a screen would: find it by title, read its pixels, and
// ask it to close the way a window manager's close button does (a
// WM_DELETE_WINDOW message, which the program may answer by saving and
// quitting, unlike killing its connection).
#include <memory>
#include <string>

#include "platform/render/image.h"
#include "tests/window/child_process.h"

namespace windowtest {

class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Starts the server with one screen of that size and connects. False, with
  // the reason in error(), when Xvfb is missing or does not come up in time.
  bool Start(int width, int height, const std::string& logPath, double seconds);
  const std::string& error() const { return error_; }
  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }

  // The viewable top-level window with this title; 0 when none shows within `seconds`.
  unsigned long WaitForWindow(const std::string& title, double seconds);
  bool Exists(unsigned long window);
  // Whether the window said it takes WM_DELETE_WINDOW (a window manager sends it only then).
  bool AcceptsCloseRequest(unsigned long window);
  bool SendCloseRequest(unsigned long window);
  // The window's pixels as the server holds them; empty when it cannot be read.
  plat::Image Grab(unsigned long window);

 private:
  struct X;
  std::unique_ptr<X> x_;
  ChildProcess server_;
  std::string name_;
  std::string error_;
};

}  // namespace windowtest
