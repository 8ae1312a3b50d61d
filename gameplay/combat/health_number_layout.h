#pragma once
// HealthNumberLayout: where each enemy's health number and bar stand, so
// that the displays of enemies standing one behind the other do not lie over
// each other as the camera sees them ("40" over "25"). A display stands
// over its enemy; one that meets the display of an enemy farther from the
// camera goes down, along the camera's up, until it clears it: the far end
// of the pit lies close under the HUD's widgets. Positions only, of displays
// that nothing touches: the run is the same.
#include <array>
#include <cstddef>
#include <memory>
#include <span>

namespace plat {
class Label;
}

class Enemy;

struct HealthNumberLayout {
  // A display's extent from its holder, in world units, as the enemy's
  // builder lays it out: the number's box reaches 0.28 over it, the bar
  // 0.25 under it, and the bar is the widest part.
  static constexpr float kWidth = 1.f;
  static constexpr float kTop = 0.28f;
  static constexpr float kBottom = 0.25f;
  // Kept free between two displays, in world units.
  static constexpr float kGap = 0.08f;

  // Lays out the displays of `enemies` from scratch. Done as each enemy of a
  // level starts, with the camera in place: not every frame, since enemies
  // do not move.
  static void Arrange(std::span<Enemy* const> enemies);

  // The health numbers laid out last, for the damage numbers to keep clear
  // of, whether or not their enemy was hit yet. A level holds a handful of
  // enemies; past this many the first listed are kept.
  static constexpr std::size_t kMostLabels = 16;
  struct Shown {
    const plat::Label* label = nullptr;
    std::weak_ptr<void> life;
  };
  static std::span<const Shown> Labels();
};
