#pragma once
// HealthNumberLayout: where each enemy's health number and bar stand, so
// that the displays of enemies standing one behind the other do not lie over
// each other as the camera sees them ("40" over "25"). A display stands
// over its enemy; one that meets the display of an enemy farther from the
// camera goes down, along the camera's up, until it clears it: the far end
// of the pit lies close under the HUD's widgets. Positions only, of displays
// that nothing touches: the run is the same.
#include <span>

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
};
