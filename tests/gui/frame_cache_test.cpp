// The frame builder keeps each canvas's tree shape between frames and gathers
// again only the trees a change touched: after every kind of change, inside
// the canvases or elsewhere in the scene, it lists exactly what a builder that
// gathers every tree afresh lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/canvas.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/graphic.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_event_system.h"
#include "platform/gui/ui_factory.h"
#include "platform/gui/ui_frame.h"
#include "platform/gui/ui_image.h"
#include "tests/support/engine_fixture.h"

namespace {

class UIFrameCacheTest : public testsupport::EngineTest {};

// Compares in drawing order and by exact equality, floats included, so the kept frame may not even
// differ by rounding. The size check comes first because the loop indexes both lists with one
// counter; on a mismatch it leaves this function and the calling test carries on with its next
// change.
void ExpectSameItems(const plat::UIFrame& kept, const plat::UIFrame& fresh) {
  ASSERT_EQ(kept.items().size(), fresh.items().size());
  for (std::size_t i = 0; i < kept.items().size(); ++i) {
    const plat::UIDrawItem& a = kept.items()[i];
    const plat::UIDrawItem& b = fresh.items()[i];
    EXPECT_EQ(a.graphic, b.graphic) << "item " << i << " " << b.graphic->node().name();
    EXPECT_EQ(a.toClip, b.toClip) << "item " << i;
    EXPECT_EQ(a.alpha, b.alpha) << "item " << i;
    EXPECT_EQ(a.raycast, b.raycast) << "item " << i;
  }
}

// A small world-space canvas with one image, as the level's tags and health bars are.
plat::Node& WorldTag(plat::Scene& scene, const std::string& name, plat::Node* parent) {
  plat::Node& node = scene.CreateNode(name, parent);
  // Turns interface units into world units: the 120 × 40 rectangle becomes 1.2 × 0.4.
  node.SetLocalScale(glm::vec3(0.01f));
  node.AddComponent<plat::RectTransform>().SetSizeDelta({120.f, 40.f});
  node.AddComponent<plat::Canvas>().renderMode = plat::Canvas::RenderMode::WorldSpace;
  plat::CreateImage(node, name + "Fill", plat::RectSpec{.size = {100, 20}});
  return node;
}

TEST_F(UIFrameCacheTest, AKeptFrameListsWhatAFreshOneDoesAfterEveryChangeOfShape) {
  plat::Node& back = plat::CreateCanvas(scene(), "Back", 0);
  plat::Node& front = plat::CreateCanvas(scene(), "Front", 5);
  plat::Node& panel = plat::CreateRect(back, "Panel", plat::RectSpec{.size = {400, 400}});
  for (int i = 0; i < 3; ++i) plat::CreateImage(panel, "Tile" + std::to_string(i), plat::RectSpec{.position = {i * 50.f, 0.f}, .size = {40, 40}});
  plat::UIImage& badge = plat::CreateImage(front, "Badge", plat::RectSpec{.size = {100, 100}});
  // This test keeps the canvas list by hand, so that a canvas can drop out of it while its nodes
  // stay in the scene.
  std::vector<plat::Canvas*> canvases = {back.GetComponent<plat::Canvas>(), front.GetComponent<plat::Canvas>()};
  const glm::ivec2 screen(540, 960);

  // Lives through all the rounds, so what it remembers from one build is put to the test by the
  // next change.
  plat::UIFrame kept;
  // The changes add up and depend on their order. \"Late\" has to be added before it can be
  // destroyed, and Tile1 is no longer under the panel once it has moved to the front canvas. After
  // the badge is destroyed its reference is dead, so no later entry may use it.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"nothing", [] {}},
      {"an image is added", [&] { plat::CreateImage(panel, "Late", plat::RectSpec{.size = {10, 10}}); }},
      {"a node moves to the other canvas", [&] { panel.Find("Tile1")->SetParent(&front, false); }},
      {"siblings are reordered", [&] { panel.Find("Tile0")->SetAsLastSibling(); }},
      {"a group is added", [&] { panel.AddComponent<plat::CanvasGroup>().alpha = 0.5f; }},
      {"a node is switched off", [&] { panel.Find("Tile2")->SetActive(false); }},
      {"a node is destroyed", [&] { scene().DestroyImmediate(panel.Find("Late")); }},
      {"a graphic is removed", [&] { scene().DestroyImmediate(&badge); }},
      {"a node is made outside every canvas", [&] { scene().CreateNode("Elsewhere"); }},
      {"a graphic is swapped for another on the same node",
       [&] {
         // Both steps happen between two builds, so the number of items stays the same and the
         // graphic pointer is what shows that the old entry was replaced.
         plat::Node& tile = *panel.Find("Tile0");
         scene().DestroyImmediate(tile.GetComponent<plat::UIImage>());
         tile.AddComponent<plat::UIImage>();
       }},
      {"a canvas leaves the list", [&] { canvases.pop_back(); }},
      {"a canvas's order changes", [&] { back.GetComponent<plat::Canvas>()->sortingOrder = 9; }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    kept.Build(canvases, screen);
    // A new builder each round has nothing remembered, which makes its list the reference for the
    // kept one.
    plat::UIFrame fresh;
    fresh.Build(canvases, screen);
    ExpectSameItems(kept, fresh);
  }
  // Two empty lists would also compare equal. At this point the back canvas is the one left in the
  // list, and Tile0 with its new image is still active under it.
  EXPECT_FALSE(kept.items().empty());
}

// A combat level's traffic: pooled tags taken and put back, level objects made,
// moved and destroyed around the canvases, canvases nested and freed, with the
// canvas list the canvases keep themselves as they are switched on and off.
TEST_F(UIFrameCacheTest, AKeptFrameListsWhatAFreshOneDoesThroughACombatLevelsChanges) {
  plat::Node& cam = scene().CreateNode("Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<plat::Camera>();
  cam.SetPosition({0.f, 6.f, -10.f});
  plat::Node& hud = plat::CreateCanvas(scene(), "Hud", 3);
  plat::Node& panel = plat::CreateRect(hud, "Panel", plat::RectSpec{.size = {400, 200}});
  plat::CreateImage(panel, "Icon", plat::RectSpec{.size = {40, 40}});
  plat::Node& level = scene().CreateNode("Level");
  std::vector<plat::Node*> enemies;
  for (int i = 0; i < 3; ++i) {
    plat::Node& enemy = scene().CreateNode("Enemy" + std::to_string(i), &level);
    enemy.SetPosition({i * 2.f - 2.f, 0.f, 4.f});
    // With an image on the same node as the canvas, each bar gives the check at the end of every
    // round an item whose rectangle belongs to a root canvas.
    WorldTag(scene(), "Bar" + std::to_string(i), &enemy).AddComponent<plat::UIImage>();  // a backing on the canvas itself
    enemies.push_back(&enemy);
  }
  plat::Node& pool = scene().CreateNode("Pool");
  std::vector<plat::Node*> tags;
  for (int i = 0; i < 3; ++i) {
    plat::Node& tag = WorldTag(scene(), "Tag" + std::to_string(i), &pool);
    // Pooled tags start switched off, the same state in which release leaves them.
    tag.SetActive(false);
    tags.push_back(&tag);
  }
  plat::Node& shots = scene().CreateNode("Shots", &level);
  // Taking moves the tag before switching it on and releasing switches it off before moving it, so
  // a tag is not active while it hangs under the pool. Passing false to SetParent keeps the local
  // placement, so the tag keeps its 0.01 scale under its new parent.
  const auto take = [&](plat::Node& tag, plat::Node& over) {
    tag.SetParent(&over, false);
    tag.SetActive(true);
  };
  const auto release = [&](plat::Node& tag) {
    tag.SetActive(false);
    tag.SetParent(&pool, false);
  };
  const glm::ivec2 screen(540, 960);

  plat::UIFrame kept;
  // Each entry builds on the ones before it. By the time enemies[1] is destroyed, enemies[2] has
  // moved under it and carries tags[2], so all three pointers are dead from then on and the
  // entries after it use the hud alone. A new entry at the end may still use enemies[0], tags[0]
  // and tags[1].
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"nothing", [] {}},
      {"shots are made and destroyed around the canvases", [&] {
         // The shots carry no graphics. Four are made and one destroyed, so the scene's nodes
         // change while the list of items should not.
         for (int i = 0; i < 4; ++i) scene().CreateNode("Shot", &shots);
         scene().DestroyImmediate(shots.children().front());
       }},
      {"a pooled tag is taken", [&] { take(*tags[0], *enemies[1]); }},
      {"a second tag is taken", [&] { take(*tags[1], *enemies[2]); }},
      {"a tag is put back", [&] { release(*tags[0]); }},
      {"the same tag is taken over another object", [&] { take(*tags[0], *enemies[0]); }},
      {"a tag is put back and another taken in the same frame", [&] {
         // One tag leaves and another arrives between two builds, so the number of tags in use is
         // unchanged although the canvases behind them differ.
         release(*tags[1]);
         take(*tags[2], *enemies[1]);
       }},
      {"an object with its bar is switched off", [&] { enemies[1]->SetActive(false); }},
      {"and on again", [&] { enemies[1]->SetActive(true); }},
      {"a bar's image is switched off", [&] { enemies[0]->Find("Bar0/Bar0Fill")->SetActive(false); }},
      {"an image moves from one bar to another", [&] { enemies[2]->Find("Bar2/Bar2Fill")->SetParent(enemies[0]->Find("Bar0"), false); }},
      {"images inside a bar change order", [&] { enemies[0]->Find("Bar0/Bar0Fill")->SetAsLastSibling(); }},
      {"objects of the level change order", [&] { enemies[0]->SetAsLastSibling(); }},
      {"an image is added to a tag", [&] { plat::CreateImage(*tags[0], "Spark", plat::RectSpec{.size = {10, 10}}); }},
      {"a graphic is removed from a tag", [&] { scene().DestroyImmediate(tags[0]->Find("Tag0Fill")->GetComponent<plat::Graphic>()); }},
      {"a tag moves into the interface", [&] { tags[2]->SetParent(&panel, false); }},
      {"and out to the level again", [&] { tags[2]->SetParent(enemies[2], false); }},
      {"an object above a bar becomes a canvas", [&] {
         // Bar1's canvas now sits inside another canvas. The next change removes that canvas again
         // but leaves the RectTransform on the enemy.
         enemies[1]->AddComponent<plat::RectTransform>().SetSizeDelta({200.f, 200.f});
         enemies[1]->AddComponent<plat::Canvas>().renderMode = plat::Canvas::RenderMode::WorldSpace;
       }},
      {"and stops being one", [&] { scene().DestroyImmediate(enemies[1]->GetComponent<plat::Canvas>()); }},
      {"a whole level object moves under another", [&] { enemies[2]->SetParent(enemies[1], false); }},
      {"an object with its bar and tag is destroyed", [&] { scene().DestroyImmediate(enemies[1]); }},
      {"the interface is switched off", [&] { hud.SetActive(false); }},
      {"and on again, last in the list", [&] { hud.SetActive(true); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    // Read after the change, because switching canvases on or off alters the list. It is copied
    // once, so both builders work from the same canvases in the same order.
    const std::vector<plat::Canvas*> canvases = plat::UIEventSystem::Get().canvases();
    kept.Build(canvases, screen);
    plat::UIFrame fresh;
    fresh.Build(canvases, screen);
    ExpectSameItems(kept, fresh);
    // Checked every round, since two empty lists would compare equal. With the hud switched off,
    // the bar over enemies[0] still has something to list.
    EXPECT_FALSE(kept.items().empty());
    // A root canvas's own graphic is placed as the rectangle places its canvas.
    int placedByCanvas = 0;
    for (const plat::UIDrawItem& item : kept.items())
      if (const plat::Canvas* c = item.graphic->node().GetComponent<plat::Canvas>(); c && c->isRootCanvas()) {
        EXPECT_EQ(item.toClip, item.rect->RootToClip(screen)) << item.graphic->node().name();
        ++placedByCanvas;
      }
    // Makes sure the loop above compared something. Even after enemies[1] and all it carries are
    // destroyed, Bar0 remains with its backing image.
    EXPECT_GT(placedByCanvas, 0);
  }
}

}  // namespace
