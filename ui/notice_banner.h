#pragma once
// NoticeBanner: one line along the bottom of the screen that tells the player
// what the game could not keep ("Progress can't be saved: the disk is full").
// It takes the save manager's notices one at a time, shows each for a few
// seconds of real time and never takes a touch, so play goes on beneath it.
//
// It lies along the bottom of the safe area, a strip no screen uses but the
// lessons' captions under the buy buttons: on the shortest screens with a
// gesture bar the two meet, and then the caption steps aside while the notice
// is up (the lesson's hand still points at its button).
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace plat {
class Label;
class Node;
}  // namespace plat

namespace Quenvo {

struct Screens;

class NoticeBanner : public plat::Component {
 public:
  plat::Node* panel = nullptr;   // shown while a notice is up
  plat::Label* label = nullptr;  // the notice's text
  float showSeconds = 4.f;       // real time, so a paused game still lets it go

  // The panel's height and its distance from the bottom of the safe area, in canvas units.
  static constexpr float kHeight = 104.f;  // two lines of the smallest size the longest notices take
  static constexpr float kBottomGap = 16.f;

  // The banner on top of everything else in the screens' canvas.
  static NoticeBanner& Build(const Screens& screens);

  // Texts that step aside while the notice is up and lies over them.
  std::vector<plat::Label*> givesWay;

  bool showing() const { return showing_; }
  const std::string& text() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Hide();
  void MakeWay();
  std::vector<plat::Label*> stoodAside_;  // the texts of givesWay this banner switched off
  bool showing_ = false;
  float shownFor_ = 0.f;
};

}  // namespace Quenvo
