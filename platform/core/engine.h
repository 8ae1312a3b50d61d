#pragma once
// Engine: the one object that holds the engine's state (clocks, random source,
// input, scene, routines, modules). Tests build a fresh one and tear it down.
//
// Frame order, owned by Engine::Frame():
//   1. clocks advance
//   2. input is read (the input module polls its back end)
//   3. zero or more fixed steps at fixedDeltaTime: pending Starts, FixedUpdate,
//      scene systems (physics step + contact callbacks), routines waiting for
//      the physics step
//   4. pending Starts, Update
//   5. routines waiting on frames, seconds or conditions
//   6. tweens and delayed calls
//   7. LateUpdate
//   8. deferred destroys, pending scene load
//   9. render
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/app_info.h"
#include "platform/core/clock.h"
#include "platform/core/engine_module.h"
#include "platform/core/event.h"
#include "platform/core/random.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/input/input.h"

namespace plat {

// Parts of the screen a system UI covers (a notch or camera hole at the top,
// a gesture bar at the bottom), in pixels from each edge. Front ends report
// them (SDL's display insets, the page's env(safe-area-inset-*)); tests
// inject them.
struct ScreenInsets {
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;
  bool operator==(const ScreenInsets&) const = default;
};

struct EngineConfig {
  // > 0: every clock advances exactly this much per frame (the driven clock).
  double fixedFrameSeconds = 0.0;
  std::uint32_t seed = 1;
  int screenWidth = 540;
  int screenHeight = 960;
  ScreenInsets safeAreaInsets;
  AppInfo app;
};

class Engine {
 public:
  // With no clock given, a fixed frame time drives a ManualClock and otherwise the wall clock is read.
  explicit Engine(EngineConfig config = {}, std::unique_ptr<ClockSource> clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running on this thread; there is one at a time on each.
  static Engine& Current();
  static bool HasCurrent();

  Scene& scene() { return *scene_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  RandomSource& random() { return random_; }
  // Counts the particle systems seeded in this engine: each engine's effects
  // draw the same streams whatever ran before it in the process.
  std::uint32_t NextParticleSeed() { return ++particleSeeds_; }
  Input& input() { return input_; }
  RoutineScheduler& routines() { return routines_; }
  TemplateRegistry& templates() { return templates_; }
  const AppInfo& app() const { return config_.app; }
  AppInfo& mutableApp() { return config_.app; }
  const EngineConfig& config() const { return config_; }

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int w, int h);
  const ScreenInsets& safeAreaInsets() const { return safeAreaInsets_; }
  // Negative insets count as 0.
  void SetSafeAreaInsets(const ScreenInsets& insets);

  // Modules are owned by the engine and called in the order added.
  template <typename T, typename... A>
  T& AddModule(A&&... args) {
    auto m = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *m;
    modules_.push_back(std::move(m));
    return ref;
  }
  template <typename T>
  T* FindModule() const {
    // Modules are looked up every frame (a tween, a sound), nearly always by their own type:
    // the type's identity answers that without the cast's walk of the class tree.
    for (auto& m : modules_) {
      EngineModule* module = m.get();
      if (&typeid(*module) == &typeid(T)) return static_cast<T*>(module);
      if (auto* t = dynamic_cast<T*>(module)) return t;
    }
    return nullptr;
  }

  // One frame, in the documented order. With a driven clock it advances the
  // frame time; otherwise it reads the clock source.
  void Frame();
  // Runs frames until `seconds` of real time have passed on a driven clock.
  void RunFor(double seconds);
  void RunFrames(int frames);
  // Advances the driven clock without a frame (a hitch: the next frame sees a long delta).
  void AdvanceClock(double seconds);

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Application focus and lifetime hooks (the save manager writes on these).
  Event<bool>& OnApplicationPause() { return onApplicationPause_; }
  Event<>& OnApplicationQuit() { return onApplicationQuit_; }
  void NotifyPause(bool paused) { onApplicationPause_.Raise(paused); }
  void NotifyQuit() { onApplicationQuit_.Raise(); }

  // Called by Scene::Load when the scene swaps.
  void OnSceneLoaded();
  void NotifySceneUnload();

 private:
  void AdvanceClocks();

  EngineConfig config_;
  std::unique_ptr<ClockSource> clock_;
  ManualClock* manualClock_ = nullptr;
  double lastClock_ = 0.0;
  std::uint32_t particleSeeds_ = 0;
  double fixedAccumulator_ = 0.0;
  TimeState time_;
  RandomSource random_;
  Input input_;
  RoutineScheduler routines_;
  TemplateRegistry templates_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::unique_ptr<Scene> scene_;
  Event<bool> onApplicationPause_{"Engine.OnApplicationPause"};
  Event<> onApplicationQuit_{"Engine.OnApplicationQuit"};
  int screenWidth_;
  int screenHeight_;
  ScreenInsets safeAreaInsets_;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

// Screen size of the current engine in pixels.
struct Screen {
  static int width();
  static int height();
  static ScreenInsets safeArea();
};

}  // namespace plat
