// The overlay pass on a real GLES 3 context (Mesa, offscreen): colours land
// where the layout says, shapes are cut by their signed distances, fills cut
// bars, text leaves glyph pixels, and the work is batched and cached.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/gui/canvas.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas_group.h"
#include "tests/gui/gui_demo.h"
#include "platform/gui/gui_renderer.h"
#include "platform/gui/label.h"
#include "platform/gui/raw_image.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_factory.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_event_system.h"
#include "tests/support/allocation_counter.h"
#include "tests/gui/offscreen_gl.h"
#include "tests/support/engine_fixture.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Mid grey differs clearly from the test colours, and its channel sum of about 384 is far above
// the 150 below which a pixel counts as dark text.
const glm::vec4 kBackground{0.5f, 0.5f, 0.5f, 1.f};

// Sums the differences of red, green and blue in 0 to 255 steps and ignores alpha. Pure red
// against the background gives 127 + 128 + 128 = 383, far above the limits used below.
int Diff(glm::u8vec4 a, glm::vec4 expected) {
  const glm::ivec3 e = glm::ivec3(glm::round(glm::vec3(expected) * 255.f));
  return std::abs(a.r - e.r) + std::abs(a.g - e.g) + std::abs(a.b - e.b);
}

// Draws interface scenes into the offscreen framebuffer and compares pixels. A test builds its
// scene, calls Draw, and then reads colours through At, mostly at points that Inside derives from
// the node's own layout.
class GuiRenderTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The engine's screen size must equal the framebuffer's, because pixel rectangles from the
    // layout are used directly as read positions.
    engine().SetScreenSize(kWidth, kHeight);
    gl_ = std::make_unique<guitest::OffscreenGl>(kWidth, kHeight);
    // No silent skip: CI has Mesa's software GL, so a missing context is a fault.
    ASSERT_TRUE(gl_->ok()) << gl_->error();
    renderer_ = std::make_unique<plat::GuiRenderer>(engine());
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped at its assertion; resetting a null renderer_ does
    // nothing. The renderer was built from the engine, so it goes before the base class tears
    // down.
    renderer_.reset();  // GL objects go while the context is current
    gl_.reset();
    EngineTest::TearDown();
  }
  void Draw() {
    gl_->Clear(kBackground);
    renderer_->DrawOverlay(kWidth, kHeight);
    // A failed assertion here leaves only Draw, not the calling test, and Read is then skipped.
    ASSERT_TRUE(renderer_->error().empty()) << renderer_->error();
    gl_->Read();
  }
  // The casts drop the fraction, so a point at 405.5 reads pixel 405.
  glm::u8vec4 At(glm::vec2 p) const { return gl_->Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
  // A point of a node's pixel rectangle, by fractions of its width and height.
  static glm::vec2 Inside(const plat::RectTransform& rt, float fx, float fy) {
    // The height fraction counts from the bottom: fy = 0.75 is in the upper half.
    const plat::UIRect r = rt.pixelRect();
    return {r.x + r.width * fx, r.y + r.height * fy};
  }

  std::unique_ptr<guitest::OffscreenGl> gl_;
  std::unique_ptr<plat::GuiRenderer> renderer_;
};

TEST_F(GuiRenderTest, DemoScreenButtonBarAndLabelLandWhereTheLayoutSays) {
  const plat::GuiDemo demo = plat::BuildGuiDemo(scene());
  Draw();
  const auto& bar = demo.barTrack->rectTransform();
  const auto& button = demo.buttonImage->rectTransform();

  EXPECT_LT(Diff(At(Inside(bar, 0.25f, 0.5f)), demo.barFill->color), 12) << "filled half of the bar";
  EXPECT_LT(Diff(At(Inside(bar, 0.75f, 0.5f)), demo.barTrack->color), 12) << "empty half shows the track";
  // These two probes are only 1% of the bar's width from the end of the fill, so they get a wider
  // limit than those well inside each half.
  EXPECT_LT(Diff(At(Inside(bar, 0.49f, 0.5f)), demo.barFill->color), 40) << "the fill reaches the middle";
  EXPECT_LT(Diff(At(Inside(bar, 0.51f, 0.5f)), demo.barTrack->color), 40) << "and stops there";

  EXPECT_LT(Diff(At(Inside(button, 0.12f, 0.5f)), demo.buttonImage->color), 12) << "button body beside the text";
  const plat::UIRect r = button.pixelRect();
  EXPECT_LT(Diff(At({r.x + 3.f, r.y + 3.f}), kBackground), 6) << "corner cut by the rounded radius";
  // The last pixel is at width - 1, so the offset of 4 mirrors the 3 used at the other corner:
  // both leave three pixels to the edge.
  EXPECT_LT(Diff(At({r.x + r.width - 4.f, r.y + r.height - 4.f}), kBackground), 6) << "opposite corner";
  // This point is as close to the bottom edge as the first corner probe. Its being filled shows
  // that the corner was cut by the rounding and not by a misplaced rectangle.
  EXPECT_LT(Diff(At({r.x + r.width * 0.5f, r.y + 3.f}), demo.buttonImage->color), 12) << "straight edge is filled";

  // The label's glyphs are dark on the yellow button.
  const plat::UIRect text = demo.label->rectTransform().pixelRect();
  int dark = 0;
  for (int y = static_cast<int>(text.y); y < static_cast<int>(text.y + text.height); ++y)
    for (int x = static_cast<int>(text.x); x < static_cast<int>(text.x + text.width); ++x) {
      const glm::u8vec4 p = gl_->Pixel(x, y);
      // The limit is 150 out of a possible 765, which the yellow body and the grey background both
      // exceed.
      if (p.r + p.g + p.b < 150) ++dark;
    }
  EXPECT_GT(dark, 200) << "pixels of the label's text";

  // Shapes sample the atlas's white patch and the text line lives in the atlas: one run, one draw.
  EXPECT_EQ(renderer_->lastStats().quads, 4);
  EXPECT_EQ(renderer_->lastStats().drawCalls, 1);
  EXPECT_EQ(renderer_->lastStats().textTextures, 1);
}

// A still screen sends nothing to GL; a change sends the quads it changed.
TEST_F(GuiRenderTest, OnlyTheQuadsThatChangedAreSentAgain) {
  const plat::GuiDemo demo = plat::BuildGuiDemo(scene());
  Draw();
  EXPECT_GT(renderer_->lastStats().bytesUploaded, 0u) << "the first frame sends everything";
  Draw();
  EXPECT_EQ(renderer_->lastStats().bytesUploaded, 0u);
  // Sampled at three quarters of the width, where the track shows beyond the fill. The last check
  // compares against it, so the test cannot pass with a new colour that equals the old one.
  const glm::u8vec4 before = At(Inside(demo.barTrack->rectTransform(), 0.75f, 0.5f));
  demo.barTrack->color = glm::vec4(0.1f, 0.2f, 0.9f, 1.f);
  Draw();
  // A quad has four vertices, and a colour change on the track must not send its neighbours again.
  EXPECT_EQ(renderer_->lastStats().bytesUploaded, 4 * sizeof(plat::UIVertex)) << "the track's one quad";
  EXPECT_LT(Diff(At(Inside(demo.barTrack->rectTransform(), 0.75f, 0.5f)), demo.barTrack->color), 12) << "and it shows";
  EXPECT_NE(At(Inside(demo.barTrack->rectTransform(), 0.75f, 0.5f)), before);
}

TEST_F(GuiRenderTest, ASecondFrameUploadsNothingAndRecolouringDoesNotRasteriseAgain) {
  const plat::GuiDemo demo = plat::BuildGuiDemo(scene());
  Draw();
  EXPECT_GE(renderer_->lastStats().uploads, 1);
  // Neither the new text colour nor the new fill amount may cause an upload, which shows that the
  // text's pixels are kept apart from its colour.
  demo.label->color = glm::vec4(1.f, 0.f, 0.f, 1.f);
  demo.barFill->fillAmount = 0.8f;
  Draw();
  EXPECT_EQ(renderer_->lastStats().uploads, 0);
  // The fill now ends at 0.8, so the probe at 0.75, which showed the track at half fill, has to
  // show the fill colour.
  EXPECT_LT(Diff(At(Inside(demo.barTrack->rectTransform(), 0.75f, 0.5f)), demo.barFill->color), 12);
  // Different characters do need new text pixels, and exactly one upload is allowed for them.
  demo.label->text = "GO !";
  Draw();
  EXPECT_EQ(renderer_->lastStats().uploads, 1);
}

TEST_F(GuiRenderTest, ShapesFillsAndGroupOpacityCutPixelsAsTheirGeometrySays) {
  plat::Node& canvas = plat::CreateCanvas(scene(), "Canvas");
  const glm::vec4 red{1.f, 0.f, 0.f, 1.f};
  // The images are 300 units square and stand in two columns, x -400 to -100 and 100 to 400, with
  // one more below. None overlap, so a probe sees one shape over the background.
  auto make = [&](const char* name, plat::ImageShape shape, glm::vec2 at) -> plat::UIImage& {
    plat::UIImage& img = plat::CreateImage(canvas, name, {.position = at, .size = {300, 300}}, red);
    img.shape = shape;
    return img;
  };
  plat::UIImage& circle = make("Circle", plat::ImageShape::Circle, {-250, 600});
  plat::UIImage& ring = make("Ring", plat::ImageShape::Ring, {250, 600});
  // The band probe at fy = 0.95 is 15 units inside the edge, well within a thickness of 40.
  ring.ringThickness = 40.f;
  plat::UIImage& radial = make("Timer", plat::ImageShape::Rectangle, {-250, 150});
  radial.fillMethod = plat::FillMethod::Radial360;
  radial.fillAmount = 0.25f;  // the upper-right quarter, clockwise from the top
  plat::UIImage& heart = make("Heart", plat::ImageShape::Heart, {250, 150});
  plat::UIImage& star = make("Star", plat::ImageShape::Star, {-250, -300});
  plat::UIImage& outlined = make("Outlined", plat::ImageShape::RoundedRectangle, {250, -300});
  // The outline probe at fy = 0.02 is 6 units from the edge, inside the 20 unit outline.
  outlined.outlineWidth = 20.f;
  outlined.outlineColor = glm::vec4(0.f, 0.f, 1.f, 1.f);
  plat::UIImage& faded = make("Faded", plat::ImageShape::Rectangle, {0, -750});
  // The alpha is set on a group and not in the image colour, so this checks that a group's opacity
  // reaches its graphic.
  faded.node().AddComponent<plat::CanvasGroup>().alpha = 0.5f;
  Draw();

  // Half red over the background is (0.75, 0.25, 0.25), or about (191, 64, 64) when read back.
  const glm::vec4 halfRed = glm::mix(kBackground, red, 0.5f);
  // Points are fractions of each image's rectangle. For the circle, 0.06 on both axes is 132 units
  // from the centre each way, about 187 along the diagonal, and so outside the radius of 150.
  const struct {
    plat::UIImage* image;
    float fx, fy;
    glm::vec4 expected;
    const char* what;
  } probes[] = {
      {&circle, 0.5f, 0.5f, red, "circle centre"},
      {&circle, 0.06f, 0.06f, kBackground, "outside the circle, inside its rect"},
      {&ring, 0.5f, 0.5f, kBackground, "ring's hole"},
      {&ring, 0.5f, 0.95f, red, "ring's band"},
      {&radial, 0.75f, 0.75f, red, "radial fill: first quarter"},
      {&radial, 0.25f, 0.75f, kBackground, "radial fill: last quarter"},
      {&radial, 0.75f, 0.25f, kBackground, "radial fill: second quarter"},
      {&heart, 0.5f, 0.45f, red, "heart's middle"},
      {&heart, 0.5f, 0.97f, kBackground, "notch between the lobes"},
      {&heart, 0.06f, 0.06f, kBackground, "beside the tip"},
      {&star, 0.5f, 0.5f, red, "star's centre"},
      {&star, 0.5f, 0.9f, red, "top point"},
      {&star, 0.1f, 0.9f, kBackground, "between the points"},
      {&outlined, 0.5f, 0.5f, red, "body inside the outline"},
      {&outlined, 0.5f, 0.02f, glm::vec4(0.f, 0.f, 1.f, 1.f), "outline along the edge"},
      {&faded, 0.5f, 0.5f, halfRed, "group alpha 0.5 over the background"},
  };
  for (const auto& p : probes)
    EXPECT_LT(Diff(At(Inside(p.image->rectTransform(), p.fx, p.fy)), p.expected), 16) << p.what;
}

TEST_F(GuiRenderTest, PicturesShowTheirTopRowAtTheTopAndBlendByTheirAlpha) {
  plat::Node& canvas = plat::CreateCanvas(scene(), "Canvas");
  // Top row: red, green; bottom row: blue, half-transparent white.
  const std::uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  const plat::UITexturePtr picture = plat::UITexture::FromRGBA(2, 2, pixels);
  auto& whole = plat::CreateRect(canvas, "Whole", {.position = {-250, 300}, .size = {400, 400}}).AddComponent<plat::RawImage>();
  whole.texture = picture;
  auto& right = plat::CreateRect(canvas, "Right", {.position = {250, 300}, .size = {400, 400}}).AddComponent<plat::RawImage>();
  right.texture = picture;
  // The rectangle is x, y, width and height in texture fractions, so this shows only the right
  // column. Its middle, fx = 0.5, samples u = 0.5 + 0.5 * 0.5 = 0.75.
  right.uvRect = {0.5f, 0.f, 0.5f, 1.f};
  plat::UIImage& disc = plat::CreateImage(canvas, "Disc", {.position = {0, -300}, .size = {400, 400}});
  disc.shape = plat::ImageShape::Circle;
  // The shape cuts the picture: the probe at (0.04, 0.96) is 184 units from the centre on each
  // axis, about 260 in all, beyond the radius of 200.
  disc.sprite = picture;
  Draw();

  const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  // An alpha of 128 / 255 moves the grey about halfway to white, to roughly 0.75 per channel.
  const glm::vec4 halfWhite = glm::mix(kBackground, glm::vec4(1.f), 128.f / 255.f);
  // Probes sit at the texel centres, 0.25 and 0.75 of a two-pixel picture, where filtering mixes
  // in no neighbouring colour.
  const struct {
    const plat::RectTransform* rect;
    float fx, fy;
    glm::vec4 expected;
    const char* what;
  } probes[] = {
      {&whole.rectTransform(), 0.25f, 0.75f, red, "upper left"},
      {&whole.rectTransform(), 0.75f, 0.75f, green, "upper right"},
      {&whole.rectTransform(), 0.25f, 0.25f, blue, "lower left"},
      {&whole.rectTransform(), 0.75f, 0.25f, halfWhite, "lower right, half transparent"},
      {&right.rectTransform(), 0.5f, 0.75f, green, "uv rect: right column, top"},
      {&right.rectTransform(), 0.5f, 0.25f, halfWhite, "uv rect: right column, bottom"},
      {&disc.rectTransform(), 0.25f, 0.75f, red, "picture inside the shape"},
      {&disc.rectTransform(), 0.04f, 0.96f, kBackground, "cut by the shape"},
  };
  for (const auto& p : probes) EXPECT_LT(Diff(At(Inside(*p.rect, p.fx, p.fy)), p.expected), 14) << p.what;
}

TEST_F(GuiRenderTest, WorldSpaceCanvasesDrawThroughTheMainCamera) {
  plat::Node& cam = scene().CreateNode("Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<plat::Camera>();
  plat::Node& world = plat::CreateCanvas(scene(), "World");
  world.GetComponent<plat::Canvas>()->renderMode = plat::Canvas::RenderMode::WorldSpace;
  // With the scale of 0.01 the canvas is 2 world units wide and reaches 83 pixels to either side
  // of the centre. The probe 40 pixels to the left is therefore on the canvas but must still show
  // the background, as no image is there.
  world.GetComponent<plat::RectTransform>()->SetSizeDelta({200, 200});
  world.SetPosition({0.f, 0.f, 10.f});
  world.SetLocalScale({0.01f, 0.01f, 0.01f});
  const glm::vec4 red{1.f, 0.f, 0.f, 1.f};
  plat::CreateImage(world, "Bar", {.position = {50, 0}, .size = {100, 100}}, red);
  Draw();
  // The bar covers one world unit (83 pixels) right of the screen centre.
  EXPECT_LT(Diff(gl_->Pixel(270 + 40, 480), red), 12);
  EXPECT_LT(Diff(gl_->Pixel(270 - 40, 480), kBackground), 6);
  EXPECT_LT(Diff(gl_->Pixel(270 + 95, 480), kBackground), 6);
}

TEST_F(GuiRenderTest, WarmFramesOfInputLayoutAndDrawingAllocateNothing) {
  const plat::GuiDemo demo = plat::BuildGuiDemo(scene());
  // The label wraps over lines and fits its size to the box, so the warm frame covers that layout
  // work as well.
  plat::CreateLabel(*demo.canvas, "Wrapped", "a few words that wrap over lines", 60.f, {.position = {0, 800}, .size = {400, 300}})
      .bestFit = true;
  plat::Input& input = engine().input();
  plat::UIEventSystem& events = plat::UIEventSystem::Get();
  // The finger goes down once and is never lifted, so the button stays pressed through the
  // measured frame.
  input.FingerDown(1, Inside(demo.buttonImage->rectTransform(), 0.5f, 0.5f));
  // These frames let buffers and caches grow to their working size; the measurement starts only
  // after them.
  for (int i = 0; i < 3; ++i) {
    events.PollInput(input);
    Draw();
    input.BeginFrame();
  }
  // Makes sure the touch really reached the button; otherwise the measured frame would have no
  // held pointer to handle.
  ASSERT_TRUE(demo.button->isPressed());
  testsupport::AllocationCounter counter;
  events.PollInput(input);
  // Called directly and not through Draw, so the count covers only input and the overlay pass,
  // without the test's own clearing, reading and assertions.
  renderer_->DrawOverlay(kWidth, kHeight);
  EXPECT_EQ(counter.count(), 0u);
}

TEST_F(GuiRenderTest, HeadlessEnginesDrawNothingAndNeedNoContext) {
  plat::BuildGuiDemo(scene());
  Frames(3);  // layout and input run without the renderer
  // The demo is in the scene and frames have run, yet no DrawOverlay call follows this clear, so
  // the centre pixel has to keep the background colour.
  gl_->Clear(kBackground);
  plat::GuiRenderer unused(engine());  // made, never drawn: touches no GL
  gl_->Read();
  EXPECT_LT(Diff(gl_->Pixel(kWidth / 2, kHeight / 2), kBackground), 3);
}

}  // namespace
