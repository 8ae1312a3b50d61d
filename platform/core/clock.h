#pragma once
// The engine's clocks. One ClockSource feeds them all; the engine either follows
// the wall clock or advances a fixed amount per frame, and tests step it by hand.
#include <chrono>

namespace plat {

// Where real time comes from. The default reads the steady wall clock.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual double NowSeconds() = 0;
};

class WallClock final : public ClockSource {
 public:
  WallClock() : start_(std::chrono::steady_clock::now()) {}
  double NowSeconds() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// A clock that only moves when told to; the driven clock of tests and of --fixed-dt.
class ManualClock final : public ClockSource {
 public:
  double NowSeconds() override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0.0;
};

// The frame's view of time, readable by every component through plat::Time.
struct TimeState {
  float time = 0.f;               // scaled game time since start
  float deltaTime = 0.f;          // scaled duration of this frame (the fixed step inside FixedUpdate)
  float unscaledTime = 0.f;
  float unscaledDeltaTime = 0.f;
  float realtimeSinceStartup = 0.f;
  float timeSinceLevelLoad = 0.f;  // scaled, reset on scene load
  float timeScale = 1.f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.3333333f;  // longest frame the game clock accepts
  int targetFrameRate = -1;
  long frameCount = 0;
  bool inFixedStep = false;
};

// Static access to the current engine's clocks, in the style the game code expects.
struct Time {
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup();
  static float timeSinceLevelLoad();
  static float timeScale();
  static void setTimeScale(float scale);
  static float fixedDeltaTime();
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  static long frameCount();
};

}  // namespace plat
