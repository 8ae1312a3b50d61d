/*
 * Back ends and scripts change the touches and keys, and BeginFrame ages them once per frame.
 * inFrame_ decides how a change is treated: one made between frames marks its finger fresh, or a
 * one-frame key press pending, so that the next BeginFrame passes it on instead of ageing it away.
 * Within a frame, changes show at once.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <utility>

namespace plat {

void Input::BeginFrame() {
  // Pulses are released before the copy into previousKeys_ and pending ones are set after it, so
  // GetKeyDown sees a pending press of a key that was up.
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (pulsedKeys_[i]) {
      keys_[i] = false;
      pulsedKeys_[i] = false;
    }
  previousKeys_ = keys_;
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (pendingKeys_[i]) {
      keys_[i] = true;
      pulsedKeys_[i] = true;
      pendingKeys_[i] = false;
    }
  // A fresh lift survives this pass so the game can see it; the fresh list is then cleared, and
  // the next pass drops the touch.
  std::erase_if(touches_, [this](const Touch& t) {
    return !IsFresh(t.fingerId) && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
  });
  for (auto& t : touches_) {
    if (IsFresh(t.fingerId)) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.f);
  }
  freshFingers_.clear();
  inFrame_ = true;
}

void Input::PressKeyOnce(Key k) {
  if (inFrame_) {
    keys_[Index(k)] = true;
    pulsedKeys_[Index(k)] = true;
  } else {
    pendingKeys_[Index(k)] = true;
  }
}

void Input::SetTouches(std::vector<Touch> touches) {
  touches_ = std::move(touches);
  if (!inFrame_)
    for (const Touch& t : touches_) MarkFresh(t.fingerId);
}

void Input::MarkFresh(int fingerId) {
  if (!inFrame_ && !IsFresh(fingerId)) freshFingers_.push_back(fingerId);
}

bool Input::IsFresh(int fingerId) const {
  return std::find(freshFingers_.begin(), freshFingers_.end(), fingerId) != freshFingers_.end();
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
  } else {
    touches_.push_back(Touch{fingerId, TouchPhase::Began, pixel, {0.f, 0.f}});
  }
  MarkFresh(fingerId);
}

void Input::FingerMove(int fingerId, glm::vec2 pixel) {
  Touch* t = Find(fingerId);
  if (!t) return;
  // Deltas add up over the frame: moves of 3 and 4 pixels give 7. A touch that began this frame
  // stays Began however far it moves.
  t->deltaPosition += pixel - t->position;
  t->position = pixel;
  if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
  MarkFresh(fingerId);
}

void Input::FingerUp(int fingerId, glm::vec2 pixel) {
  Touch* t = Find(fingerId);
  if (!t) return;
  t->deltaPosition += pixel - t->position;
  t->position = pixel;
  t->phase = TouchPhase::Ended;
  MarkFresh(fingerId);
}

void Input::FingerCancel(int fingerId) {
  if (Touch* t = Find(fingerId)) {
    t->phase = TouchPhase::Canceled;
    MarkFresh(fingerId);
  }
}

bool Input::KeyFromName(const std::string& name, Key& out) {
  static const std::pair<const char*, Key> names[] = {
      {"escape", Key::Escape}, {"space", Key::Space}, {"enter", Key::Enter}, {"back", Key::Back},
      {"f1", Key::F1},         {"f2", Key::F2},       {"f3", Key::F3},       {"a", Key::A},         {"d", Key::D},
      {"h", Key::H},           {"r", Key::R},         {"s", Key::S},         {"left", Key::Left},
      {"right", Key::Right},   {"up", Key::Up},       {"down", Key::Down}};
  // The table is in lower case, so "Escape" matches too; an unknown name leaves out untouched.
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
