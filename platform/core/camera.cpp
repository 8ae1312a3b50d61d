/*
 * Keeps a list of enabled cameras and maps points between world, viewport and pixel space. The
 * view and projection matrices are rebuilt from the node and the fields on each call.
 * ViewportToWorldPoint carries the screen-to-world calls and the rays, while ViewportProjection
 * carries the opposite direction; both use depth along the forward axis as z.
 */
#include "platform/core/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <vector>

#include "platform/core/engine.h"

namespace plat {
namespace {
// Enabled cameras in the order they were enabled; the registry is per process
// but only holds cameras that are alive and enabled.
std::vector<Camera*>& Cameras() {
  thread_local std::vector<Camera*> all;
  return all;
}
}  // namespace

void Camera::OnEnable() { Cameras().push_back(this); }
// The list holds raw pointers, so a camera must leave it before it is freed.
void Camera::OnDisable() { std::erase(Cameras(), this); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    if (c->node().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

// Rounds to the nearest pixel: a width share of 0.25 on 542 pixels is 135.5, giving 136. The
// minimum of 1 keeps aspect() and the pixel-to-viewport divisions away from zero.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(rect.z * static_cast<float>(Screen::width()) + 0.5f)); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(rect.w * static_cast<float>(Screen::height()) + 0.5f)); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::viewMatrix() const {
  // The node looks along +Z; the GL view space looks along -Z, hence the flip.
  const glm::mat4 world = glm::translate(glm::mat4(1.f), node().position()) * glm::toMat4(node().rotation());
  // World is built from position and rotation alone, so the node's scale does not affect the view.
  return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
  const glm::mat4 invVP = glm::inverse(projectionMatrix() * viewMatrix());
  const glm::vec2 ndc(v.x * 2.f - 1.f, v.y * 2.f - 1.f);
  // Unprojects the same viewport spot on the near (-1) and far (1) clip planes; the two points
  // give the line of sight through it.
  glm::vec4 nearP = invVP * glm::vec4(ndc, -1.f, 1.f);
  glm::vec4 farP = invVP * glm::vec4(ndc, 1.f, 1.f);
  nearP /= nearP.w;
  farP /= farP.w;
  const glm::vec3 dir = glm::normalize(glm::vec3(farP - nearP));
  const glm::vec3 fwd = node().forward();
  const glm::vec3 camPos = node().position();
  // Point on the ray whose depth along the camera's forward axis is v.z.
  if (orthographic) {
    // Orthographic sight lines are parallel to forward, so the walk starts on the near plane and
    // covers only the remaining depth: near 0.3 and v.z 2 move 1.7.
    const float nearDepth = glm::dot(glm::vec3(nearP) - camPos, fwd);
    return glm::vec3(nearP) + dir * (v.z - nearDepth);
  }
  // Depth is measured along forward, but the walk follows the slanted ray. At 60 degrees off axis
  // the cosine is 0.5, so depth 2 needs a distance of 4.
  const float cosA = glm::dot(dir, fwd);
  return camPos + dir * (v.z / cosA);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& p) const {
  return ViewportToWorldPoint({p.x / static_cast<float>(pixelWidth()), p.y / static_cast<float>(pixelHeight()), p.z});
}

Ray Camera::ViewportPointToRay(const glm::vec3& v) const {
  // Ignores v.z: the ray starts at near-plane depth and takes its direction from a second point
  // one unit deeper.
  const glm::vec3 nearP = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  const glm::vec3 farP = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1.f});
  return Ray{nearP, glm::normalize(farP - nearP)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& p) const {
  return ViewportPointToRay({p.x / static_cast<float>(pixelWidth()), p.y / static_cast<float>(pixelHeight()), 0.f});
}

Camera::ViewportProjection Camera::viewportProjection() const {
  return {projectionMatrix() * viewMatrix(), node().position(), node().forward()};
}

glm::vec3 Camera::ViewportProjection::operator()(const glm::vec3& w) const {
  glm::vec4 clip = viewProjection * glm::vec4(w, 1.f);
  const float depth = glm::dot(w - position, forward);
  // In perspective, w is 0 for a point in the camera's own plane; the tiny value avoids dividing
  // by zero. Points behind the camera still get x and y, so callers must check that z is positive.
  if (clip.w == 0.f) clip.w = 1e-6f;
  return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, depth};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& w) const { return viewportProjection()(w); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& w) const {
  const glm::vec3 v = WorldToViewportPoint(w);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

}  // namespace plat
