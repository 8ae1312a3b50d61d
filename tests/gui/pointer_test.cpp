// Hit testing and the controls, driven through the engine's touch list as a
// device would drive them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/graphic.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/slider.h"
#include "platform/gui/toggle.h"
#include "platform/gui/ui_event_system.h"
#include "platform/gui/ui_factory.h"
#include "platform/gui/ui_image.h"
#include "tests/gui/touch_feed.h"
#include "tests/support/engine_fixture.h"

namespace {

using plat::RectSpec;

// Tests either queue touches in feed_ and let Frames deliver them, or ask the event system
// directly. Both work in screen pixels, so positions given in canvas units go through Px first:
// (300, 300) becomes pixel (420, 630).
class GuiPointerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The back end comes before the first canvas, as in the app.
    feed_ = &engine().AddModule<guitest::TouchFeed>();
    canvas_ = &plat::CreateCanvas(scene(), "Canvas");
  }
  // Canvas units from the canvas centre to screen pixels (540 x 960: half a pixel per unit).
  static glm::vec2 Px(float x, float y) { return glm::vec2(270.f + x * 0.5f, 480.f + y * 0.5f); }
  plat::UIEventSystem& events() { return plat::UIEventSystem::Get(); }
  // A miss becomes the text "(none)", so hits and misses compare as plain strings and a failure
  // shows which node was found.
  std::string HitName(glm::vec2 pixel) {
    plat::Graphic* g = events().Raycast(pixel);
    return g ? g->node().name() : "(none)";
  }

  // Borrowed pointers: the fixture sets them in SetUp and does not delete them.
  guitest::TouchFeed* feed_ = nullptr;
  plat::Node* canvas_ = nullptr;
};

// Each probe point is placed so that one rule decides the result: canvas order, parent and child
// order, an inactive node, a group, rotation or the raycast flag.
TEST_F(GuiPointerTest, TheTopmostTargetIsHitAcrossCanvasesGroupsAndInactiveNodes) {
  // A higher canvas made first still draws, and is hit, above the lower one.
  plat::Node& high = plat::CreateCanvas(scene(), "High", 5);
  // Top spans 200 to 400 on both axes and Panel reaches 300, so (250, 250) lies in both and only
  // the canvas order of 5 decides.
  plat::CreateImage(high, "Top", {.position = {300, 300}, .size = {200, 200}});
  // Back fills the canvas, so a point that passes every other target reports "Back" and not
  // "(none)".
  plat::CreateImage(*canvas_, "Back", plat::Stretched());
  plat::UIImage& panel = plat::CreateImage(*canvas_, "Panel", {.size = {600, 600}});
  plat::CreateImage(panel.node(), "Inner", {.size = {200, 200}});
  plat::CreateImage(*canvas_, "Hidden", {.position = {0, -500}, .size = {300, 300}}).node().SetActive(false);
  plat::Node& glass = plat::CreateRect(*canvas_, "Glass", plat::Stretched());
  // The flag sits on the parent while the image is its child, so this also checks that the group
  // covers its descendants. GlassImage spans y 350 to 650 and would otherwise take the touch at
  // (0, 500).
  glass.AddComponent<plat::CanvasGroup>().blocksRaycasts = false;
  plat::CreateImage(glass, "GlassImage", {.position = {0, 500}, .size = {300, 300}});
  plat::UIImage& rotated = plat::CreateImage(*canvas_, "Rotated", {.position = {-300, -700}, .size = {400, 50}});
  // Unrotated, the bar spans x -500 to -100 and y -725 to -675. Turned by 90 degrees about its
  // centre it spans x -325 to -275 and y -900 to -500, so (-300, -550) is inside only after the
  // turn.
  rotated.node().SetLocalEulerAngles({0.f, 0.f, 90.f});
  plat::UIImage& ghost = plat::CreateImage(*canvas_, "Ghost", {.position = {400, -700}, .size = {100, 100}});
  // The image stays active and visible; only this flag makes the probe at its centre fall through
  // to Back.
  ghost.raycastTarget = false;
  // Sibling order moves the panel above the rotated bar.
  panel.node().SetAsLastSibling();

  const struct {
    glm::vec2 at;
    const char* expected;
  } cases[] = {
      {{0, 0}, "Inner"},          // a child draws after its parent
      {{-200, 0}, "Panel"},
      {{300, 300}, "Top"},        // the higher canvas
      {{250, 250}, "Top"},
      {{0, 500}, "Back"},         // the group lets touches through
      {{0, -500}, "Back"},        // inactive nodes are not hit
      {{-300, -550}, "Rotated"},  // inside once rotated: 50 wide, 400 tall
      {{-150, -700}, "Back"},     // inside the unrotated rect only
      {{400, -700}, "Back"},      // not a raycast target
  };
  for (const auto& c : cases) EXPECT_EQ(HitName(Px(c.at.x, c.at.y)), c.expected) << "at " << c.at.x << "," << c.at.y;
}

TEST_F(GuiPointerTest, WorldSpaceCanvasesAreHitThroughTheCameraAndUnderScreenCanvases) {
  plat::Node& cam = scene().CreateNode("Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<plat::Camera>();
  // The order of 50 is above that of the fixture's canvas, yet Cover must still win below: order
  // does not lift a world-space canvas over a screen-space one.
  plat::Node& world = plat::CreateCanvas(scene(), "World", 50);
  world.GetComponent<plat::Canvas>()->renderMode = plat::Canvas::RenderMode::WorldSpace;
  world.GetComponent<plat::RectTransform>()->SetSizeDelta({200, 200});
  world.SetPosition({0.f, 0.f, 10.f});
  world.SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 2 world units, 10 units in front of the camera
  plat::CreateImage(world, "Bar", {.position = {50, 0}, .size = {100, 100}});  // x from 0 to 1 world unit
  // One world unit at that distance is 960 / (2 * 10 * tan 30 deg) = 83 pixels.
  EXPECT_EQ(HitName({270.f + 40.f, 480.f}), "Bar");
  // This point is inside the World canvas, which reaches 83 pixels to either side, but left of
  // Bar. A canvas without an image at that point is no target.
  EXPECT_EQ(HitName({270.f - 40.f, 480.f}), "(none)");
  // 95 pixels is past the 83 where Bar ends.
  EXPECT_EQ(HitName({270.f + 95.f, 480.f}), "(none)");
  // 100 canvas units are 50 pixels, so Cover reaches 25 pixels from the centre and the probe at 20
  // lies over both Cover and Bar.
  plat::CreateImage(*canvas_, "Cover", {.size = {100, 100}});
  EXPECT_EQ(HitName({270.f + 20.f, 480.f}), "Cover") << "screen-space canvases are above world-space ones";
}

// One pointer gesture and the number of clicks it must raise. The point of a cancel step is not
// used.
struct ButtonCase {
  const char* name;
  // Kind t presses and releases at one point before a single frame runs.
  std::vector<std::pair<char, glm::vec2>> steps;  // d down, m move, u up, c cancel (one frame each); canvas units
  int clicks;
};

// The cases share one button and finger id 1, so every case has to end with the finger lifted or
// cancelled, or the next press would start from a held finger.
TEST_F(GuiPointerTest, ButtonClicksOnlyOnReleaseOverItself) {
  plat::Button& button = plat::CreateButton(*canvas_, "Play", "PLAY", {.size = {400, 200}});
  int clicks = 0;
  // The handler holds a reference to a local counter, so it must be unsubscribed before the test
  // returns; this is the key that Unsubscribe uses.
  button.onClick.Subscribe(this, [&] { ++clicks; });
  // The button reaches 200 units from the centre. Releasing at 210 is 10 units, or 5 pixels, past
  // the edge and still clicks, while 600 is 200 pixels past it and does not.
  const ButtonCase cases[] = {
      {"press and release inside", {{'d', {0, 0}}, {'u', {0, 0}}}, 1},
      {"tap within one frame", {{'t', {50, 20}}}, 1},
      {"slide off and release outside", {{'d', {0, 0}}, {'m', {600, 0}}, {'u', {600, 0}}}, 0},
      {"slide off and back", {{'d', {0, 0}}, {'m', {600, 0}}, {'m', {10, 0}}, {'u', {10, 0}}}, 1},
      {"release just outside, within the slop", {{'d', {0, 0}}, {'u', {210, 0}}}, 1},
      {"cancelled", {{'d', {0, 0}}, {'c', {0, 0}}}, 0},
      {"press outside, release inside", {{'d', {600, 0}}, {'u', {0, 0}}}, 0},
  };
  for (const ButtonCase& c : cases) {
    clicks = 0;
    for (const auto& [kind, at] : c.steps) {
      const glm::vec2 p = Px(at.x, at.y);
      if (kind == 'd') feed_->Down(1, p);
      if (kind == 'm') feed_->Move(1, p);
      if (kind == 'u') feed_->Up(1, p);
      if (kind == 'c') feed_->Cancel(1);
      if (kind == 't') {
        feed_->Down(1, p);
        feed_->Up(1, p);
      }
      Frames(1);
    }
    // One more frame, so a click raised late is counted in its own case and not in the next.
    Frames(1);
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
  button.onClick.Unsubscribe(this);
}

TEST_F(GuiPointerTest, PressedButtonsShrinkAndTintAndDisabledOnesIgnoreThePointer) {
  plat::Button& button = plat::CreateButton(*canvas_, "Play", "", {.size = {400, 200}});
  auto& rt = button.rectTransform();
  int clicks = 0;
  button.onClick.Subscribe(this, [&] { ++clicks; });
  feed_->Down(3, Px(0, 0));
  Frames(1);
  EXPECT_TRUE(button.isPressed());
  // The press shrinks the button through feedbackScale, which is kept apart from the node's local
  // scale; a tween on the node and the press feedback therefore do not overwrite each other.
  EXPECT_FLOAT_EQ(rt.feedbackScale(), button.pressedScale);
  EXPECT_EQ(button.targetGraphic->tint(), button.pressedColor);
  EXPECT_FLOAT_EQ(rt.node().localScale().x, 1.f) << "the node's own scale belongs to tweens";
  feed_->Up(3, Px(0, 0));
  Frames(1);
  EXPECT_FLOAT_EQ(rt.feedbackScale(), 1.f);
  EXPECT_EQ(clicks, 1);

  // The same press and release that clicked before must now leave the count at 1 and show the
  // disabled colour.
  button.interactable = false;
  feed_->Down(3, Px(0, 0));
  feed_->Up(3, Px(0, 0));
  Frames(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.targetGraphic->tint(), button.disabledColor);

  button.interactable = true;
  // The button itself is interactable again, so the refusal can only come from the group on its
  // canvas.
  canvas_->AddComponent<plat::CanvasGroup>().interactable = false;
  EXPECT_FALSE(events().Click(button.node()));
  EXPECT_EQ(clicks, 1);
  button.onClick.Unsubscribe(this);
}

TEST_F(GuiPointerTest, PointerHooksAndOverUiFollowTheFinger) {
  plat::UIImage& panel = plat::CreateImage(*canvas_, "Panel", {.size = {400, 400}});
  std::vector<std::string> log;
  // The three hooks are static members and outlive this test, while the handlers refer to the
  // local log. They are unsubscribed at the end for that reason.
  plat::UIEventSystem::OnPointerDown.Subscribe(this, [&](plat::Node& n, const plat::UIPointer& p) {
    log.push_back("down " + n.name() + " " + std::to_string(p.fingerId));
  });
  plat::UIEventSystem::OnPointerUp.Subscribe(this, [&](plat::Node& n, const plat::UIPointer& p) {
    log.push_back("up " + n.name() + " " + std::to_string(p.fingerId));
  });
  plat::UIEventSystem::OnPointerClick.Subscribe(this, [&](plat::Node& n, const plat::UIPointer&) {
    log.push_back("click " + n.name());
  });

  feed_->Down(7, Px(0, 0));
  Frames(1);
  EXPECT_TRUE(events().IsPointerOverUI(7));
  EXPECT_EQ(events().HitNode(7), &panel.node());
  // The panel reaches 200 units from the centre, so at 500 the finger is off it while still held
  // down.
  feed_->Move(7, Px(500, 0));
  Frames(1);
  EXPECT_FALSE(events().IsPointerOverUI(7));
  feed_->Up(7, Px(500, 0));
  // Finger 8 presses in the same frame in which finger 7 lifts, so the log also fixes the order:
  // the release of 7 comes before the press of 8.
  feed_->Down(8, Px(0, 100));
  Frames(1);
  feed_->Up(8, Px(0, 100));
  Frames(2);
  // The last hit node is remembered after both fingers have lifted, although no pointer is over
  // the interface any more.
  EXPECT_EQ(events().lastHitNode(), &panel.node());
  EXPECT_FALSE(events().IsPointerOverUI());
  // Finger 7 let go off the panel, so the panel gets its "up" but no click. Finger 8 let go on it,
  // and the click follows the "up".
  const std::vector<std::string> expected = {"down Panel 7", "up Panel 7", "down Panel 8", "up Panel 8", "click Panel"};
  EXPECT_EQ(log, expected);
  plat::UIEventSystem::OnPointerDown.Unsubscribe(this);
  plat::UIEventSystem::OnPointerUp.Unsubscribe(this);
  plat::UIEventSystem::OnPointerClick.Unsubscribe(this);
}

TEST_F(GuiPointerTest, DriversClickRealButtonsByNameAndNotThroughCovers) {
  plat::Button& play = plat::CreateButton(*canvas_, "PlayButton", "PLAY", {.size = {400, 200}});
  plat::Button& shop = plat::CreateButton(*canvas_, "ShopButton", "SHOP", {.position = {0, -400}, .size = {400, 200}});
  int plays = 0, shops = 0;
  play.onClick.Subscribe(this, [&] { ++plays; });
  shop.onClick.Subscribe(this, [&] { ++shops; });
  // Buttons are found by node name, "ShopButton", and not by their caption "SHOP".
  ASSERT_EQ(plat::UIEventSystem::FindButton(scene(), "ShopButton"), &shop);
  EXPECT_EQ(plat::UIEventSystem::FindButton(scene(), "Nothing"), nullptr);

  // Click takes a node and ClickAt a pixel. Both finish before they return, since the counts are
  // checked without running a frame.
  EXPECT_TRUE(events().Click(play.node()));
  EXPECT_TRUE(events().ClickAt(Px(0, -400)));
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(shops, 1);

  // The popup is created last, so it lies on top. It spans y -600 to -200 and hides the whole shop
  // button at -500 to -300, but leaves the play button free.
  plat::CreateImage(*canvas_, "Popup", {.position = {0, -400}, .size = {800, 400}});
  EXPECT_FALSE(events().Click(shop.node())) << "a popup covers the button";
  // An inactive button can neither be clicked nor found by name.
  shop.node().SetActive(false);
  EXPECT_FALSE(events().Click(shop.node()));
  EXPECT_EQ(plat::UIEventSystem::FindButton(scene(), "ShopButton"), nullptr);
  EXPECT_EQ(shops, 1);
  play.onClick.Unsubscribe(this);
  shop.onClick.Unsubscribe(this);
}

TEST_F(GuiPointerTest, ToggleFlipsOnClickAndSetIsOnWithoutNotifyRaisesNothing) {
  plat::UIImage& box = plat::CreateImage(*canvas_, "Sound", {.size = {120, 120}});
  plat::UIImage& check = plat::CreateImage(box.node(), "Check", {.size = {80, 80}});
  auto& toggle = box.node().AddComponent<plat::Toggle>();
  toggle.graphic = &check;
  std::vector<bool> changes;
  toggle.onValueChanged.Subscribe(this, [&](bool on) { changes.push_back(on); });

  // Setting false first gives a known start whatever the toggle's initial state. The check mark
  // follows at once, with no frame in between.
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(check.enabled());
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check.enabled());
  EXPECT_TRUE(changes.empty());

  EXPECT_TRUE(events().Click(box.node()));
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(check.enabled());
  EXPECT_TRUE(events().Click(box.node()));
  // The toggle was left on without notice, so the first click reports false and the second true.
  const std::vector<bool> expected = {false, true};
  EXPECT_EQ(changes, expected);
  toggle.onValueChanged.Unsubscribe(this);
}

TEST_F(GuiPointerTest, SliderDragMapsThePointerAlongTheTrackToTheValue) {
  plat::UIImage& track = plat::CreateImage(*canvas_, "Volume", {.size = {800, 60}});
  plat::UIImage& fill = plat::CreateImage(track.node(), "Fill", plat::Stretched());
  // Touches on the filled part pass through to the track, which carries the slider.
  fill.raycastTarget = false;
  auto& slider = track.node().AddComponent<plat::Slider>();
  slider.minValue = 10.f;
  slider.maxValue = 20.f;
  slider.fillRect = &fill.rectTransform();
  // Starting silently at the minimum keeps this setup out of the recorded changes.
  slider.SetValueWithoutNotify(10.f);
  std::vector<float> values;
  slider.onValueChanged.Subscribe(this, [&](float v) { values.push_back(v); });

  // The value is 10 + 10 * (x + 400) / 800, held to the range. At x = -200 that is 10 + 10 * 0.25
  // = 12.5; at 900 and -900 the pointer is beyond the track and the value stops at 20 and 10.
  const struct {
    char step;
    float x;  // canvas units from the centre; the track runs from -400 to 400
    float value;
  } drag[] = {{'d', -200, 12.5f}, {'m', 200, 17.5f}, {'m', 900, 20.f}, {'m', -900, 10.f}, {'m', 0, 15.f}, {'u', 0, 15.f}};
  for (const auto& s : drag) {
    if (s.step == 'd') feed_->Down(2, Px(s.x, 0));
    if (s.step == 'm') feed_->Move(2, Px(s.x, 0));
    if (s.step == 'u') feed_->Up(2, Px(s.x, 0));
    Frames(1);
    EXPECT_NEAR(slider.value(), s.value, 1e-3f) << "at x = " << s.x;
  }
  // The drag ends at 15, halfway through the range, so the fill is half of the 800 unit track.
  EXPECT_NEAR(fill.rectTransform().canvasRect().width, 400.f, 0.05f) << "the fill follows the value";
  // Six steps give five changes, because the release at x = 0 leaves the value at 15.
  EXPECT_EQ(values.size(), 5u) << "one change per step that moved the value";

  slider.wholeNumbers = true;
  slider.SetValue(13.4f);
  EXPECT_FLOAT_EQ(slider.value(), 13.f);
  slider.onValueChanged.Unsubscribe(this);
}

}  // namespace
