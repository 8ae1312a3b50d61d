#pragma once
// UIMesh: the frame's interface geometry, built on the CPU without GL. Every
// graphic adds quads; each vertex carries its clip position and the shape's
// parameters, so the whole interface is one vertex buffer and the renderer
// issues one draw per run of quads that share a texture.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/gui/ui_rect.h"

namespace plat {

class UITexture;
struct TextLineKey;

// The shape codes the fragment shader understands; 0 is the plain quad.
enum class ShapeCode : int { Quad = 0, Rectangle, RoundedRectangle, Circle, Ring, Heart, Coin, Star, HandPointer };
// How a quad's fill is clipped; 0 draws it whole.
enum class FillCode : int { None = 0, HorizontalLeft, HorizontalRight, VerticalBottom, VerticalTop, RadialClockwise, RadialCounterClockwise };
// How a quad's texture is read: a picture (premultiplied RGBA) or a text line (fill and outline coverage).
enum class SampleMode : int { Picture = 0, Text = 1 };

struct UIVertex {
  glm::vec4 position;  // clip space
  glm::vec2 local;     // local units from the quad's centre, where the shape is evaluated
  glm::vec2 uv;        // texture coordinates, t = 0 at the texture's top row
  glm::vec4 color;     // straight alpha
  glm::vec4 color2;    // outline colour, straight alpha
  glm::vec4 shape;     // shape code, shape parameter, outline width, sample mode
  glm::vec4 extent;    // half width, half height, fill amount, fill code
};

struct UIQuadTexture {
  enum class Kind : std::uint8_t { White, Picture, Text };
  Kind kind = Kind::White;
  const UITexture* picture = nullptr;
  const TextLineKey* text = nullptr;

  bool SameAs(const UIQuadTexture& o) const {
    if (kind != o.kind) return false;
    if (kind == Kind::Picture) return picture == o.picture;
    if (kind == Kind::Text) return text == o.text;
    return true;
  }
};

// One quad as a graphic describes it, in the graphic's local units.
struct UIQuad {
  UIRect local;
  UIRect uv{0.f, 0.f, 1.f, 1.f};  // origin at the texture's lower-left corner
  glm::vec4 color{1.f};
  glm::vec4 color2{0.f};
  ShapeCode shape = ShapeCode::Quad;
  float shapeParam = 0.f;
  float outlineWidth = 0.f;
  SampleMode mode = SampleMode::Picture;
  float fillAmount = 1.f;
  FillCode fill = FillCode::None;
  UIQuadTexture texture;
};

struct UIDrawBatch {
  UIQuadTexture texture;
  std::uint32_t firstQuad = 0;
  std::uint32_t quadCount = 0;
};

class UIMesh {
 public:
  // Keeps the capacity, so a warm frame allocates nothing.
  void Clear();
  void Add(const glm::mat4& toClip, const UIQuad& quad);

  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<UIDrawBatch>& batches() const { return batches_; }
  std::size_t quadCount() const { return vertices_.size() / 4; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<UIDrawBatch> batches_;
};

}  // namespace plat
