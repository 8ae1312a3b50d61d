#pragma once
// BuyButtonLook: a buy button shows whether the player can pay for it (greyed,
// its price in red, when the wallet holds less than the price), and a tap that
// cannot buy (too few coins, or no free tile on the board) answers with a
// short shake and a soft sound instead of nothing. The purchase itself stays
// the board's; this only shows and answers.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "sdk/save/enum_unit_type.h"

namespace plat {
class Label;
class UIImage;
}  // namespace plat

namespace Quenvo {

class BuyButtonLook : public plat::Component {
 public:
  static constexpr float kShakeSeconds = 0.35f;
  static constexpr float kShakeDegrees = 9.f;
  static constexpr const char* kRefuseSound = "Refuse";

  EnumUnitType type = EnumUnitType::Straight;
  plat::UIImage* face = nullptr;  // the button's own image
  plat::Label* price = nullptr;
  glm::vec4 color{1.f};           // the face's colour when it can be bought

  // Whether a tap now would buy: the wallet holds the price and a tile is free.
  bool CanBuy() const;
  bool Affordable() const;
  // The refusal: the button wobbles and a soft sound plays.
  void Refuse();
  // Called on every tap of the button, before the board's purchase.
  void OnTap();
  bool affordableShown() const { return shownAffordable_; }

 protected:
  void OnEnable() override { Refresh(true); }
  void LateUpdate() override { Refresh(false); }

 private:
  void Refresh(bool force);
  bool shownAffordable_ = true;
  bool hasShown_ = false;
};

}  // namespace Quenvo
