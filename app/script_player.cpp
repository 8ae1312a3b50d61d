/*
 * Reads a text script of timed input events and plays it into the engine's input as the clock
 * reaches each one. Parsing checks the whole text first, stopping at the first bad line with a
 * message naming the file and line. It lets through only times that never go backwards and finger
 * events in a possible order, and the player counts on that: it walks the list once, from front to
 * back, during input polling.
 */
#include "app/script_player.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Scripts drive a single finger, so every touch event carries this id.
constexpr int kFinger = 0;
// A day of the driven clock: no script runs longer.
constexpr double kMaxTime = 86400.0;

bool ParseNumber(const std::string& token, double& out) {
  if (token.empty()) return false;
  char* end = nullptr;
  out = std::strtod(token.c_str(), &end);
  // The whole token must be used up, so "1.5x" fails, and so do "inf" and "nan", which strtod
  // itself accepts.
  return end == token.c_str() + token.size() && std::isfinite(out);
}

// A token of the script as quoted in a message: bytes that are not printable
// ASCII escaped and the whole cut short, so the message stays one short line.
std::string Shown(const std::string& token) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (const char ch : token) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F) {
      out += ch;
    } else {
      // A byte such as 0xE9 comes out as the four characters \xe9, high half first.
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
    // Tested after each byte, so a long token stops early; 37 characters and the dots make 40.
    if (out.size() > 40) return out.substr(0, 37) + "...";
  }
  return out;
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

}  // namespace

bool ParseScript(const std::string& text, const std::string& fileName, std::vector<ScriptEvent>& out, std::string& error) {
  std::istringstream lines(text);
  std::string raw;
  int lineNo = 0;
  double lastTime = 0.0;
  // Whether the finger is down after the lines read so far; it carries over from line to line.
  bool down = false;
  out.clear();
  while (std::getline(lines, raw)) {
    ++lineNo;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    // Returns false so that a caller can set the message and leave in one statement.
    auto fail = [&](const std::string& what) {
      error = "script " + fileName + ":" + std::to_string(lineNo) + ": " + what;
      return false;
    };
    std::istringstream in(line);
    std::string timeToken, verb;
    in >> timeToken >> verb;
    ScriptEvent e;
    e.line = lineNo;
    if (!ParseNumber(timeToken, e.time) || e.time < 0.0) return fail("expected a time in seconds, got '" + Shown(timeToken) + "'");
    if (e.time > kMaxTime) return fail("time " + Shown(timeToken) + " is past " + std::to_string(static_cast<int>(kMaxTime)) + " seconds");
    // Equal times are allowed: events at the same moment keep their order in the file.
    if (e.time < lastTime) return fail("time " + Shown(timeToken) + " is earlier than the line before");
    lastTime = e.time;
    std::vector<std::string> args;
    for (std::string a; in >> a;) args.push_back(a);
    // Reads X and Y as shares of the screen from 0 to 1; on failure the message is already set, so
    // callers just return false.
    auto point = [&](glm::vec2& p) {
      if (args.size() != 2) return fail("'" + Shown(verb) + "' needs X and Y");
      double v[2];
      for (int i = 0; i < 2; ++i) {
        if (!ParseNumber(args[static_cast<std::size_t>(i)], v[i])) return fail(std::string(i ? "Y" : "X") + " is not a number: '" + Shown(args[static_cast<std::size_t>(i)]) + "'");
        if (v[i] < 0.0 || v[i] > 1.0) return fail(std::string(i ? "Y" : "X") + " must be between 0 and 1, got " + Shown(args[static_cast<std::size_t>(i)]));
      }
      p = glm::vec2(static_cast<float>(v[0]), static_cast<float>(v[1]));
      return true;
    };
    if (verb == "down") {
      e.kind = ScriptEvent::Kind::Down;
      if (!point(e.point)) return false;
      if (down) return fail("'down' while the finger is already down");
      down = true;
    } else if (verb == "move") {
      e.kind = ScriptEvent::Kind::Move;
      if (!point(e.point)) return false;
      if (!down) return fail("'move' without a finger down");
    } else if (verb == "up") {
      e.kind = ScriptEvent::Kind::Up;
      if (!args.empty()) return fail("'up' takes nothing after it");
      if (!down) return fail("'up' without a finger down");
      down = false;
    } else if (verb == "key") {
      e.kind = ScriptEvent::Kind::Key;
      if (args.size() != 1) return fail("'key' needs one key name");
      if (!plat::Input::KeyFromName(args[0], e.key)) return fail("unknown key '" + Shown(args[0]) + "'");
    } else if (verb == "shot") {
      e.kind = ScriptEvent::Kind::Shot;
      // The rest of the line is the path, spaces included.
      const auto at = line.find("shot");
      // The first "shot" in the line is the verb itself, since the text before it has already
      // parsed as a number.
      e.path = Trim(line.substr(at + 4));
      if (e.path.empty()) return fail("'shot' needs a file path");
    } else if (verb == "quit") {
      e.kind = ScriptEvent::Kind::Quit;
      if (!args.empty()) return fail("'quit' takes nothing after it");
    } else if (verb.empty()) {
      return fail("expected an event after the time");
    } else {
      return fail("unknown event '" + Shown(verb) + "' (down, move, up, key, shot or quit)");
    }
    out.push_back(std::move(e));
  }
  return true;
}

bool LoadScript(const std::string& path, std::vector<ScriptEvent>& out, std::string& error) {
  std::ifstream f(path);
  if (!f) {
    error = "script " + path + ": cannot be read";
    return false;
  }
  std::stringstream ss;
  // An empty file leaves the text empty, which parses as a script with no events.
  ss << f.rdbuf();
  return ParseScript(ss.str(), path, out, error);
}

ScriptPlayer::ScriptPlayer(plat::Engine& engine, std::vector<ScriptEvent> events) : engine_(engine), events_(std::move(events)) {}

// Sends the events that are due and leaves the rest for later frames. next_ marks the first one
// not yet sent.
void ScriptPlayer::PollInput(plat::Input& input) {
  const double now = engine_.time().realtimeSinceStartup + 1e-6;  // float clock: forgive rounding
  const glm::vec2 screen(static_cast<float>(engine_.screenWidth()), static_cast<float>(engine_.screenHeight()));
  bool fingerChanged = false;  // a down, up or move already went out this frame
  bool moved = false;
  while (next_ < events_.size() && events_[next_].time <= now) {
    const ScriptEvent& e = events_[next_];
    const bool finger = e.kind == ScriptEvent::Kind::Down || e.kind == ScriptEvent::Kind::Move || e.kind == ScriptEvent::Kind::Up;
    // Down and up need a frame each; several moves in one frame fold into the last.
    if (finger && fingerChanged && !(e.kind == ScriptEvent::Kind::Move && moved)) break;
    switch (e.kind) {
      case ScriptEvent::Kind::Down:
        // Scaled to pixels when the event is played, so the same script fits any screen size.
        last_ = e.point * screen;
        input.FingerDown(kFinger, last_);
        break;
      case ScriptEvent::Kind::Move:
        last_ = e.point * screen;
        input.FingerMove(kFinger, last_);
        moved = true;
        break;
      case ScriptEvent::Kind::Up:
        input.FingerUp(kFinger, last_);
        // An up line has no position of its own, so the finger lifts where it last was.
        break;
      case ScriptEvent::Kind::Key:
        input.PressKeyOnce(e.key);
        break;
      case ScriptEvent::Kind::Shot:
        // Without a handler, as in a run with no renderer, the event is passed over.
        if (onShot) onShot(e.path);
        break;
      case ScriptEvent::Kind::Quit:
        engine_.RequestQuit();
        break;
    }
    // Keys, shots and quits don't set this, so they can share a frame with a finger event.
    if (finger) fingerChanged = true;
    ++next_;
  }
}
