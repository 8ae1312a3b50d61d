// The level's scene tags give way to the start screen's texts: hidden while
// they meet one and the screen is up, back when they no longer meet (seen at
// the latest at the next recheck) or the screen goes, whatever their owner switched off left off, and a level torn
// down under the screen leaves nothing behind.
#include <gtest/gtest.h>

#include "gameplay/combat/facing_canvas.h"
#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/canvas.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_event_system.h"
#include "tests/ui/screens_fixture.h"
#include "ui/start_screen.h"
#include "ui/tag_clearance.h"

namespace {

constexpr float kDepth = 10.f;  // how far in front of the camera the tags stand

class TagClearanceTest : public uitest::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Boot();
    camera = plat::Camera::main();  // the one the tags are drawn with
    ASSERT_NE(camera, nullptr);
    Run(1.0);  // the buttons have popped in
    clearance = screens.start->node().GetComponent<Quenvo::TagClearance>();
    ASSERT_NE(clearance, nullptr);
  }

  // A level with one tag at each of these screen points, built as the level manager does.
  plat::Node& BuildLevel(std::initializer_list<glm::vec2> at) {
    plat::Node& level = scene().CreateNode("TaggedLevel");
    level.SetActive(false);  // a canvas must know it lives in the world before it wakes
    for (glm::vec2 pixel : at)
      tags.push_back(FacingCanvas::Create(level, "Tag", ToWorld(pixel), {70.f, 32.f}).GetComponent<plat::Canvas>());
    level.SetActive(true);
    levelManager->_currentLevelInstance = &level;
    Quenvo::GameManager::OnLevelCreated.Raise();
    return level;
  }
  glm::vec3 ToWorld(glm::vec2 pixel) const { return camera->ScreenToWorldPoint(glm::vec3(pixel, kDepth)); }
  static bool Drawn(const plat::Canvas* tag) { return tag->isActiveAndEnabled() && !tag->rectTransform().culled(); }
  glm::vec2 TitleCentre() const { return screens.start->gameTitle->rectTransform().pixelRect().center(); }
  glm::vec2 ClearSpot() const { return TitleCentre() + glm::vec2(0.f, -300.f); }  // between the title and the play button
  void MoveTag(plat::Canvas* tag, glm::vec2 pixel) { tag->node().parent()->SetPosition(ToWorld(pixel)); }

  plat::Camera* camera = nullptr;
  Quenvo::TagClearance* clearance = nullptr;
  std::vector<plat::Canvas*> tags;
};

TEST_F(TagClearanceTest, ATagUnderATextIsHiddenWhileTheStartScreenIsUpOnly) {
  BuildLevel({TitleCentre(), ClearSpot()});
  ASSERT_EQ(clearance->tagCount(), 2u);
  const std::vector<plat::Canvas*> drawOrder = plat::UIEventSystem::Get().canvases();
  Frames(1);
  EXPECT_FALSE(Drawn(tags[0])) << "under the title";
  EXPECT_TRUE(Drawn(tags[1]));

  MoveTag(tags[0], ClearSpot() + glm::vec2(150.f, 0.f));
  MoveTag(tags[1], TitleCentre());
  Frames(1);
  EXPECT_TRUE(Drawn(tags[0])) << "no longer under a text";
  EXPECT_FALSE(Drawn(tags[1]));

  // Once things have settled the screen is checked a few times a second only.
  Frames(clearance->settleFrames);
  MoveTag(tags[1], ClearSpot());
  Frames(clearance->recheckFrames);
  EXPECT_TRUE(Drawn(tags[1])) << "seen within a recheck";

  StartGame();  // the start screen goes
  Frames(1);
  EXPECT_TRUE(Drawn(tags[0]));
  EXPECT_TRUE(Drawn(tags[1])) << "the run shows every tag";
  EXPECT_EQ(clearance->hiddenCount(), 0u);
  EXPECT_EQ(plat::UIEventSystem::Get().canvases(), drawOrder) << "hidden and shown, each tag kept its place in the draw order";
}

TEST_F(TagClearanceTest, ATagItsOwnerSwitchedOffStaysOff) {
  BuildLevel({TitleCentre()});
  tags[0]->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(tags[0]->enabled());
  EXPECT_EQ(clearance->hiddenCount(), 0u);
  StartGame();
  Frames(1);
  EXPECT_FALSE(tags[0]->enabled()) << "only what the clearance hid is shown again";
}

TEST_F(TagClearanceTest, ALevelTornDownUnderTheScreenIsLetGoAndTheNextOneTaken) {
  plat::Node& first = BuildLevel({TitleCentre()});
  Frames(1);
  EXPECT_EQ(clearance->hiddenCount(), 1u);
  scene().DestroyImmediate(&first);  // gone without a word
  Frames(2);
  EXPECT_EQ(clearance->hiddenCount(), 0u);
  tags.clear();
  BuildLevel({TitleCentre(), TitleCentre() + glm::vec2(40.f, 0.f)});
  Frames(1);
  EXPECT_EQ(clearance->tagCount(), 2u);
  EXPECT_EQ(clearance->hiddenCount(), 2u);
}

// Headless nothing is shown: the clearance measures no text (which would load
// every font into a run that draws nothing) and leaves the tags as they are.
TEST_F(TagClearanceTest, AHeadlessRunLeavesTheTagsAlone) {
  engine().mutableApp().drawsFrames = false;
  BuildLevel({TitleCentre()});
  Frames(2);
  EXPECT_TRUE(Drawn(tags[0]));
  EXPECT_EQ(clearance->hiddenCount(), 0u);
}

}  // namespace
