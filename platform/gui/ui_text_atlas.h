#pragma once
// UITextAtlas: where the interface pass keeps its rasterised text lines, as
// shelves in one square texture, so that every line, and every flat shape
// (which samples a white patch kept in the first rows), draws from the same
// texture and a whole screen of panels and labels is one or two draw calls.
// This is the packer only: rectangles in texels, a texel of padding round
// each (the owner fills it with the rectangle's edge, so filtering reads what
// a texture of its own would clamp to), no GL. When it is full the owner empties it and places again
// what the frame needs.
#include <vector>

namespace plat {

class UITextAtlas {
 public:
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
  };

  // A square of `size` texels whose first `reservedRows` rows hold fixed patches.
  UITextAtlas(int size, int reservedRows);

  // Finds room for a w x h rectangle (padding added round it); false when none is left.
  bool Place(int w, int h, Rect& out);
  // Whether a rectangle that size could ever fit in an empty atlas.
  bool Fits(int w, int h) const;
  // Forgets every placed rectangle.
  void Clear();

  int size() const { return size_; }

 private:
  struct Shelf {
    int y, height, x;
  };
  int size_;
  int reserved_;
  int top_;
  std::vector<Shelf> shelves_;
};

}  // namespace plat
