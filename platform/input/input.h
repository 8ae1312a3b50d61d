#pragma once
// The platform touch list and keyboard state, as the game reads them each frame.
// Back ends (SDL, a test, a script) fill it; positions are pixels with the
// origin at the bottom-left corner of the screen.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace plat {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.f};       // pixels, origin bottom-left
  glm::vec2 deltaPosition{0.f};  // since the previous frame
};

// Keys the game and its tools care about; a back end maps its own codes onto these.
enum class Key { Escape, Space, Enter, Back, F1, F2, F3, A, D, H, R, S, Left, Right, Up, Down, Count };

class Input {
 public:
  // The touches of this frame, in the platform's order.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_.at(static_cast<std::size_t>(i)); }

  bool GetKey(Key k) const { return keys_[Index(k)]; }
  bool GetKeyDown(Key k) const { return keys_[Index(k)] && !previousKeys_[Index(k)]; }
  bool GetKeyUp(Key k) const { return !keys_[Index(k)] && previousKeys_[Index(k)]; }
  static bool KeyFromName(const std::string& name, Key& out);

  // Back-end side. BeginFrame keeps the previous key state and turns last
  // frame's began/moved touches into stationary, drops ended and cancelled ones.
  // Input fed between frames (a test, a tool) is not aged: the next frame sees
  // it as given. EndFrame marks the end of the frame that read the input.
  void BeginFrame();
  void EndFrame() { inFrame_ = false; }
  void SetTouches(std::vector<Touch> touches);
  std::vector<Touch>& mutableTouches() { return touches_; }
  // Finger-level feed used by back ends and scripts; phases follow the rules above.
  void FingerDown(int fingerId, glm::vec2 pixel);
  void FingerMove(int fingerId, glm::vec2 pixel);
  void FingerUp(int fingerId, glm::vec2 pixel);
  void FingerCancel(int fingerId);
  void SetKey(Key k, bool down) { keys_[Index(k)] = down; }
  // Down for exactly one frame: this one when pressed inside a frame, else the next.
  void PressKeyOnce(Key k);

 private:
  static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
  Touch* Find(int fingerId);
  void MarkFresh(int fingerId);
  bool IsFresh(int fingerId) const;
  std::vector<Touch> touches_;
  std::vector<int> freshFingers_;  // changed between frames; kept as given by the next BeginFrame
  bool inFrame_ = false;
  std::array<bool, static_cast<std::size_t>(Key::Count)> keys_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> previousKeys_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> pulsedKeys_{};   // released at the next BeginFrame
  std::array<bool, static_cast<std::size_t>(Key::Count)> pendingKeys_{};  // pressed between frames
};

}  // namespace plat
