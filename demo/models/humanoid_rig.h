#pragma once
// The demo humanoid's rig: a small armature (hips, chest, head, two arms, two
// legs) under a model node, with an animator that walks while "isWalking" is
// set and breathes otherwise. Every look of the humanoid hangs on these bones,
// so one rig and one set of clips serve every skin. The model's origin is at
// its feet, facing +Z, about 1.9 units tall.
#include <vector>

namespace plat {
class Animator;
class Node;
class Scene;
}  // namespace plat

namespace Quenvo {

enum HumanoidBone : int { Hips = 0, Chest, Head, ArmL, ArmR, LegL, LegR, kHumanoidBoneCount };

struct HumanoidRig {
  plat::Node* model = nullptr;  // carries the animator
  std::vector<plat::Node*> bones;  // by HumanoidBone
  plat::Animator* animator = nullptr;
};

// Builds the armature and the animator under `model`.
HumanoidRig BuildHumanoidRig(plat::Scene& scene, plat::Node& model);

}  // namespace Quenvo
