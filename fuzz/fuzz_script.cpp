// The --script reader on any bytes: it reads the events or refuses the script
// with one line "script FILE:LINE: ...", never crashes; events it accepts are
// in time order with points on the screen.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/script_player.h"
#include "fuzz/fuzz_check.h"

using fuzzcheck::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptEvent> events;
  std::string error;
  if (!ParseScript(text, "fuzz.txt", events, error)) {
    fuzzcheck::OneLineNaming(error, "script fuzz.txt:");
    return 0;
  }
  double last = 0.0;
  for (const ScriptEvent& e : events) {
    Require(std::isfinite(e.time) && e.time >= last, "events in time order");
    last = e.time;
    if (e.kind == ScriptEvent::Kind::Down || e.kind == ScriptEvent::Kind::Move)
      Require(e.point.x >= 0.f && e.point.x <= 1.f && e.point.y >= 0.f && e.point.y <= 1.f, "points on the screen");
    if (e.kind == ScriptEvent::Kind::Shot) Require(!e.path.empty(), "a shot has a path");
  }
  return 0;
}
