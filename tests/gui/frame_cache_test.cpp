// The frame builder keeps the trees' shape between frames: after every kind
// of change to that shape it lists exactly what a builder that gathers the
// trees afresh lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/gui/canvas.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/graphic.h"
#include "platform/gui/ui_factory.h"
#include "platform/gui/ui_frame.h"
#include "platform/gui/ui_image.h"
#include "tests/support/engine_fixture.h"

namespace {

class UIFrameCacheTest : public testsupport::EngineTest {};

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

TEST_F(UIFrameCacheTest, AKeptFrameListsWhatAFreshOneDoesAfterEveryChangeOfShape) {
  plat::Node& back = plat::CreateCanvas(scene(), "Back", 0);
  plat::Node& front = plat::CreateCanvas(scene(), "Front", 5);
  plat::Node& panel = plat::CreateRect(back, "Panel", plat::RectSpec{.size = {400, 400}});
  for (int i = 0; i < 3; ++i) plat::CreateImage(panel, "Tile" + std::to_string(i), plat::RectSpec{.position = {i * 50.f, 0.f}, .size = {40, 40}});
  plat::UIImage& badge = plat::CreateImage(front, "Badge", plat::RectSpec{.size = {100, 100}});
  std::vector<plat::Canvas*> canvases = {back.GetComponent<plat::Canvas>(), front.GetComponent<plat::Canvas>()};
  const glm::ivec2 screen(540, 960);

  plat::UIFrame kept;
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
    plat::UIFrame fresh;
    fresh.Build(canvases, screen);
    ExpectSameItems(kept, fresh);
  }
  EXPECT_FALSE(kept.items().empty());
}

}  // namespace
