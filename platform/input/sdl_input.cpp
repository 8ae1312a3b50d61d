/*
 * Translates SDL events into finger and key calls on Input and into quit, resize and pause calls
 * on the engine. PollInput drains the queue through HandleEvent. fingers_ and mouseDown_ record
 * which presses are open here, while Input holds the touches the game reads; the two must change
 * together, so a press is recorded and fed in one step and a lift or cancel closes both. Motion
 * and release events without an open press are dropped.
 */
#include "platform/input/sdl_input.h"

#include "platform/core/engine.h"

#include <SDL.h>

#include <algorithm>

namespace plat {
namespace {

// Keycodes follow the keyboard layout, not the place of the key. On false, out is left unset, so
// the caller must not read it.
bool MapKey(SDL_Keycode code, Key& out) {
  switch (code) {
    case SDLK_ESCAPE: out = Key::Escape; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = Key::Enter; return true;
    case SDLK_AC_BACK: out = Key::Back; return true;
    case SDLK_F1: out = Key::F1; return true;
    case SDLK_F2: out = Key::F2; return true;
    case SDLK_F3: out = Key::F3; return true;
    case SDLK_a: out = Key::A; return true;
    case SDLK_d: out = Key::D; return true;
    case SDLK_h: out = Key::H; return true;
    case SDLK_r: out = Key::R; return true;
    case SDLK_s: out = Key::S; return true;
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    default: return false;
  }
}

constexpr int kMouseFinger = 0;

}  // namespace

SdlInput::SdlInput(Engine& engine) : engine_(engine) {
  started_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  // A touch screen already reports fingers; mouse events made from them would count twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

SdlInput::~SdlInput() {
  // SDL counts subsystem starts, so only a successful one is paired with a quit.
  if (started_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlInput::PollInput(Input& input) {
  if (!started_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, input);
}

// Tries ids upwards from 0 and skips the mouse's while its button is held. With the mouse down and
// finger 1 active, the next finger gets 2. The loop ends because only finitely many ids can be
// taken.
int SdlInput::FreeId(const Input& input) const {
  for (int id = 0;; ++id) {
    if (mouseDown_ && id == kMouseFinger) continue;
    const bool taken = std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }) ||
                       // A finger that ended this frame keeps its id until the game has seen it end.
                       std::any_of(input.touches().begin(), input.touches().end(), [id](const Touch& t) { return t.fingerId == id; });
    if (!taken) return id;
  }
}

// Forgets the presses here as well as cancelling them in Input, so a later motion or release of
// the same finger finds no record and can't move or end the cancelled touch.
void SdlInput::CancelAll(Input& input) {
  for (const Finger& f : fingers_) input.FingerCancel(f.id);
  fingers_.clear();
  if (mouseDown_) input.FingerCancel(kMouseFinger);
  mouseDown_ = false;
}

void SdlInput::SetPaused(bool paused) {
  // Going to the background can raise two events and minimising another; the engine is told only
  // when the state changes.
  if (paused == paused_) return;
  paused_ = paused;
  engine_.NotifyPause(paused);
}

glm::vec2 SdlInput::MousePixel(std::uint32_t windowId, int x, int y) const {
  // Mouse coordinates are in window points; on high-DPI screens a point is several pixels.
  float sx = 1.f, sy = 1.f;
  // An unknown window, or one without a size, keeps the scale at 1. A window 800 points wide with
  // a 1600-pixel drawable gives sx = 2, so x = 100 becomes 200.
  if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
      sx = static_cast<float>(dw) / static_cast<float>(ww);
      sy = static_cast<float>(dh) / static_cast<float>(wh);
    }
  }
  // Rows count down from the top in SDL and up from the bottom here.
  return {static_cast<float>(x) * sx, static_cast<float>(engine_.screenHeight() - 1) - static_cast<float>(y) * sy};
}

glm::vec2 SdlInput::TouchPixel(float x, float y) const {
  // SDL gives fingers as fractions of the window from its top-left corner: (0.25, 0.25) on a 1000
  // x 800 screen becomes (250, 600).
  return {x * static_cast<float>(engine_.screenWidth()), (1.f - y) * static_cast<float>(engine_.screenHeight())};
}

void SdlInput::HandleEvent(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_QUIT:
      engine_.RequestQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      CancelAll(input);
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: engine_.RequestQuit(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) {
            int dw = 0, dh = 0;
            SDL_GL_GetDrawableSize(w, &dw, &dh);
            // An empty drawable is ignored, so the engine keeps the size it had.
            if (dw > 0 && dh > 0) engine_.SetScreenSize(dw, dh);
          }
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST: CancelAll(input); break;
        case SDL_WINDOWEVENT_LEAVE:
          if (mouseDown_) {
            input.FingerCancel(kMouseFinger);
            mouseDown_ = false;
          }
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          CancelAll(input);
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED: SetPaused(false); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key k;
      // Auto-repeats are dropped, and k is read only when MapKey has set it.
      if (!e.key.repeat && MapKey(e.key.keysym.sym, k)) input.SetKey(k, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
      mouseDown_ = true;
      input.FingerDown(kMouseFinger, MousePixel(e.button.windowID, e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      input.FingerMove(kMouseFinger, MousePixel(e.motion.windowID, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      // Leaving the window or losing focus has already cleared mouseDown_, so a release that
      // arrives afterwards can't turn the cancelled touch into an ended one.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      input.FingerUp(kMouseFinger, MousePixel(e.button.windowID, e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const int id = FreeId(input);
      fingers_.push_back({e.tfinger.touchId, e.tfinger.fingerId, id});
      input.FingerDown(id, TouchPixel(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      auto it = std::find_if(fingers_.begin(), fingers_.end(),
                             [&](const Finger& f) { return f.touch == e.tfinger.touchId && f.finger == e.tfinger.fingerId; });
      if (it == fingers_.end()) break;
      const glm::vec2 p = TouchPixel(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERMOTION) {
        input.FingerMove(it->id, p);
      } else {
        // The id is read through the iterator, which erase invalidates, so the lift must be fed
        // first.
        input.FingerUp(it->id, p);
        fingers_.erase(it);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace plat
