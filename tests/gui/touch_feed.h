#pragma once
// A scripted input back end for interface tests: queued finger events are fed
// into the engine's touch list when the next frame reads input, exactly as a
// device back end would. Add it before the first canvas.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/engine.h"

namespace guitest {

class TouchFeed final : public plat::EngineModule {
 public:
  void Down(int finger, glm::vec2 pixel) { queue_.push_back({Kind::Down, finger, pixel}); }
  void Move(int finger, glm::vec2 pixel) { queue_.push_back({Kind::Move, finger, pixel}); }
  void Up(int finger, glm::vec2 pixel) { queue_.push_back({Kind::Up, finger, pixel}); }
  void Cancel(int finger) { queue_.push_back({Kind::Cancel, finger, {}}); }

  void PollInput(plat::Input& input) override {
    for (const Event& e : queue_) switch (e.kind) {
        case Kind::Down: input.FingerDown(e.finger, e.pixel); break;
        case Kind::Move: input.FingerMove(e.finger, e.pixel); break;
        case Kind::Up: input.FingerUp(e.finger, e.pixel); break;
        case Kind::Cancel: input.FingerCancel(e.finger); break;
      }
    queue_.clear();
  }

 private:
  enum class Kind { Down, Move, Up, Cancel };
  struct Event {
    Kind kind;
    int finger;
    glm::vec2 pixel;
  };
  std::vector<Event> queue_;
};

}  // namespace guitest
