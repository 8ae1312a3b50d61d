#pragma once
// EngineModule: an optional engine service (renderer, input back end, tween
// stepper, UI event system) that the engine calls at its place in the frame.
// Kept apart from engine.h so a back end can implement it without the whole
// engine's header.
namespace plat {

class Input;
class Scene;
struct TimeState;

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void PollInput(Input& /*input*/) {}
  virtual void StepTweens(const TimeState& /*time*/) {}
  virtual void Render(Scene& /*scene*/) {}
  // The scene is about to drop its nodes (load or teardown).
  virtual void OnSceneUnload() {}
};

}  // namespace plat
