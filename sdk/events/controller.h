#pragma once
// Controller: the one-finger touch tracker. Each frame it reads the platform's
// touch list, follows one finger from touch-down to lift-off, ignores touches
// on the advertising banner strip, and raises touch events carrying positions
// normalised by the camera's pixel size (origin bottom-left). It also drags a
// floating anchor behind the finger.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/input/input.h"

namespace plat {
class Camera;
}

namespace Quenvo {

class Controller : public plat::Component {
 public:
  static inline thread_local Controller* Instance = nullptr;
  static inline thread_local plat::Event<glm::vec2> OnTouchEnter{"Controller.OnTouchEnter"};
  static inline thread_local plat::Event<glm::vec2> OnTouchDrag{"Controller.OnTouchDrag"};
  static inline thread_local plat::Event<glm::vec2> OnTouchRelease{"Controller.OnTouchRelease"};
  static inline thread_local plat::Event<glm::vec2> OnStartPosChanged{"Controller.OnStartPosChanged"};

  plat::Camera* mainCamera = nullptr;  // with none, the screen's pixel size is used
  float maxDistanceStartToDrag = 0.f;
  std::int32_t bannerHeight = 206;
  float durationSwipe = 0.25f;
  glm::vec2 startMousePos{0.f};
  std::vector<glm::vec2> currentMousePos;  // entry 0 is the newest position
  std::int32_t fingerID = -1;
  plat::Touch touchInput{};
  float currentDistanceStartToDrag = 0.f;
  bool isInputEnabled = false;
  bool isInputStarted = false;

  // Stops tracking, sets whether input is accepted, and releases a tracked touch.
  void ToggleInput(bool state);
  void TouchOnStart() { ToggleInput(true); }

  // True when a touch at this pixel position lies on the banner strip while ads are shown.
  bool IsOutsideGameZone(const glm::vec3& pixel) const;
  glm::vec2 Normalise(const glm::vec2& pixel) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartTouch();
  void DragTouch();
  void ReleaseTouch();
  float PixelWidth() const;
  float PixelHeight() const;
};

}  // namespace Quenvo
