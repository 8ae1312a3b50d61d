#include "app/content/unit_looks.h"

#include <algorithm>

#include "app/content/mesh_kit.h"

namespace {

const glm::vec4 kEyeWhite{0.98f, 0.98f, 0.96f, 1.f};
const glm::vec4 kPupil{0.08f, 0.08f, 0.12f, 1.f};
const glm::vec4 kSteel{0.72f, 0.76f, 0.82f, 1.f};
const glm::vec4 kDarkSteel{0.42f, 0.45f, 0.52f, 1.f};
const glm::vec4 kGold{1.f, 0.78f, 0.2f, 1.f};
const glm::vec4 kCream{1.f, 0.95f, 0.82f, 1.f};
const glm::vec4 kRuby{0.95f, 0.15f, 0.35f, 1.f};

const std::shared_ptr<plat::Mesh>& BodyShape(const std::string& primitive) {
  if (primitive == "Box") return PartMeshes::RoundedBox();
  if (primitive == "Sphere") return PartMeshes::Sphere();
  if (primitive == "Cylinder") return PartMeshes::Cylinder();
  if (primitive == "Cone") return PartMeshes::Cone();
  if (primitive == "Torus") return PartMeshes::Torus();
  return PartMeshes::Capsule();
}

// Capsules are 2 high in their own space; everything else 1.
glm::vec3 ShapeScale(const std::string& primitive, glm::vec3 size) {
  return primitive == "Capsule" ? glm::vec3(size.x, size.y * 0.5f, size.z) : size;
}

glm::vec4 Shade(glm::vec4 c, float k) { return {std::min(1.f, c.r * k), std::min(1.f, c.g * k), std::min(1.f, c.b * k), c.a}; }

// The body's extent: half width, height and half length.
struct Frame {
  float w, h, l;
  glm::vec3 At(float x, float y, float z) const { return {x * w, y * h, z * l}; }
};

void Eyes(MeshKit& kit, const Frame& f, float height, float spread) {
  const float s = 0.34f * std::min(f.w, f.l);
  for (float side : {-1.f, 1.f}) {
    kit.Add(PartMeshes::SmallSphere(), {f.At(side * spread, height, 0.78f), glm::vec3(s)}, kEyeWhite);
    kit.Add(PartMeshes::SmallSphere(), {f.At(side * spread, height + 0.02f, 0.78f) + glm::vec3(0.f, 0.f, s * 0.35f), glm::vec3(s * 0.5f)},
            kPupil);
  }
}

// The drill mole: a drill for a nose, round ears and a striped back.
void Mole(MeshKit& kit, const Frame& f, glm::vec4 body) {
  kit.Add(PartMeshes::Cone(), {f.At(0.f, 0.42f, 1.05f), {0.55f * f.w, 0.7f * f.l, 0.55f * f.w}, {90.f, 0.f, 0.f}}, kSteel);
  kit.Add(PartMeshes::Ring(), {f.At(0.f, 0.42f, 0.86f), glm::vec3(1.1f * f.w), {90.f, 0.f, 0.f}}, kDarkSteel);
  for (float side : {-1.f, 1.f})
    kit.Add(PartMeshes::SmallSphere(), {f.At(side * 0.55f, 0.95f, 0.1f), {0.42f * f.w, 0.42f * f.w, 0.24f * f.w}}, Shade(body, 0.7f));
  for (int i = 0; i < 2; ++i)
    kit.Add(PartMeshes::Sphere(), {f.At(0.f, 0.55f, -0.35f - 0.28f * static_cast<float>(i)), {1.02f * f.w * (1.f - 0.2f * static_cast<float>(i)), 0.9f * f.h, 0.22f * f.l}},
            Shade(body, 0.7f));
  Eyes(kit, f, 0.68f, 0.32f);
}

// The shovel beetle: a blade in front, a horn, and a shell split down the back.
void Beetle(MeshKit& kit, const Frame& f, glm::vec4 body) {
  kit.Add(PartMeshes::RoundedBox(), {f.At(0.f, 0.18f, 1.05f), {1.7f * f.w, 0.22f * f.h, 0.45f * f.l}, {-20.f, 0.f, 0.f}}, kSteel);
  for (float side : {-1.f, 1.f})
    kit.Add(PartMeshes::Sphere(), {f.At(side * 0.5f, 0.62f, -0.12f), {1.05f * f.w, 0.8f * f.h, 1.85f * f.l}}, Shade(body, 1.15f));
  kit.Add(PartMeshes::Box(), {f.At(0.f, 0.98f, -0.15f), {0.08f * f.w, 0.1f * f.h, 1.5f * f.l}}, Shade(body, 0.45f));
  kit.Add(PartMeshes::Cone(), {f.At(0.f, 1.02f, 0.72f), {0.32f * f.w, 0.7f * f.h, 0.32f * f.w}, {35.f, 0.f, 0.f}}, Shade(body, 0.6f));
  Eyes(kit, f, 0.62f, 0.36f);
}

// The pincer crab: two claws and eyes on stalks.
void Crab(MeshKit& kit, const Frame& f, glm::vec4 body) {
  for (float side : {-1.f, 1.f}) {
    kit.Add(PartMeshes::SmallSphere(), {f.At(side * 0.92f, 0.42f, 0.7f), glm::vec3(0.5f * f.w)}, Shade(body, 0.85f));
    kit.Add(PartMeshes::Cone(), {f.At(side * 1.02f, 0.46f, 1.05f), {0.22f * f.w, 0.5f * f.l, 0.22f * f.w}, {90.f, 0.f, side * 12.f}},
            Shade(body, 0.65f));
    kit.Add(PartMeshes::Cone(), {f.At(side * 0.8f, 0.46f, 1.02f), {0.18f * f.w, 0.42f * f.l, 0.18f * f.w}, {90.f, 0.f, -side * 12.f}},
            Shade(body, 0.65f));
    kit.Add(PartMeshes::Cylinder(), {f.At(side * 0.3f, 1.05f, 0.45f), {0.1f * f.w, 0.35f * f.h, 0.1f * f.w}}, Shade(body, 0.7f));
  }
  Eyes(kit, f, 1.25f, 0.3f);
}

// What a unit gains at each level, worn where the camera behind the board sees it.
// The first merge must show at a glance: a "Lv 2" wears a cream saddle with a
// gold stud on its back, which a "Lv 1" never has.
void Ornaments(MeshKit& kit, const Frame& f, int level, glm::vec4 body) {
  if (level >= 1) {  // a band round the middle, and a bright saddle on the back the camera looks down on
    kit.Add(PartMeshes::Ring(), {f.At(0.f, 0.42f, 0.f), {2.02f * f.w, 2.f * f.h, 2.02f * f.l}}, kCream);
    kit.Add(PartMeshes::Sphere(), {f.At(0.f, 0.98f, -0.38f), {1.25f * f.w, 0.2f * f.h, 0.85f * f.l}}, kCream);
    kit.Add(PartMeshes::SmallSphere(), {f.At(0.f, 1.08f, -0.38f), glm::vec3(0.38f * f.w)}, kGold);
  }
  if (level >= 2)  // a helmet
    kit.Add(PartMeshes::Sphere(), {f.At(0.f, 0.9f, 0.05f), {1.15f * f.w, 0.45f * f.h, 1.1f * f.l}}, kSteel);
  if (level >= 3)  // spikes down the back
    for (int i = 0; i < 3; ++i) {
      const float k = static_cast<float>(i);
      kit.Add(PartMeshes::Cone(), {f.At(0.f, 1.02f - 0.16f * k, -0.3f - 0.3f * k), {0.3f * f.w, 0.55f * f.h, 0.3f * f.w}, {-30.f - 12.f * k, 0.f, 0.f}},
              kDarkSteel);
    }
  if (level >= 4)  // a pack of charges on the back
    for (float side : {-1.f, 1.f}) {
      kit.Add(PartMeshes::Cylinder(), {f.At(side * 0.42f, 0.62f, -1.0f), {0.48f * f.w, 0.75f * f.h, 0.48f * f.w}}, Shade(body, 0.55f));
      kit.Add(PartMeshes::SmallSphere(), {f.At(side * 0.42f, 1.0f, -1.0f), {0.48f * f.w, 0.2f * f.h, 0.48f * f.w}}, kGold);
    }
  if (level >= 5) {  // a crown
    kit.Add(PartMeshes::Ring(), {f.At(0.f, 1.3f, 0.05f), {1.2f * f.w, 2.f * f.h, 1.2f * f.w}}, kGold);
    for (int i = 0; i < 5; ++i) {
      const float a = glm::radians(72.f * static_cast<float>(i));
      kit.Add(PartMeshes::Cone(), {f.At(0.58f * std::sin(a), 1.45f, 0.05f + 0.58f * std::cos(a) * f.w / f.l), {0.22f * f.w, 0.36f * f.h, 0.22f * f.w}},
              kGold);
    }
  }
  if (level >= 6) {  // the jewel, and a champion's golden cape
    kit.Add(PartMeshes::LowSphere(), {f.At(0.f, 1.62f, 0.05f), glm::vec3(0.45f * f.w), {0.f, 30.f, 0.f}}, kRuby);
    kit.Add(PartMeshes::RoundedBox(), {f.At(0.f, 0.55f, -1.2f), {1.5f * f.w, 0.9f * f.h, 0.12f * f.l}, {-15.f, 0.f, 0.f}}, kGold);
  }
}

}  // namespace

std::shared_ptr<plat::Mesh> UnitLooks::Figure(EnumUnitType type, int level, const UnitModelLook& look) {
  MeshKit kit;
  const glm::vec3 size = look.scale;
  const Frame f{size.x * 0.5f, size.y, size.z * 0.5f};
  kit.Add(BodyShape(look.primitive), {{0.f, size.y * 0.5f, 0.f}, ShapeScale(look.primitive, size)}, look.color);
  switch (type) {
    case EnumUnitType::DiagLeft: Mole(kit, f, look.color); break;
    case EnumUnitType::Straight: Beetle(kit, f, look.color); break;
    case EnumUnitType::DiagRight: Crab(kit, f, look.color); break;
  }
  Ornaments(kit, f, OrnamentCount(level), look.color);
  return kit.Finish();
}
