// A headless frame lays the interface out without listing it for drawing
// (UIFrame::LayOut). After every kind of change it must leave every node where
// the full pass (UIFrame::Build) leaves it: same local position, rectangle,
// pressed-look scale and tint. Two twin trees get the same changes, one laid
// out by each pass; the rectangles are read from the layout cache, so a read
// cannot lay a node out by itself and hide a missed layout.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/graphic.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_event_system.h"
#include "platform/gui/ui_factory.h"
#include "platform/gui/ui_frame.h"
#include "platform/gui/ui_image.h"
#include "tests/support/engine_fixture.h"

namespace {

class UILayoutPassTest : public testsupport::EngineTest {};

struct Twin {
  plat::Node* canvas;
  plat::Node* left;
  plat::Node* right;
  plat::Button* button;
};

Twin MakeTree(plat::Scene& scene, const std::string& name) {
  plat::Node& canvas = plat::CreateCanvas(scene, name, 0);
  plat::Node& left = plat::CreateRect(canvas, "Left", plat::RectSpec{.anchorMin = {0.f, 0.f}, .anchorMax = {0.5f, 1.f}, .size = {0.f, 0.f}});
  plat::Node& right = plat::CreateRect(canvas, "Right", plat::RectSpec{.anchorMin = {0.5f, 0.f}, .anchorMax = {1.f, 1.f}, .size = {-20.f, -40.f}});
  plat::CreateImage(left, "Icon", plat::RectSpec{.anchorMin = {1.f, 1.f}, .anchorMax = {1.f, 1.f}, .position = {-30.f, -30.f}, .size = {40, 40}});
  plat::CreateImage(right, "Bar", plat::RectSpec{.anchorMin = {0.f, 0.5f}, .anchorMax = {1.f, 0.5f}, .size = {-10.f, 30.f}});
  plat::Button& button = plat::CreateButton(left, "Play", "", plat::RectSpec{.anchorMin = {0.5f, 0.f}, .anchorMax = {0.5f, 0.f}, .position = {0.f, 120.f}, .size = {200, 80}});
  return Twin{&canvas, &left, &right, &button};
}

void ExpectSameLayout(const plat::Node& full, const plat::Node& laidOut, const std::string& path) {
  SCOPED_TRACE(path);
  EXPECT_EQ(full.localPosition(), laidOut.localPosition());
  EXPECT_EQ(full.localScale(), laidOut.localScale());
  const auto* a = full.GetComponent<plat::RectTransform>();
  const auto* b = laidOut.GetComponent<plat::RectTransform>();
  ASSERT_EQ(a != nullptr, b != nullptr);
  if (a) {
    const plat::UIRect ra = a->cachedRect(), rb = b->cachedRect();
    EXPECT_EQ(glm::vec4(ra.x, ra.y, ra.width, ra.height), glm::vec4(rb.x, rb.y, rb.width, rb.height));
    EXPECT_EQ(a->feedbackScale(), b->feedbackScale());
  }
  const auto* ga = full.GetComponent<plat::Graphic>();
  const auto* gb = laidOut.GetComponent<plat::Graphic>();
  ASSERT_EQ(ga != nullptr, gb != nullptr);
  if (ga) {
    EXPECT_EQ(ga->tint(), gb->tint());
  }
  ASSERT_EQ(full.childCount(), laidOut.childCount());
  for (std::size_t i = 0; i < full.childCount(); ++i)
    ExpectSameLayout(*full.GetChild(i), *laidOut.GetChild(i), path + "/" + full.GetChild(i)->name());
}

TEST_F(UILayoutPassTest, TheHeadlessPassLeavesEveryNodeWhereTheFullPassDoesAfterEveryKindOfChange) {
  const Twin full = MakeTree(scene(), "Full");
  const Twin laidOut = MakeTree(scene(), "LaidOut");
  const std::vector<plat::Canvas*> fullList = {full.canvas->GetComponent<plat::Canvas>()};
  const std::vector<plat::Canvas*> laidOutList = {laidOut.canvas->GetComponent<plat::Canvas>()};
  glm::ivec2 screen(540, 960);
  plat::UIFrame fullFrame, layoutFrame;

  // Each change is made to both trees; a change the setters do not lay out at once is the pass's to do.
  const std::vector<std::pair<std::string, std::function<void(const Twin&)>>> changes = {
      {"nothing", [](const Twin&) {}},
      {"a node moves to another parent, keeping its place on the screen",
       [](const Twin& t) { t.left->Find("Icon")->SetParent(t.right, true); }},
      {"a node moves to another parent, keeping its local placement",
       [](const Twin& t) { t.right->Find("Bar")->SetParent(t.left, false); }},
      {"a node is moved directly", [](const Twin& t) { t.right->Find("Icon")->SetLocalPosition({12.f, -7.f, 0.f}); }},
      {"a parent is resized", [](const Twin& t) { t.left->GetComponent<plat::RectTransform>()->SetSizeDelta({-60.f, 10.f}); }},
      {"the screen changes size", [&](const Twin&) { screen = {720, 1280}; }},
      {"a control stops being interactable", [](const Twin& t) { t.button->interactable = false; }},
      {"a subtree is switched off and moved meanwhile",
       [](const Twin& t) {
         t.left->SetActive(false);
         t.left->Find("Play")->SetParent(t.right, false);
       }},
      {"it is switched on again", [](const Twin& t) { t.left->SetActive(true); }},
      {"a subtree is culled and its child moved",
       [](const Twin& t) {
         t.right->GetComponent<plat::RectTransform>()->SetCulled(true);
         t.right->Find("Play")->SetLocalPosition({0.f, 0.f, 0.f});
       }},
      {"the control is interactable again, still culled", [](const Twin& t) { t.button->interactable = true; }},
      {"the cull is lifted", [](const Twin& t) { t.right->GetComponent<plat::RectTransform>()->SetCulled(false); }},
      {"an image is added under a moved node", [](const Twin& t) { plat::CreateImage(*t.right->Find("Icon"), "Dot", plat::RectSpec{.size = {8, 8}}); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change(full);
    change(laidOut);
    engine().SetScreenSize(screen.x, screen.y);
    fullFrame.Build(fullList, screen);
    layoutFrame.LayOut(laidOutList, screen);
    ExpectSameLayout(*full.canvas, *laidOut.canvas, "");
    EXPECT_TRUE(layoutFrame.items().empty());
    EXPECT_FALSE(fullFrame.items().empty());
  }
}

// Through the engine: a headless frame polls input with no touch, and the
// interface it leaves is the one a hit test's full pass finds.
TEST_F(UILayoutPassTest, AHeadlessFrameLeavesTheInterfaceLaidOutForTheNextHitTest) {
  const Twin tree = MakeTree(scene(), "Hud");
  Frames(2);
  tree.left->Find("Icon")->SetParent(tree.right, true);
  tree.button->interactable = false;
  Frames(1);
  const glm::vec3 icon = tree.right->Find("Icon")->localPosition();
  const glm::vec4 tint = tree.button->targetGraphic->tint();
  // A full pass now changes nothing, and its hit test finds the button where it is.
  plat::UIEventSystem& events = plat::UIEventSystem::Get();
  const plat::UIRect pixels = tree.button->rectTransform().pixelRect();
  const plat::Graphic* hit = events.Raycast(pixels.center());
  EXPECT_EQ(icon, tree.right->Find("Icon")->localPosition());
  EXPECT_EQ(tint, tree.button->targetGraphic->tint());
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->node().IsChildOf(&tree.button->node()));
}

}  // namespace
