/*
 * Turns a string into quads, one per non-empty line, through a cached layout. LayoutAt is the
 * centre: it converts sizes to whole pixels, compares them with key_, and on a mismatch rebuilds
 * layout_ and lineKeys_ together. Most queries reach it through layout(), which first brings the
 * rectangle up to date, while Populate passes the draw item's density and uses the rectangle as
 * last laid out. The layout is in pixels, so its sizes are divided by layoutPixelsPerUnit_ to
 * return to canvas units.
 */
#include "platform/gui/label.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/font_library.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_draw_item.h"
#include "platform/gui/ui_mesh.h"

namespace plat {
namespace {

int ToPixels(float units, float ppu) { return static_cast<int>(std::lround(units * ppu)); }

// Both helpers rely on TextAlign listing three columns per row, top row first: LowerCenter is 7,
// so its column is 7 % 3 = 1 and its row 7 / 3 = 2. Reordering the enum breaks them.
int Column(TextAlign a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAlign a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

// Must mirror the key_ assignments in LayoutAt, clamps included, or the cache would miss every
// time or keep a stale layout. The box counts only where it can change the result: its width with
// wrap or bestFit, its height with bestFit alone, so resizing a plain label costs no new layout.
// Alignment and colours are absent because they are applied afterwards.
bool Label::KeyMatches(float ppu, glm::ivec2 box) const {
  // Compared field by field so that the check itself never copies the string.
  return hasLayout_ && key_.text == text && key_.maxPixels == std::max(1, ToPixels(fontSize, ppu)) &&
         key_.minPixels == (bestFit ? std::max(1, ToPixels(minFontSize, ppu)) : 0) &&
         key_.boxWidth == (wrap || bestFit ? box.x : 0) && key_.boxHeight == (bestFit ? box.y : 0) &&
         key_.outlinePixels == std::max(0, ToPixels(outlineWidth, ppu)) && key_.lineSpacing == lineSpacing &&
         key_.bold == bold && key_.wrap == wrap && key_.bestFit == bestFit;
}

// Reads cachedRect without laying anything out, so the caller must have a current rectangle. The
// returned reference is to layout_, which the next call with a different key overwrites.
const TextLayout& Label::LayoutAt(float ppu) {
  if (ppu <= 0.f) ppu = 1.f;
  const UIRect r = rectTransform().cachedRect();
  const glm::ivec2 box(std::max(0, ToPixels(r.width, ppu)), std::max(0, ToPixels(r.height, ppu)));
  if (KeyMatches(ppu, box)) return layout_;

  key_.text = text;
  key_.maxPixels = std::max(1, ToPixels(fontSize, ppu));
  key_.minPixels = bestFit ? std::max(1, ToPixels(minFontSize, ppu)) : 0;
  key_.boxWidth = wrap || bestFit ? box.x : 0;
  key_.boxHeight = bestFit ? box.y : 0;
  key_.outlinePixels = std::max(0, ToPixels(outlineWidth, ppu));
  key_.lineSpacing = lineSpacing;
  key_.bold = bold;
  key_.wrap = wrap;
  key_.bestFit = bestFit;
  hasLayout_ = true;
  // Stored only on a rebuild: it is the density layout_ was made at, which the conversions back to
  // canvas units need.
  layoutPixelsPerUnit_ = ppu;

  FontLibrary& fonts = FontLibrary::Shared();
  // A wrap width of 0 means no wrapping, so a wrapping label in an empty rectangle asks for 1
  // pixel instead.
  TextLayoutRequest req{text, key_.maxPixels, bold, wrap ? std::max(1, box.x) : 0, lineSpacing};
  if (bestFit)
    FitText(fonts, req, box, key_.minPixels, key_.maxPixels, layout_);
  else
    LayoutText(fonts, req, layout_);

  // Kept index for index with layout_.lines, since Populate pairs line i with lineKeys_[i]. The
  // pixel size comes from the layout, not from key_, because best fit may have chosen a smaller
  // one.
  lineKeys_.clear();
  for (const TextLine& line : layout_.lines)
    lineKeys_.push_back(TextLineKey{line.text, layout_.pixelSize, key_.outlinePixels, bold});
  return layout_;
}

const TextLayout& Label::layout() {
  RectTransform& rt = rectTransform();
  rt.EnsureLayout();
  return LayoutAt(rt.pixelsPerUnit());
}

float Label::resolvedFontSize() {
  // layout() has to run before layoutPixelsPerUnit_ is read, as it may change it. A chosen size of
  // 30 pixels at 1.5 pixels per unit gives 20 units.
  const TextLayout& l = layout();
  return static_cast<float>(l.pixelSize) / layoutPixelsPerUnit_;
}

glm::vec2 Label::textSize() {
  const TextLayout& l = layout();
  return glm::vec2(static_cast<float>(l.width), static_cast<float>(l.height)) / layoutPixelsPerUnit_;
}

float Label::preferredWidth() {
  const float ppu = rectTransform().pixelsPerUnit();
  // A separate layout leaves the cached one alone; the wrap width of 0 keeps long text from being
  // broken at the rectangle's edge.
  TextLayout single;
  LayoutText(FontLibrary::Shared(), TextLayoutRequest{text, std::max(1, ToPixels(fontSize, ppu)), bold, 0, lineSpacing},
             single);
  return static_cast<float>(single.width) / (ppu > 0.f ? ppu : 1.f);
}

UIRect Label::textRect() {
  const TextLayout& l = layout();
  const UIRect r = rectTransform().cachedRect();
  if (text.empty() || l.lines.empty()) return {r.center().x, r.center().y, 0.f, 0.f};
  const float inv = 1.f / layoutPixelsPerUnit_;
  const float outline = static_cast<float>(key_.outlinePixels) * inv;
  const float w = static_cast<float>(l.width) * inv;
  const float h = static_cast<float>(l.height) * inv;
  float x = r.x;
  if (Column(alignment) == 1) x = r.x + (r.width - w) * 0.5f;
  if (Column(alignment) == 2) x = r.x + r.width - w;
  float top = r.y + r.height;
  // y grows upwards, so the block hangs down from `top`: in a rectangle from 0 to 100, a block 40
  // high gets top 50 + 20 = 70 and ends at 30.
  if (Row(alignment) == 1) top = r.y + r.height * 0.5f + h * 0.5f;
  if (Row(alignment) == 2) top = r.y + h;
  return {x - outline, top - h - outline, w + 2.f * outline, h + 2.f * outline};
}

bool Label::TextFits() {
  const TextLayout& l = layout();
  if (text.empty()) return true;
  const UIRect r = rectTransform().cachedRect();
  // A pixel of rounding either way is not a cut.
  const float slack = 1.f;
  // Compared in pixels, the unit of the layout; the outline is not counted.
  return !l.brokeWord && static_cast<float>(l.width) <= r.width * layoutPixelsPerUnit_ + slack &&
         static_cast<float>(l.height) <= r.height * layoutPixelsPerUnit_ + slack;
}

void Label::Populate(UIMesh& mesh, const UIDrawItem& item) {
  if (text.empty()) return;
  const TextLayout& l = LayoutAt(item.pixelsPerUnit);
  if (l.lines.empty()) return;
  const float inv = 1.f / layoutPixelsPerUnit_;
  const UIRect r = item.rect->cachedRect();
  const float blockHeight = static_cast<float>(l.height) * inv;
  const float outline = static_cast<float>(key_.outlinePixels) * inv;
  const float lineHeight = static_cast<float>(l.fontHeight) * inv;
  float top = r.y + r.height;
  if (Row(alignment) == 1) top = r.y + r.height * 0.5f + blockHeight * 0.5f;
  if (Row(alignment) == 2) top = r.y + blockHeight;

  UIQuad q;
  q.mode = SampleMode::Text;
  q.color = DrawColor(item);
  q.color2 = outlineColor;
  // The outline fades with the item and the tint's alpha but keeps its own rgb, so tinting
  // recolours the glyphs alone.
  q.color2.a *= item.alpha * tint().a;
  for (std::size_t i = 0; i < l.lines.size(); ++i) {
    const TextLine& line = l.lines[i];
    // An empty line adds no quad yet still takes up its step, because lineTop is computed from the
    // index.
    if (line.text.empty()) continue;
    const float w = static_cast<float>(line.width) * inv;
    float x = r.x;
    if (Column(alignment) == 1) x = r.x + (r.width - w) * 0.5f;
    if (Column(alignment) == 2) x = r.x + r.width - w;
    const float lineTop = top - static_cast<float>(i) * static_cast<float>(l.lineStep) * inv;
    // Grown by the outline on every side, so that the glyphs themselves stay aligned with the
    // rectangle.
    q.local = UIRect{x - outline, lineTop - lineHeight - outline, w + 2.f * outline, lineHeight + 2.f * outline};
    // Points into lineKeys_, so the pointer holds only until the next relayout clears that vector.
    q.texture = UIQuadTexture{UIQuadTexture::Kind::Text, nullptr, &lineKeys_[i]};
    mesh.Add(item.toClip, q);
  }
}

}  // namespace plat
