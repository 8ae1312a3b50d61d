#pragma once
// PageProbe: what the page, and the browser test driving it, can read of the
// running game. burrowers_state() (exported to JavaScript) returns one JSON
// object:
//
//   phase         "loading" (the save folder is being read), "running" or "failed"
//   frame         frames run since the scene was built
//   firstFrameMs  page time (ms since navigation) when the first frame of the
//                 built scene was on screen and taking input; null before
//   screen        {w, h}: the drawing buffer in pixels
//   safeArea      {top, bottom, left, right}: the engine's safe-area insets in pixels
//   storage       {ready, failed, writes, syncing}: the save folder, its finished
//                 IndexedDB writes, and whether one is running or waiting
//   save          {level, tutorialStep, coins, units} from the save record
//   runs          {started, ended, won, reset}: game events counted since load
//   buttons       [{name, x, y, w, h, hit}]: the buttons on screen, in 0..1
//                 of the screen from its lower-left corner; `hit` when a tap at
//                 the centre reaches the button (nothing covers it)
//   frames        {count, workMs: {mean, p95, max}, intervalMs: {mean, p95, max}}:
//                 time inside each frame, and from one frame to the next, since
//                 burrowers_reset_frame_stats()
#include <array>
#include <cstddef>
#include <string>

namespace plat {
class BrowserStorage;
class Engine;
}  // namespace plat

class PageProbe {
 public:
  PageProbe(plat::Engine& engine, const plat::BrowserStorage& storage);
  ~PageProbe();
  PageProbe(const PageProbe&) = delete;
  PageProbe& operator=(const PageProbe&) = delete;

  // The probe the exported functions read, or null.
  static PageProbe* Current();

  void SetPhase(const char* phase) { phase_ = phase; }
  // After each frame of the built scene: its work time and the time since the previous one.
  void FrameDone(double workMs, double intervalMs, double nowMs);
  void ResetFrameStats();
  std::string StateJson() const;

 private:
  static constexpr std::size_t kSamples = 4096;
  struct Series {
    std::array<float, kSamples> values{};
    std::size_t count = 0;  // all added, the oldest overwritten past kSamples
    void Add(double v);
    void Summary(double& mean, double& p95, double& max) const;
  };

  plat::Engine& engine_;
  const plat::BrowserStorage& storage_;
  const char* phase_ = "loading";
  long frame_ = 0;
  double firstFrameMs_ = -1.0;
  int started_ = 0, ended_ = 0, won_ = 0, reset_ = 0;
  Series work_, interval_;
};
