#pragma once
// CharacterPlayer: the player's runner. The finger's sideways speed steers
// it (each drag frame's move against the previous one), the HUD's stick
// follows the finger, and reaching the arrival ends the game: won when the
// runner is first.
#include <glm/glm.hpp>

#include "demo/runner/character.h"

namespace Quenvo {

class CharacterPlayer : public Character {
 public:
  static inline CharacterPlayer* Instance = nullptr;

  float inputSensibility = 0.5f;
  glm::vec2 inputStartPos{0.f};

  void Arrived() override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Controller_OnTouchEnter(glm::vec2 position);
  void Controller_OnTouchDrag(glm::vec2 position);
  void Controller_OnTouchRelease(glm::vec2 position);
  void UnsubscribeTouches();
};

}  // namespace Quenvo
