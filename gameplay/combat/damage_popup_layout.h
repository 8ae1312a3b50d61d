#pragma once
// DamagePopupLayout: where a hit's number stands so that a player can read it.
// It is put 1.5 over its enemy, where the enemy's own health number stands,
// and the enemies of a wide pit stand close under the upper HUD and one
// behind the other. So, as the camera sees it:
//  - the newest number stands above its enemy's health number, or beside it
//    when there is no room above it under the HUD's widgets;
//  - an enemy's live numbers stack as DamagePopup::MakeRoom does;
//  - the newest moves sideways off the live numbers of other enemies and
//    the health numbers; left on a health number in a crowd, it takes the
//    nearest free place a little further off;
//  - a number left under a newer one, or pushed onto a health number or
//    into the HUD, goes at once: the newest is the one to read.
// Positions (and those early goings) only, decided once when the number is
// shown: the hit, the random numbers drawn for it and everything else of the
// run stay as they were.
#include <span>

namespace plat {
class Label;
class Node;
}  // namespace plat

class DamagePopupLayout {
 public:
  // The lowest edge of the HUD's widgets over the pit, as a share of the
  // screen's height from its bottom: numbers stay under it. The HUD sets it
  // while a run shows its widgets; 1 (the top of the screen) otherwise.
  static inline thread_local float screenCeiling = 1.f;

  // Lays out the newest of one enemy's live popups (newest first) beside
  // `healthLabel`, the enemy's health number (null or hidden: none), then
  // remembers it for the popups of other enemies to keep clear of.
  static void Place(std::span<plat::Node* const> newestFirst, const plat::Label* healthLabel);
};
