#pragma once
// ScreenHUDLow: the lower HUD ("HUDLow"), the wallet counter. When the end
// screen's reward is collected a burst of flat coins pops up around the
// screen and flies into the wallet icon.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/templates.h"
#include "platform/tween/animation_curve.h"
#include "ui/screen_ui.h"

namespace plat {
class Label;
class Node;
class RectTransform;
}  // namespace plat

namespace Quenvo {

// One flying coin sprite.
struct CurrentCoin {
  plat::RectTransform* CoinRect = nullptr;
  glm::vec3 StartPosition{0.f};  // world position at launch
  float MoveDuration = 0.f;
  float DisplayDuration = 0.f;
};

class ScreenHUDLow : public ScreenUI {
 public:
  // Launch offsets from the coins' parent, in reference units: -500 to 499.
  static constexpr int kSpreadMin = -500;
  static constexpr int kSpreadMax = 500;
  static constexpr float kLaunchInterval = 0.01f;

  plat::Label* totalCoinsText = nullptr;
  plat::Node* parentCoinAnimation = nullptr;
  plat::TemplateRef pieceTemplate;  // one coin sprite
  plat::Node* endPositionCoins = nullptr;  // the wallet icon
  plat::AnimationCurve animCurveDisplay;  // pop-up scale over normalised time
  plat::AnimationCurve animCurveMove;     // flight progress over normalised time
  std::vector<CurrentCoin> liCurrentCoin;
  std::int32_t coinQuantity = 30;
  float minMoveDurationSpeed = 0.3f;
  float maxMoveDurationSpeed = 1.0f;  // also ends every flight
  float minDisplaySpeed = 0.1f;
  float maxDisplaySpeed = 0.5f;

  // Pops and launches every sprite; ends once the last one is launched.
  plat::Routine CoinMoveAnimation();
  plat::Routine AppearCoinRoutine(CurrentCoin& coin);
  plat::Routine MoveCoinRoutine(CurrentCoin& coin);

  // Writes a wallet amount into the counter.
  void ShowCoins(std::int64_t coins);

 protected:
  void Start() override;
};

}  // namespace Quenvo
