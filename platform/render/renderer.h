#pragma once
// Renderer: the engine module that owns the window (or offscreen surface) and
// its GL context. Each frame, in the engine's render step, it draws the scene
// through the main camera, then every overlay, then writes any requested
// screenshot, then presents. Without it (headless) nothing is drawn and the
// scene's render data costs nothing.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/image.h"
#include "platform/render/render_overlay.h"
#include "platform/render/texture.h"

namespace plat {

class DebugOverlay;

struct RenderConfig {
  int width = 540;  // window size in points (offscreen: pixels)
  int height = 960;
  bool offscreen = false;  // SDL's offscreen driver: EGL, no display
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  int msaaSamples = 0;
  std::string title = "Burrowers";
};

struct FrameStats {
  int drawCalls = 0;
  int batches = 0;
  int renderers = 0;         // mesh renderers drawn
  int updatedRenderers = 0;  // of which re-transformed or re-uploaded
  int visitedRenderers = 0;  // looked at: those that changed (all of them on a first frame)
  int particles = 0;
  std::size_t bytesUploaded = 0;         // the scene's and the overlays'
  std::size_t overlayBytesUploaded = 0;  // of which the overlays'
  double sceneSeconds = 0.0;    // thread CPU time of drawing the scene and overlays
  double driverSeconds = 0.0;   // of which inside GL calls (draws, uploads, state changes, clears)
  double presentSeconds = 0.0;  // thread CPU time of resolving, copying to the window and swapping
};

class Renderer final : public EngineModule {
 public:
  // Opens the window and GL context at once; check ok() and error().
  Renderer(Engine& engine, const RenderConfig& config);
  ~Renderer() override;

  bool ok() const;
  const std::string& error() const;
  // The renderer of the current engine, or null (headless).
  static Renderer* Find();

  void AddOverlay(RenderOverlay* overlay);
  void RemoveOverlay(RenderOverlay* overlay);

  // The last frame drawn, as RGBA with the top row first.
  Image ReadPixels() const;
  // Writes the last frame as an opaque PNG.
  bool SavePng(const std::string& path, std::string* error = nullptr) const;
  // Writes a PNG of the frame being drawn now (or the next one, outside a frame).
  void RequestScreenshot(std::string path);
  // Why the last requested screenshot could not be written (empty when it was).
  const std::string& screenshotError() const;

  // Draw calls of the last frame: the scene's plus what overlays reported.
  int drawCallsLastFrame() const;
  // Overlays add their own draw calls to this frame's count.
  void ReportDrawCalls(int count);
  // Overlays add what they sent to GL (bytes) and the thread CPU time spent inside GL calls.
  void ReportOverlayWork(std::size_t bytesUploaded, double driverSeconds);
  const FrameStats& lastFrameStats() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // The GL texture name for a texture, uploaded as needed (for overlays that draw images).
  unsigned TextureName(const TexturePtr& texture);
  // Waits until the GPU has finished every frame sent so far (benchmarks, tests).
  void Finish();
  // The haptics debug indicator (F2 shows and hides it).
  DebugOverlay& debugOverlay();

  void Render(Scene& scene) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
