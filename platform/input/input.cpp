#include "platform/input/input.h"

#include <algorithm>
#include <utility>

namespace plat {

void Input::BeginFrame() {
  previousKeys_ = keys_;
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (pulsedKeys_[i]) {
      keys_[i] = false;
      pulsedKeys_[i] = false;
    }
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.f);
  }
}

Touch* Input::Find(int fingerId) {
  for (auto& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::FingerDown(int fingerId, glm::vec2 pixel) {
  if (Touch* t = Find(fingerId)) {
    // A finger that lifts and lands again within one frame begins anew.
    *t = Touch{fingerId, TouchPhase::Began, pixel, {0.f, 0.f}};
    return;
  }
  touches_.push_back(Touch{fingerId, TouchPhase::Began, pixel, {0.f, 0.f}});
}

void Input::FingerMove(int fingerId, glm::vec2 pixel) {
  Touch* t = Find(fingerId);
  if (!t) return;
  t->deltaPosition += pixel - t->position;
  t->position = pixel;
  if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
}

void Input::FingerUp(int fingerId, glm::vec2 pixel) {
  Touch* t = Find(fingerId);
  if (!t) return;
  t->deltaPosition += pixel - t->position;
  t->position = pixel;
  t->phase = TouchPhase::Ended;
}

void Input::FingerCancel(int fingerId) {
  if (Touch* t = Find(fingerId)) t->phase = TouchPhase::Canceled;
}

bool Input::KeyFromName(const std::string& name, Key& out) {
  static const std::pair<const char*, Key> names[] = {
      {"escape", Key::Escape}, {"space", Key::Space}, {"enter", Key::Enter}, {"back", Key::Back},
      {"f1", Key::F1},         {"f2", Key::F2},       {"f3", Key::F3},       {"d", Key::D},
      {"h", Key::H},           {"r", Key::R},         {"s", Key::S},         {"left", Key::Left},
      {"right", Key::Right},   {"up", Key::Up},       {"down", Key::Down}};
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (auto& [n, k] : names)
    if (lower == n) {
      out = k;
      return true;
    }
  return false;
}

}  // namespace plat
