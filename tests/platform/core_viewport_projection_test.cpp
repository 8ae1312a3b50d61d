// A projection taken once from a standing camera places every point exactly
// where the camera's own matrices, multiplied afresh, place it: placements
// that project many points rely on it to leave the picture unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "tests/support/engine_fixture.h"

namespace {

// The plain projection: both matrices worked out for the point, as a caller
// with only the camera would.
glm::vec3 Plain(const plat::Camera& camera, const glm::vec3& w) {
  glm::vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * glm::vec4(w, 1.f);
  const float depth = glm::dot(w - camera.node().position(), camera.node().forward());
  if (clip.w == 0.f) clip.w = 1e-6f;
  return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, depth};
}

bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class ViewportProjection : public testsupport::EngineTest {};

}  // namespace

TEST_F(ViewportProjection, PlacesEveryPointAsTheCamerasOwnMatricesDo) {
  plat::Node& rig = scene().CreateNode("rig");
  plat::Node& eye = scene().CreateNode("eye", &rig);
  plat::Camera& camera = eye.AddComponent<plat::Camera>();
  struct Pose {
    const char* name;
    glm::vec3 rigAt, eyeAt, lookAt;
    bool orthographic;
  };
  const std::vector<Pose> poses = {
      {"the game's view down onto the pit", {0.f, 0.f, 0.f}, {0.5f, 11.f, -4.f}, {0.5f, 0.f, 7.f}, false},
      {"level, from a moved parent", {-3.f, 1.f, 2.f}, {0.f, 0.5f, -6.f}, {1.f, 0.f, 9.f}, false},
      {"orthographic, tilted", {0.f, 0.f, 0.f}, {2.f, 6.f, -3.f}, {0.f, 0.f, 4.f}, true},
  };
  std::vector<glm::vec3> points;
  for (int i = -4; i <= 4; ++i)
    for (int j = -3; j <= 3; ++j) points.push_back({0.37f * static_cast<float>(i), 0.21f * static_cast<float>(j), 1.3f * static_cast<float>(i + j)});
  for (const Pose& pose : poses) {
    SCOPED_TRACE(pose.name);
    rig.SetLocalPosition(pose.rigAt);
    eye.SetLocalPosition(pose.eyeAt);
    eye.LookAt(pose.lookAt);
    camera.orthographic = pose.orthographic;
    // A point in the camera's own plane too, where a perspective divides by zero.
    std::vector<glm::vec3> all = points;
    all.push_back(eye.position() + eye.right());
    const plat::Camera::ViewportProjection project = camera.viewportProjection();
    int onScreen = 0;
    for (const glm::vec3& p : all) {
      const glm::vec3 v = project(p);
      EXPECT_TRUE(SameBits(v, Plain(camera, p))) << p.x << ", " << p.y << ", " << p.z;
      EXPECT_TRUE(SameBits(camera.WorldToViewportPoint(p), Plain(camera, p)));
      onScreen += v.x > 0.f && v.x < 1.f && v.y > 0.f && v.y < 1.f ? 1 : 0;
    }
    EXPECT_GT(onScreen, 10) << "the poses must look at the points";
  }
}
