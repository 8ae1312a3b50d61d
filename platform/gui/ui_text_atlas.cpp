#include "platform/gui/ui_text_atlas.h"

namespace plat {

namespace {
constexpr int kPadding = 1;  // texels on each side that belong to the rectangle, so filtering never reaches a neighbour
}

UITextAtlas::UITextAtlas(int size, int reservedRows) : size_(size), reserved_(reservedRows), top_(reservedRows) {}

bool UITextAtlas::Fits(int w, int h) const {
  return w > 0 && h > 0 && w + 2 * kPadding <= size_ && h + 2 * kPadding <= size_ - reserved_;
}

bool UITextAtlas::Place(int w, int h, Rect& out) {
  if (!Fits(w, h)) return false;
  const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
  // The first shelf tall enough and not much taller (lines of one size share shelves).
  for (Shelf& s : shelves_) {
    if (s.height < ph || s.height > ph + ph / 2 + 2 || s.x + pw > size_) continue;
    out = Rect{s.x + kPadding, s.y + kPadding, w, h};
    s.x += pw;
    return true;
  }
  if (top_ + ph > size_) return false;
  shelves_.push_back(Shelf{top_, ph, pw});
  out = Rect{kPadding, top_ + kPadding, w, h};
  top_ += ph;
  return true;
}

void UITextAtlas::Clear() {
  shelves_.clear();
  top_ = reserved_;
}

}  // namespace plat
