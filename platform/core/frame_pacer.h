#pragma once
// FramePacer: holds a frame loop to the target frame rate when nothing else
// does (no vsync, or a display faster than the target), so a phone does not
// burn its battery drawing frames nobody asked for. It only computes; the loop
// sleeps or skips. A target of 0 or less leaves the loop unpaced.
namespace plat {

class FramePacer {
 public:
  // A loop that sleeps: a frame that started at `frameStart` and ended at `now`
  // (seconds) waits this long before the next one starts, so that each frame
  // takes at least one period. A frame already as long (vsync slower than the
  // target) waits nothing.
  static double SecondsToWait(double frameStart, double now, int targetFps);

  // A loop driven by the display (the browser's animation frames): whether a
  // frame should run at this tick. A tick a little early still counts, so a
  // display running at the target rate is never halved by its jitter.
  bool Due(double now, int targetFps);

 private:
  double lastFrame_ = -1.0;  // when the last frame ran
};

}  // namespace plat
