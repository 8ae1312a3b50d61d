#pragma once
// Timed input for `burrowers --script FILE`: one event a line,
//   T down X Y | T move X Y | T up | T key NAME | T shot PATH | T quit
// with T in seconds of the driven clock and X, Y normalised 0..1 from the
// bottom-left corner. Blank lines and lines starting with '#' are skipped.
// The player feeds finger 0 through the platform touch list at the first frame
// whose clock has reached T, one finger change per frame (moves in the same
// frame fold into one), so a quick tap still shows began, then ended.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"

struct ScriptEvent {
  enum class Kind { Down, Move, Up, Key, Shot, Quit };
  double time = 0.0;
  Kind kind = Kind::Quit;
  glm::vec2 point{0.f};  // normalised, for down and move
  plat::Key key = plat::Key::Escape;
  std::string path;  // for shot
  int line = 0;
};

// Parses a whole script. On the first malformed line returns false with
// `error` = "script FILE:LINE: what is wrong".
bool ParseScript(const std::string& text, const std::string& fileName, std::vector<ScriptEvent>& out, std::string& error);
bool LoadScript(const std::string& path, std::vector<ScriptEvent>& out, std::string& error);

class ScriptPlayer final : public plat::EngineModule {
 public:
  ScriptPlayer(plat::Engine& engine, std::vector<ScriptEvent> events);

  // Called for "shot" lines; the app points it at the renderer.
  std::function<void(const std::string& path)> onShot;

  void PollInput(plat::Input& input) override;
  bool finished() const { return next_ >= events_.size(); }

 private:
  plat::Engine& engine_;
  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
  glm::vec2 last_{0.f};
};
