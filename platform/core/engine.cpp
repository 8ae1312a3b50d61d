/*
 * Builds an engine, runs its frames and tears it down, with a per-thread pointer naming the
 * current one. Construction makes the new engine current, Frame does so for its own duration, and
 * destruction hands the place back to the engine before it, so nested engines must be destroyed in
 * reverse order. Each frame turns one clock reading into the shared TimeState, which the fixed
 * steps temporarily overwrite.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <stdexcept>

namespace plat {
namespace {
// Per thread, so that a second engine (a level checked off the frame) never
// becomes the current one of the thread that plays.
thread_local Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config, std::unique_ptr<ClockSource> clock)
    : config_(std::move(config)),
      random_(config_.seed),
      screenWidth_(config_.screenWidth),
      screenHeight_(config_.screenHeight) {
  SetSafeAreaInsets(config_.safeAreaInsets);
  if (!clock) {
    if (config_.fixedFrameSeconds > 0.0) {
      auto manual = std::make_unique<ManualClock>();
      manualClock_ = manual.get();
      clock = std::move(manual);
    } else {
      clock = std::make_unique<WallClock>();
    }
  } else {
    // Stays null for a supplied clock of another kind, and AdvanceClock then does nothing.
    manualClock_ = dynamic_cast<ManualClock*>(clock.get());
  }
  clock_ = std::move(clock);
  lastClock_ = clock_->NowSeconds();
  // Made current before the scene exists, so Engine::Current() already works inside the Scene
  // constructor.
  previous_ = g_current;
  g_current = this;
  scene_ = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
  g_current = this;  // components' OnDestroy may still reach the engine
  // The scene is cleared while routines and modules still exist, so code run by the teardown can
  // use both; modules go last.
  NotifySceneUnload();
  scene_->Clear();
  routines_.Clear();
  scene_.reset();
  modules_.clear();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::SetScreenSize(int w, int h) {
  screenWidth_ = std::max(1, w);
  screenHeight_ = std::max(1, h);
}

void Engine::SetSafeAreaInsets(const ScreenInsets& insets) {
  safeAreaInsets_ = {std::max(0, insets.top), std::max(0, insets.bottom), std::max(0, insets.left),
                     std::max(0, insets.right)};
}

void Engine::AdvanceClock(double seconds) {
  if (manualClock_) manualClock_->Advance(seconds);
}

void Engine::AdvanceClocks() {
  if (manualClock_ && config_.fixedFrameSeconds > 0.0) manualClock_->Advance(config_.fixedFrameSeconds);
  const double now = clock_->NowSeconds();
  const float realDelta = static_cast<float>(std::max(0.0, now - lastClock_));
  lastClock_ = now;
  time_.realtimeSinceStartup = static_cast<float>(now);
  // A hitch of 2 s counts as 0.3333333 s by default, which also bounds the fixed steps to catch up
  // on. The excess never reaches game time, though realtimeSinceStartup includes it.
  time_.unscaledDeltaTime = std::min(realDelta, time_.maximumDeltaTime);
  time_.unscaledTime += time_.unscaledDeltaTime;
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.timeSinceLevelLoad += time_.deltaTime;
  ++time_.frameCount;
}

void Engine::Frame() {
  Engine* outer = g_current;
  g_current = this;
  AdvanceClocks();

  input_.BeginFrame();
  // Modules may be added while others run (services made on first use): walk by index.
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->PollInput(input_);

  // Fixed steps catch up with scaled game time.
  fixedAccumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  const float stepTime = time_.time;
  // Fixed steps replay the time not yet simulated. With time 1.00, 0.05 accumulated and a step of
  // 0.02, the clock starts at 0.95, steps run at 0.97 and 0.99, and 0.01 is carried to the next
  // frame.
  float fixedClock = time_.time - static_cast<float>(fixedAccumulator_);
  // The small tolerance lets a step run when rounding leaves the accumulator just short of a full
  // one.
  while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-6) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    fixedClock += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.time = fixedClock;
    scene_->RunPendingStarts();
    scene_->RunFixedUpdate();
    scene_->RunSystemsFixedStep(time_.fixedDeltaTime);
    routines_.ResumeFixedStepWaits();
  }
  time_.inFixedStep = false;
  // Puts back the frame's own values, which Update, routines, tweens and LateUpdate are to see.
  time_.deltaTime = frameDelta;
  time_.time = stepTime;

  scene_->RunPendingStarts();
  scene_->RunUpdate();
  routines_.ResumeFrameWaits(time_);
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->StepTweens(time_);
  scene_->RunLateUpdate();
  scene_->AdvanceDelayedDestroys(time_.deltaTime);
  scene_->FlushDestroys();
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->Render(*scene_);
  input_.EndFrame();
  // With no engine current before the call, this one stays current.
  g_current = outer ? outer : this;
}

void Engine::RunFrames(int frames) {
  // Quit is tested between frames, so a frame that requests it still runs to its end.
  for (int i = 0; i < frames && !quitRequested_; ++i) Frame();
}

void Engine::RunFor(double seconds) {
  const double step = config_.fixedFrameSeconds > 0.0 ? config_.fixedFrameSeconds : 1.0 / 60.0;
  // Rounds to the nearest whole frame, so a quotient of 59.9999 still gives 60.
  const int frames = static_cast<int>(seconds / step + 0.5);
  RunFrames(frames);
}

void Engine::OnSceneLoaded() { time_.timeSinceLevelLoad = 0.f; }

void Engine::NotifySceneUnload() {
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnSceneUnload();
}

int Screen::width() { return Engine::Current().screenWidth(); }
int Screen::height() { return Engine::Current().screenHeight(); }
ScreenInsets Screen::safeArea() { return Engine::Current().safeAreaInsets(); }

}  // namespace plat
