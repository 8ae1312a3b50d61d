#pragma once
// Camera: a component giving the view and projection of its node, and the
// screen math the game relies on (pixel size, screen-point rays, viewport and
// world mapping). It needs no renderer, so it works headless.
//
// Conventions: +Y up, the camera looks along its node's +Z; screen pixels have
// their origin at the bottom-left; viewport coordinates run 0..1.
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace plat {

struct Ray {
  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, 1.f};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the vertical extent
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
  glm::vec4 rect{0.f, 0.f, 1.f, 1.f};  // normalised viewport x, y, w, h
  int depth = 0;

  // The camera tagged "MainCamera" that is active, or else the first active camera.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;

  Ray ScreenPointToRay(const glm::vec3& pixel) const;
  Ray ViewportPointToRay(const glm::vec3& viewport) const;
  // z is the distance from the camera along its forward axis.
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& pixel) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  // WorldToViewportPoint with the camera's matrices taken once, for a caller
  // placing many points while the camera stands still: each point comes out
  // bit for bit as WorldToViewportPoint gives it, at a fraction of the cost.
  struct ViewportProjection {
    glm::mat4 viewProjection{1.f};
    glm::vec3 position{0.f}, forward{0.f, 0.f, 1.f};
    glm::vec3 operator()(const glm::vec3& world) const;
  };
  ViewportProjection viewportProjection() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace plat
