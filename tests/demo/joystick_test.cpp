/*
 * Presses, moves and lifts a finger on an on-screen stick and checks the reading in three places:
 * the stick, the shared data asset it writes to, and the knob's position. SetUp wires these
 * together and records the asset's change events in a list, so tests can count notifications as
 * well as read values. Finger positions are given in half-sizes of the stick, which makes a
 * position inside the unit circle equal to the expected axes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_factory.h"
#include "platform/gui/ui_image.h"
#include "platform/joystick/joystick.h"
#include "platform/joystick/transform_data.h"
#include "platform/joystick/virtual_joystick_data.h"
#include "tests/sdk/sdk_test.h"

namespace {

using plat::Joystick;

// A stick of 400 x 400 canvas units centred on a 540 x 960 screen (one unit
// is half a pixel), with a knob; its half-size is 100 pixels.
class JoystickTest : public sdktest::SdkTest {
 protected:
  // The handle and output are linked before the first frame runs, and that frame lets the canvas
  // settle before a finger comes down.
  void SetUp() override {
    SdkTest::SetUp();
    plat::Node& canvas = plat::CreateCanvas(scene(), "HUD");
    plat::UIImage& ring = plat::CreateImage(canvas, "Ring", {.size = {400.f, 400.f}});
    ring.shape = plat::ImageShape::Circle;
    plat::UIImage& knob = plat::CreateImage(ring.node(), "Knob", {.size = {120.f, 120.f}});
    stick_ = &ring.node().AddComponent<Joystick>();
    stick_->handle = &knob.rectTransform();
    data_ = std::make_shared<plat::VirtualJoystickData>();
    stick_->output = data_;
    data_->OnValueChanged.Subscribe(this, [this](glm::vec2 v) { changes.push_back(v); });
    Frames(1);
  }
  // The listener captures the fixture, so it is removed before the fixture is torn down.
  void TearDown() override {
    data_->OnValueChanged.Unsubscribe(this);
    SdkTest::TearDown();
  }
  // Screen pixels for an offset from the stick's centre: (0.5, 0) becomes (320, 480).
  static glm::vec2 At(glm::vec2 halfSizes) { return glm::vec2(270.f, 480.f) + halfSizes * 100.f; }

  Joystick* stick_ = nullptr;
  std::shared_ptr<plat::VirtualJoystickData> data_;
  std::vector<glm::vec2> changes;
};

TEST_F(JoystickTest, TheHeldStickReadsTheFingersOffsetInsideTheUnitCircle) {
  struct Case {
    glm::vec2 finger;  // in half-sizes of the stick from its centre
    glm::vec2 axes;
  };
  // Inside the circle the offset is read as it is. Outside, it is shortened to length 1 with its
  // direction kept: (-2, 2) has length 2.828, giving (-0.707, 0.707).
  for (const Case& c : {Case{{0.5f, 0.f}, {0.5f, 0.f}}, Case{{0.f, -0.3f}, {0.f, -0.3f}}, Case{{3.f, 0.f}, {1.f, 0.f}},
                        Case{{-2.f, 2.f}, {-0.70711f, 0.70711f}}}) {
    SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y);
    // The press lands near the centre because only a finger that goes down on the stick takes hold
    // of it; the move may then leave the stick.
    touches().Down(0, At({0.1f, 0.f}));
    Frames(1);
    touches().Move(0, At(c.finger));
    Frames(1);
    EXPECT_NEAR(stick_->Horizontal(), c.axes.x, 1e-3f);
    EXPECT_NEAR(stick_->Vertical(), c.axes.y, 1e-3f);
    EXPECT_NEAR(data_->joystick().x, c.axes.x, 1e-3f);
    const glm::vec2 knob = stick_->handle->anchoredPosition();
    // Half of the ring's 400 units is 200, so a reading of 0.5 moves the knob by 100 units.
    EXPECT_NEAR(knob.x, c.axes.x * 200.f, 0.5f) << "the knob follows, in canvas units";
    EXPECT_NEAR(knob.y, c.axes.y * 200.f, 0.5f);
    touches().Up(0, At(c.finger));
    Frames(2);
    EXPECT_EQ(stick_->Direction(), glm::vec2(0.f)) << "let go, it rests";
    EXPECT_EQ(data_->joystick(), glm::vec2(0.f));
    EXPECT_EQ(stick_->handle->anchoredPosition(), glm::vec2(0.f));
  }
}

// Where the finger goes down decides who holds the stick. Sliding onto it later must neither move
// it nor raise a change.
TEST_F(JoystickTest, AFingerOutsideTheStickDoesNotHoldIt) {
  touches().Down(0, At({3.f, 3.f}));
  Frames(1);
  touches().Move(0, At({0.5f, 0.f}));
  Frames(1);
  EXPECT_EQ(stick_->Direction(), glm::vec2(0.f));
  EXPECT_TRUE(changes.empty());
}

TEST_F(JoystickTest, DeadZoneAndAxisOptionsShapeTheReading) {
  stick_->deadZone = 0.2f;
  stick_->axisOptions = Joystick::AxisOptions::Horizontal;
  touches().Down(0, At({0.1f, 0.5f}));
  Frames(1);
  // The offset (0.1, 0.5) is about 0.51 long and would pass the dead zone of 0.2. Only after the
  // vertical part is dropped does 0.1 fall below it, so the order of the two steps matters.
  EXPECT_EQ(stick_->Direction(), glm::vec2(0.f)) << "inside the dead zone once the vertical part is dropped";
  touches().Move(0, At({0.6f, 0.5f}));
  Frames(1);
  // Beyond the dead zone the reading is not rescaled: 0.6 stays 0.6.
  EXPECT_NEAR(stick_->Horizontal(), 0.6f, 1e-3f);
  EXPECT_EQ(stick_->Vertical(), 0.f);
}

// The press alone raises the first change, and two more frames at the same place add none.
// Deactivating the node raises the second at once, without a frame, so listeners are not left with
// a held value.
TEST_F(JoystickTest, ChangesAreRaisedOnceEachAndAnInactiveStickRests) {
  touches().Down(0, At({0.5f, 0.f}));
  Frames(3);
  ASSERT_EQ(changes.size(), 1u) << "a resting finger changes nothing";
  stick_->node().SetActive(false);
  EXPECT_EQ(data_->joystick(), glm::vec2(0.f));
  EXPECT_EQ(changes.size(), 2u);
}

// The asset outlives the node it refers to, so destroying the node must clear the reference rather
// than leave it dangling.
TEST_F(JoystickTest, ATransformAssetForgetsAFreedNode) {
  plat::TransformData shared;
  plat::Node& n = scene().CreateNode("Player");
  shared.SetValue(&n);
  EXPECT_EQ(shared.value(), &n);
  scene().DestroyImmediate(&n);
  EXPECT_EQ(shared.value(), nullptr);
}

}  // namespace
