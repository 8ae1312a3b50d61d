#pragma once
// Surface response of a collider: how much of the approach speed comes back
// (bounciness) and how much sliding is resisted (friction). When two colliders
// touch, each value is combined from both materials by the combine mode with
// the higher priority: Maximum > Multiply > Minimum > Average.
namespace plat {

enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicMaterial {
  float bounciness = 0.f;
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
};

// The value used for a contact between two surfaces.
float CombineMaterialValues(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);

}  // namespace plat
