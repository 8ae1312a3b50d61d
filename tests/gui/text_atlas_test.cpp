// The text atlas's packer: lines of one height share a shelf, every placed
// rectangle stays inside the atlas, clear of the reserved rows and of every
// other one with a texel of padding between, a full atlas says so, and an
// emptied one places from the top again.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/ui_text_atlas.h"

namespace {

using plat::UITextAtlas;

bool Apart(const UITextAtlas::Rect& a, const UITextAtlas::Rect& b) {
  // At least one clear texel between them (each carries one of its own).
  return a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y || b.y + b.h + 2 <= a.y;
}

TEST(TextAtlas, PlacesLinesOnSharedShelvesApartAndInsideUntilFull) {
  UITextAtlas atlas(256, 4);
  std::vector<UITextAtlas::Rect> placed;
  const int sizes[][2] = {{100, 20}, {100, 20}, {40, 18}, {200, 40}, {30, 10}, {250, 30}};
  for (const auto& wh : sizes) {
    UITextAtlas::Rect r;
    ASSERT_TRUE(atlas.Place(wh[0], wh[1], r)) << wh[0] << "x" << wh[1];
    EXPECT_EQ(r.w, wh[0]);
    EXPECT_EQ(r.h, wh[1]);
    EXPECT_GE(r.x, 1);
    EXPECT_GE(r.y, 4 + 1) << "the reserved rows stay free";
    EXPECT_LE(r.x + r.w + 1, 256);
    EXPECT_LE(r.y + r.h + 1, 256);
    for (const auto& other : placed) EXPECT_TRUE(Apart(r, other));
    placed.push_back(r);
  }
  EXPECT_EQ(placed[1].y, placed[0].y) << "a line of the same height shares the shelf";
  EXPECT_EQ(placed[2].y, placed[0].y) << "a little shorter still fits the shelf";
  EXPECT_NE(placed[4].y, placed[0].y) << "a much shorter line gets a shelf of its own";

  UITextAtlas::Rect r;
  int more = 0;
  while (atlas.Place(120, 30, r)) ++more;
  EXPECT_GT(more, 0);
  EXPECT_FALSE(atlas.Place(120, 30, r)) << "full";
  atlas.Clear();
  ASSERT_TRUE(atlas.Place(120, 30, r));
  EXPECT_EQ(r.y, 4 + 1) << "emptied: from the top again";
}

TEST(TextAtlas, ALineThatCanNeverFitIsToldApart) {
  UITextAtlas atlas(128, 4);
  struct Case {
    int w, h;
    bool fits;
  };
  const Case cases[] = {{126, 10, true}, {127, 10, false}, {10, 122, true}, {10, 123, false}, {0, 5, false}, {5, -1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(atlas.Fits(c.w, c.h), c.fits) << c.w << "x" << c.h;
    UITextAtlas::Rect r;
    if (!c.fits) {
      EXPECT_FALSE(atlas.Place(c.w, c.h, r)) << c.w << "x" << c.h;
    }
  }
}

}  // namespace
