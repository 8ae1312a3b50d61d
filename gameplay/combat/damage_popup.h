#pragma once
// DamagePopup: the floating number over a hit enemy. It pops in large,
// settles, rises, waits a moment, then fades out and goes.
#include <glm/glm.hpp>
#include <span>

#include "platform/core/component.h"

namespace plat {
class Label;
class Node;
}  // namespace plat

class DamagePopup : public plat::Component {
 public:
  plat::Label* text = nullptr;
  float timeBeforeFade = 0.25f;
  float upwardVeocity = 0.6f;  // units per second along the popup's own up axis
  bool fadingInitiated = false;
  float fadingDuration = 0.25f;
  glm::vec4 targetColor{1.f};

  // Scale a popup pops in at, before it settles to 1.
  static constexpr float kPopScale = 2.f;
  // A number's height on its canvas, as a share of its font size: digits and
  // the minus sign stand about three quarters of it, their outline adds a little.
  static constexpr float kGlyphShare = 0.8f;
  // Kept free between a number and what it stands clear of, in world units.
  static constexpr float kGap = 0.05f;
  // How far the newest number may go down from where it was put, in world
  // units: it is put 1.5 over the enemy, so it stays over the enemy's body.
  static constexpr float kMostDrop = 1.f;

  // Hits in quick succession would print their numbers over one another.
  // Given one enemy's live popups (at most three), newest first: the newest
  // moves down under the older ones, by at most the height of the stack and
  // never below the enemy's body nor below `lowest` (along the camera's up),
  // and each older one moves up as far as it must to clear the newer one
  // below it (up and down as the camera sees them). Positions only: nothing
  // else of the run changes.
  static void MakeRoom(std::span<plat::Node* const> newestFirst, float lowest = -1e30f);

  // The number's width and height in world units at `scale`.
  glm::vec2 NumberSize(float scale) const;
  // The scale the number shows at now: one taken this frame that has not
  // started yet will pop in at its largest.
  float ShownScale() const;
  // Out of sight at once, then gone as a faded one goes.
  void Vanish();
  // How far it rises from where it was put before it goes, in world units.
  float Rise() const { return upwardVeocity * (madeTimeBeforeFade_ + madeFadingDuration_); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void PopIn();
  // As the template made it, for a pooled popup out again.
  float madeTimeBeforeFade_ = 0.f, madeFadingDuration_ = 0.f, madeUpwardVelocity_ = 0.f;
  glm::vec4 madeTextColor_{1.f};
  float madeOutlineAlpha_ = 1.f;
  bool enabledBefore_ = false;
  bool poppedIn_ = false;  // a popup made this frame pops in at its start
};
