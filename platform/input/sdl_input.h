#pragma once
// SdlInput: the SDL2 input back end. Each frame it empties SDL's event queue
// into the platform touch list and keyboard state, and turns window events
// into engine calls (close: quit; resize: screen size; background: pause).
//
// Touches are in pixels of the drawable with the origin at the bottom-left.
// SDL fingers get small ids (the lowest free one); the left mouse button is
// finger 0. Mouse events SDL makes up from touches, and touches it makes up
// from the mouse, are ignored so nothing counts twice. SDL has no cancel for
// fingers: losing focus or going to the background cancels every touch, and
// the pointer leaving the window cancels the mouse finger. Back-end header.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/engine_module.h"

union SDL_Event;

namespace plat {

class Engine;

class SdlInput final : public EngineModule {
 public:
  explicit SdlInput(Engine& engine);
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void PollInput(Input& input) override;
  // Applies one SDL event (PollInput calls it for each queued event).
  void HandleEvent(const SDL_Event& event, Input& input);

 private:
  struct Finger {
    std::int64_t touch;
    std::int64_t finger;
    int id;
  };
  int FreeId(const Input& input) const;
  void CancelAll(Input& input);
  void SetPaused(bool paused);
  glm::vec2 MousePixel(std::uint32_t windowId, int x, int y) const;
  glm::vec2 TouchPixel(float x, float y) const;

  Engine& engine_;
  std::vector<Finger> fingers_;
  bool mouseDown_ = false;
  bool paused_ = false;
  bool started_ = false;
};

}  // namespace plat
