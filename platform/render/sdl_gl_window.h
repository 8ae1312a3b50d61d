#pragma once
// The SDL2 back end of the renderer: a window (or, with the offscreen video
// driver, a surface without a display) and its OpenGL ES 3.0 context. A phone
// or browser back end replaces this pair of files. Back-end header.
// Safe-area insets: SDL 2.26 reports none (it has no notch or gesture-bar
// query; SDL_GetDisplayUsableBounds is the desktop's work area), so a window
// leaves Engine::SetSafeAreaInsets to the command line's --safe-area.
#include <string>

struct SDL_Window;

namespace plat {

struct RenderConfig;

class SdlGlWindow {
 public:
  SdlGlWindow() = default;
  ~SdlGlWindow();
  SdlGlWindow(const SdlGlWindow&) = delete;
  SdlGlWindow& operator=(const SdlGlWindow&) = delete;

  bool Open(const RenderConfig& config, std::string& error);
  void Close();
  void Swap();
  // The size frames are drawn at: the window's pixels, or offscreen the size asked for.
  void DrawableSize(int& width, int& height) const;
  SDL_Window* window() const { return window_; }
  bool offscreen() const { return offscreen_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoStarted_ = false;
  bool offscreen_ = false;
  int offscreenWidth_ = 0, offscreenHeight_ = 0;
};

}  // namespace plat
