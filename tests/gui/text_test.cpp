// Text measurement and layout through SDL2_ttf, headless: no window, no GL.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/node.h"
#include "platform/gui/font_library.h"
#include "platform/gui/label.h"
#include "platform/gui/text_layout.h"
#include "platform/gui/ui_factory.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks text from three sides: measured sizes and rasterised pixels from the font library,
// opening that library on good and broken font files, and the lines and font size a label settles
// on. The label tests share a canvas on a 1080 by 1920 screen, where canvas units equal pixels, so
// text widths can be compared directly with rectangle sizes. The font library is one per thread,
// which the file test uses to open a fresh one without disturbing the others.
bool ValidUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length: 0xC3, which starts É, shifts down to 0x6 and means
    // two bytes. A continuation byte such as 0x89 matches no pattern and gives 0, so a line that
    // starts in the middle of a character is refused.
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // The length test also catches a character cut off at the end of the string, and keeps the
    // inner loop inside it.
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

class GuiTextTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().SetScreenSize(1080, 1920);  // one pixel per canvas unit
    ASSERT_TRUE(plat::FontLibrary::Shared().available()) << plat::FontLibrary::Shared().error();
    canvas_ = &plat::CreateCanvas(scene(), "Canvas");
  }
  plat::Label& MakeLabel(const std::string& text, glm::vec2 size, float fontSize = 48.f) {
    return plat::CreateLabel(*canvas_, "Label", text, fontSize, {.size = size});
  }
  plat::Node* canvas_ = nullptr;
};

TEST_F(GuiTextTest, LongerStringsMeasureWiderAndBoldWiderStill) {
  plat::FontLibrary& fonts = plat::FontLibrary::Shared();
  const struct {
    const char* shorter;
    const char* longer;
  } pairs[] = {{"1", "10"}, {"Coins", "Coins 1500"}, {"GO !", "GO ! GO !"}, {"Héllo", "Héllo wörld ✓"}};
  for (const auto& p : pairs)
    EXPECT_LT(fonts.Measure(p.shorter, 40, false).x, fonts.Measure(p.longer, 40, false).x) << p.longer;
  EXPECT_LT(fonts.Measure("Level 12", 40, false).x, fonts.Measure("Level 12", 40, true).x);
  EXPECT_LT(fonts.Measure("Level 12", 20, false).x, fonts.Measure("Level 12", 40, false).x);
  EXPECT_GT(fonts.LineSkip(40, false), 30);
}

// Only a few faces stay open; one closed to make room and opened again must
// measure and draw as before, and the fill face must survive the outline's.
TEST_F(GuiTextTest, FacesClosedToMakeRoomMeasureAndDrawAsBefore) {
  plat::FontLibrary& fonts = plat::FontLibrary::Shared();
  const glm::ivec2 first = fonts.Measure("Tap Play to start", 37, true);
  std::vector<std::uint8_t> before, after;
  int w0 = 0, h0 = 0, w1 = 0, h1 = 0;
  ASSERT_TRUE(fonts.Rasterize("x3", 37, true, 3, before, w0, h0));
  // Eighty sizes, alternating regular and bold with outlines of 0 to 2. Size 37 comes up only as
  // regular with outline 1, so the loop never asks for the bold 37 face compared afterwards.
  for (int px = 10; px < 90; ++px) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(fonts.Rasterize("-1", px, px % 2 == 0, px % 3, rgba, w, h)) << px;
  }
  EXPECT_EQ(fonts.Measure("Tap Play to start", 37, true), first);
  ASSERT_TRUE(fonts.Rasterize("x3", 37, true, 3, after, w1, h1));
  EXPECT_EQ(w1, w0);
  EXPECT_EQ(h1, h0);
  EXPECT_EQ(after, before);
}

// The font files are read whole into memory, sized from the file. A library
// opened on fonts copied elsewhere draws as the shared one does; files that
// cannot be read leave it unavailable, saying which, and never crash.
TEST(FontFilesTest, ReadWholeOrRefusedWithTheFileNamed) {
  namespace fs = std::filesystem;
  const fs::path installed = BURROWERS_FONT_DIR;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("burrowers_fonts_" + std::to_string(::getpid()));
  enum class Make { Copies, Nothing, FolderForRegular, EmptyBold };
  const struct {
    const char* name;
    Make make;
    const char* missing;  // the file the error names, or null when the fonts open
  } cases[] = {
      {"copies of the installed fonts", Make::Copies, nullptr},
      {"no fonts in the folder", Make::Nothing, "DejaVuSans.ttf"},
      {"a folder where the regular face goes", Make::FolderForRegular, "DejaVuSans.ttf"},
      {"an empty bold face", Make::EmptyBold, "DejaVuSans-Bold.ttf"},
  };
  std::vector<std::uint8_t> expected;
  int expectedW = 0, expectedH = 0;
  // The reference is drawn on this thread before the environment variable changes, so it does not
  // depend on the copied fonts.
  ASSERT_TRUE(plat::FontLibrary::Shared().Rasterize("Level 7", 31, true, 2, expected, expectedW, expectedH));
  const char* old = std::getenv("BURROWERS_FONT_DIR");
  // Copied because a later setenv may invalidate the pointer from getenv. After that, old only
  // tells whether the variable was set at all.
  const std::string kept = old ? old : "";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, otherwise fonts copied by the case before would hide
    // a missing one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.make != Make::Nothing) {
      if (c.make == Make::FolderForRegular)
        fs::create_directories(dir / "DejaVuSans.ttf");
      else
        fs::copy_file(installed / "DejaVuSans.ttf", dir / "DejaVuSans.ttf");
      if (c.make == Make::EmptyBold)
        std::ofstream(dir / "DejaVuSans-Bold.ttf").flush();
      else
        fs::copy_file(installed / "DejaVuSans-Bold.ttf", dir / "DejaVuSans-Bold.ttf");
    }
    // Must be set before the thread starts, since its library looks for the fonts when it is first
    // opened.
    setenv("BURROWERS_FONT_DIR", dir.c_str(), 1);
    bool available = false;
    std::string error;
    std::vector<std::uint8_t> drawn;
    int w = 0, h = 0;
    // A library of its own: the shared one belongs to its thread.
    std::thread([&] {
      // First use on a new thread opens a new library. The join makes the results written here
      // visible before they are checked, and Rasterize is called even when the fonts failed, to
      // show that it leaves the output empty.
      plat::FontLibrary& fonts = plat::FontLibrary::Shared();
      available = fonts.available();
      error = fonts.error();
      fonts.Rasterize("Level 7", 31, true, 2, drawn, w, h);
    }).join();
    if (!c.missing) {
      EXPECT_TRUE(available) << error;
      EXPECT_EQ(w, expectedW);
      EXPECT_EQ(h, expectedH);
      EXPECT_EQ(drawn, expected);
    } else {
      EXPECT_FALSE(available);
      EXPECT_NE(error.find("cannot read font file"), std::string::npos) << error;
      // The regular file's name is not contained in the bold one's, so this search tells the two
      // apart.
      EXPECT_NE(error.find(c.missing), std::string::npos) << error;
      EXPECT_TRUE(drawn.empty());
    }
  }
  // An unset variable is removed again rather than left as an empty string, which later tests
  // could read differently.
  if (old)
    setenv("BURROWERS_FONT_DIR", kept.c_str(), 1);
  else
    unsetenv("BURROWERS_FONT_DIR");
  fs::remove_all(dir);
}

TEST_F(GuiTextTest, WrappingInANarrowRectGivesMoreLines) {
  const std::string text = "Dig out more than the level's share to win coins and the next level";
  plat::Label& wide = MakeLabel(text, {2000, 400});
  plat::Label& narrow = MakeLabel(text, {300, 1000});
  EXPECT_EQ(wide.lineCount(), 1);
  EXPECT_GE(narrow.lineCount(), 4);
  for (const plat::TextLine& line : narrow.layout().lines) EXPECT_LE(line.width, 300) << line.text;
  EXPECT_GT(narrow.textSize().y, wide.textSize().y);

  // Fields are changed directly with no call to lay out again; the next lineCount() has to notice
  // by itself.
  narrow.wrap = false;
  EXPECT_EQ(narrow.lineCount(), 1) << "without wrapping only newlines break";
  narrow.text = "first\nsecond";
  EXPECT_EQ(narrow.lineCount(), 2);
}

TEST_F(GuiTextTest, AWordWiderThanTheLineIsSplitBetweenCharactersNotInsideThem) {
  // With no spaces, the only breaks possible are inside the word, and É takes two bytes in UTF-8,
  // so a split at an arbitrary byte could leave half a character on each line.
  plat::Label& label = MakeLabel("ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", {150, 1000});
  EXPECT_GE(label.lineCount(), 3);
  for (const plat::TextLine& line : label.layout().lines) EXPECT_TRUE(ValidUtf8(line.text)) << line.text;
}

TEST_F(GuiTextTest, BestFitShrinksUntilTheTextFitsAndKeepsSizesThatFit) {
  plat::Label& label = MakeLabel("A rather long caption for a small button", {300, 80}, 64.f);
  label.bestFit = true;
  label.minFontSize = 8.f;
  const float fitted = label.resolvedFontSize();
  EXPECT_LT(fitted, 64.f);
  EXPECT_GE(fitted, 8.f);
  EXPECT_LE(label.textSize().y, 80.f);
  EXPECT_LE(label.textSize().x, 300.f);

  // Best fit has to start again from the label's own 64, not from the size the long caption was
  // shrunk to.
  label.text = "OK";
  EXPECT_FLOAT_EQ(label.resolvedFontSize(), 64.f) << "short text keeps the largest size";
}

TEST_F(GuiTextTest, LayoutFollowsTheCanvasDensity) {
  plat::Label& label = MakeLabel("Level 3", {800, 200}, 60.f);
  const float atFull = label.textSize().x;
  // Half of 1080 by 1920 gives half a pixel per canvas unit, so 60 units become 30 pixels. The 8
  // per cent below leaves room for glyph widths that do not scale exactly between the two sizes.
  engine().SetScreenSize(540, 960);
  EXPECT_EQ(label.layout().pixelSize, 30) << "rasterised at half the pixels";
  EXPECT_NEAR(label.textSize().x, atFull, atFull * 0.08f) << "and the same size in canvas units";
}

}  // namespace
