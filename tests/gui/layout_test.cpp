// Layout in the 1080 x 1920 reference units: anchors, pivots and sizes give the
// same canvas rectangles on screens of the same shape, pixels follow the scale,
// and node positions are screen pixels.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/gui/canvas.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_factory.h"
#include "platform/gui/ui_world_anchor.h"
#include "tests/support/engine_fixture.h"

namespace {

using plat::RectSpec;
using plat::UIRect;

void ExpectRect(const UIRect& r, float x, float y, float w, float h, const char* what) {
  constexpr float eps = 0.05f;
  EXPECT_NEAR(r.x, x, eps) << what;
  EXPECT_NEAR(r.y, y, eps) << what;
  EXPECT_NEAR(r.width, w, eps) << what;
  EXPECT_NEAR(r.height, h, eps) << what;
}

struct LayoutCase {
  const char* name;
  RectSpec placement;
  UIRect canvas;  // expected, in canvas units from the lower-left corner
};

const LayoutCase kCases[] = {
    {"stretch", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, {0, 0, 1080, 1920}},
    {"stretch with insets", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-100, -200}}, {50, 100, 980, 1720}},
    {"lower-left corner", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {20, 30}, .size = {200, 100}},
     {20, 30, 200, 100}},
    {"upper-right corner", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-20, -30}, .size = {200, 100}},
     {860, 1790, 200, 100}},
    {"centre", {.size = {300, 200}}, {390, 860, 300, 200}},
    {"centre, offset pivot", {.pivot = {0, 0}, .position = {10, 10}, .size = {100, 100}}, {550, 970, 100, 100}},
    {"top strip", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .position = {0, -50}, .size = {-40, 120}},
     {20, 1750, 1040, 120}},
    {"right half", {.anchorMin = {0.5f, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, {540, 0, 540, 1920}},
};

class GuiLayoutTest : public testsupport::EngineTest {};

TEST_F(GuiLayoutTest, AnchorsPivotsAndSizesGiveTheSameCanvasRectsAtBothScreenSizes) {
  for (const glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
    engine().SetScreenSize(screen.x, screen.y);
    plat::Node& canvas = plat::CreateCanvas(scene(), "Canvas");
    const float scale = static_cast<float>(screen.y) / 1920.f;
    EXPECT_FLOAT_EQ(canvas.GetComponent<plat::Canvas>()->scaleFactor(), scale);
    for (const LayoutCase& c : kCases) {
      const auto& rt = *plat::CreateRect(canvas, c.name, c.placement).GetComponent<plat::RectTransform>();
      ExpectRect(rt.canvasRect(), c.canvas.x, c.canvas.y, c.canvas.width, c.canvas.height, c.name);
      ExpectRect(rt.pixelRect(), c.canvas.x * scale, c.canvas.y * scale, c.canvas.width * scale, c.canvas.height * scale,
                 c.name);
    }
    scene().DestroyImmediate(&canvas);
  }
}

TEST_F(GuiLayoutTest, ChildrenAnchorToTheirParentAndFollowItsResize) {
  plat::Node& canvas = plat::CreateCanvas(scene(), "Canvas");
  plat::Node& panel = plat::CreateRect(canvas, "Panel", {.position = {100, 0}, .size = {400, 300}});
  auto& corner = *plat::CreateRect(panel, "Corner", {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .size = {50, 40}})
                      .GetComponent<plat::RectTransform>();
  ExpectRect(corner.canvasRect(), 790, 810, 50, 40, "corner of the panel");
  panel.GetComponent<plat::RectTransform>()->SetSizeDelta({600, 300});
  // The child's node was moved at once: its world position is already the new pixel position.
  ExpectRect(corner.canvasRect(), 890, 810, 50, 40, "corner after the resize");
  EXPECT_NEAR(corner.node().position().x, corner.pixelRect().max().x, 0.01f);
}

// The canvas meets each screen shape: taller phones keep the reference width
// and grow taller, wider portraits keep the height and widen up to 3:4, and a
// landscape window shows a centred 9:16 column. The safe-area insets come in
// canvas units, less what a column already keeps clear.
TEST_F(GuiLayoutTest, TheCanvasFitsEveryScreenShape) {
  struct Case {
    const char* name;
    glm::ivec2 screen;
    glm::vec2 size;  // canvas units
    float scale;     // pixels per unit
  };
  const Case cases[] = {
      {"9:16", {1080, 1920}, {1080, 1920}, 1.f},
      {"9:20", {1080, 2400}, {1080, 2400}, 1.f},
      {"9:20 small", {360, 800}, {1080, 2400}, 1.f / 3.f},
      {"3:4", {1536, 2048}, {1440, 1920}, 2048.f / 1920.f},
      {"square, held to 3:4", {1000, 1000}, {1440, 1920}, 1000.f / 1920.f},
      {"landscape window", {1280, 720}, {1080, 1920}, 720.f / 1920.f},
  };
  plat::Node& canvasNode = plat::CreateCanvas(scene(), "Canvas");
  const auto& canvas = *canvasNode.GetComponent<plat::Canvas>();
  auto& full = *plat::CreateRect(canvasNode, "Full", plat::Stretched()).GetComponent<plat::RectTransform>();
  auto& corner = *plat::CreateRect(canvasNode, "Corner", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {100, 100}})
                      .GetComponent<plat::RectTransform>();
  for (const Case& c : cases) {
    engine().SetScreenSize(c.screen.x, c.screen.y);
    Frames(1);
    ExpectRect(full.canvasRect(), 0, 0, c.size.x, c.size.y, c.name);
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.name;
    // The canvas is centred on the screen; its top right corner is the corner's.
    const glm::vec2 topRight = (glm::vec2(c.screen) + c.size * c.scale) * 0.5f;
    ExpectRect(corner.pixelRect(), topRight.x - 100.f * c.scale, topRight.y - 100.f * c.scale, 100.f * c.scale, 100.f * c.scale, c.name);
  }

  engine().SetScreenSize(1080, 2400);
  engine().SetSafeAreaInsets({.top = 120, .bottom = 60, .left = 0, .right = 0});
  EXPECT_EQ(canvas.SafeAreaInsets(), glm::vec4(0.f, 60.f, 0.f, 120.f));
  // A landscape window's column is 405 px wide in 1280: side insets up to 437 px fall outside it.
  engine().SetScreenSize(1280, 720);
  engine().SetSafeAreaInsets({.top = 0, .bottom = 0, .left = 400, .right = 500});
  const glm::vec4 landscape = canvas.SafeAreaInsets();
  EXPECT_FLOAT_EQ(landscape.x, 0.f);
  EXPECT_NEAR(landscape.z, (500.f - 437.5f) / 0.375f, 1e-2f);
}

TEST_F(GuiLayoutTest, NodePositionsAreScreenPixelsBothWays) {
  engine().SetScreenSize(540, 960);
  plat::Node& canvas = plat::CreateCanvas(scene(), "Canvas");
  auto& rt = *plat::CreateRect(canvas, "Marker", {.size = {40, 40}}).GetComponent<plat::RectTransform>();
  EXPECT_NEAR(rt.node().position().x, 270.f, 1e-3f);
  EXPECT_NEAR(rt.node().position().y, 480.f, 1e-3f);
  // Moving the node (what tweens and world-position code do) moves the anchored position.
  rt.node().SetPosition({100.f, 200.f, 0.f});
  EXPECT_NEAR(rt.anchoredPosition().x, (100.f - 270.f) * 2.f, 1e-3f);
  EXPECT_NEAR(rt.anchoredPosition().y, (200.f - 480.f) * 2.f, 1e-3f);
  EXPECT_NEAR(rt.pixelRect().center().x, 100.f, 1e-3f);
  // And a resize of the screen keeps the anchored position, not the pixels.
  engine().SetScreenSize(1080, 1920);
  Frames(1);
  EXPECT_NEAR(rt.pixelRect().center().x, 540.f + (100.f - 270.f) * 2.f, 1e-2f);
}

TEST_F(GuiLayoutTest, ScaleAndRotationShapeThePixelRect) {
  engine().SetScreenSize(1080, 1920);
  plat::Node& canvas = plat::CreateCanvas(scene(), "Canvas");
  plat::Node& bar = plat::CreateRect(canvas, "Bar", {.size = {400, 100}});
  bar.SetLocalScale({2.f, 2.f, 1.f});
  ExpectRect(bar.GetComponent<plat::RectTransform>()->pixelRect(), 140, 860, 800, 200, "scaled");
  bar.SetLocalScale({1.f, 1.f, 1.f});
  bar.SetLocalEulerAngles({0.f, 0.f, 90.f});
  ExpectRect(bar.GetComponent<plat::RectTransform>()->pixelRect(), 490, 760, 100, 400, "rotated a quarter turn");
}

TEST_F(GuiLayoutTest, WorldAnchorPutsANodeOverA3DPointAndCullsItBehindTheCamera) {
  engine().SetScreenSize(540, 960);
  plat::Node& camNode = scene().CreateNode("Camera");
  camNode.SetTag("MainCamera");
  camNode.AddComponent<plat::Camera>();
  plat::Node& canvas = plat::CreateCanvas(scene(), "Canvas");
  plat::Node& tag = plat::CreateRect(canvas, "HealthBar", {.size = {120, 20}});
  auto& anchor = tag.AddComponent<plat::UIWorldAnchor>();
  plat::Node& enemy = scene().CreateNode("Enemy");
  enemy.SetPosition({0.f, 0.f, 10.f});
  anchor.SetTarget(&enemy);
  anchor.screenOffset = {0.f, 100.f};
  Frames(1);
  EXPECT_NEAR(tag.position().x, 270.f, 0.01f);
  EXPECT_NEAR(tag.position().y, 480.f + 50.f, 0.01f);
  EXPECT_FALSE(tag.GetComponent<plat::RectTransform>()->culled());
  enemy.SetPosition({0.f, 0.f, -10.f});
  Frames(1);
  EXPECT_TRUE(tag.GetComponent<plat::RectTransform>()->culled());
}

}  // namespace
