/*
 * Builds a skeleton of named nodes from a table of rest offsets and gives it an animator that
 * blends between an idle and a walking clip. The clips find their bones by path, so node names,
 * parents and paths have to agree. BuildHumanoidRig creates the bones first and binds the animator
 * last. The controller with its clips is shared by every rig, while nodes and animator belong to
 * one model.
 */
#include "demo/models/humanoid_rig.h"

#include <memory>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"

namespace Quenvo {
namespace {

struct BoneSpec {
  const char* name;
  int parent;  // -1: the armature
  glm::vec3 rest;
};

// Entries follow the order of HumanoidBone, and a parent must come before its children, since the
// build loop looks it up among the bones already made. Offsets are relative to the parent: the
// head rests at 0.9 + 0.12 + 0.52 = 1.54.
constexpr BoneSpec kBones[kHumanoidBoneCount] = {
    {"Hips", -1, {0.f, 0.9f, 0.f}},       {"Chest", Hips, {0.f, 0.12f, 0.f}}, {"Head", Chest, {0.f, 0.52f, 0.f}},
    {"ArmL", Chest, {-0.31f, 0.46f, 0.f}}, {"ArmR", Chest, {0.31f, 0.46f, 0.f}}, {"LegL", Hips, {-0.12f, -0.04f, 0.f}},
    {"LegR", Hips, {0.12f, -0.04f, 0.f}},
};

// Paths start below the model node, which carries the animator. Renaming or moving a bone in
// kBones means changing its path here and those of its descendants.
const char* const kPaths[kHumanoidBoneCount] = {
    "Armature/Hips",           "Armature/Hips/Chest",      "Armature/Hips/Chest/Head", "Armature/Hips/Chest/ArmL",
    "Armature/Hips/Chest/ArmR", "Armature/Hips/LegL",       "Armature/Hips/LegR",
};


glm::vec3 Swing(float degrees) { return {degrees, 0.f, 0.f}; }

plat::AnimationClipPtr WalkClip() {
  auto clip = std::make_shared<plat::AnimationClip>("Walk", true);
  const float t = 0.7f;  // one stride of both legs
  const glm::vec3 hips = kBones[Hips].rest;
  // The hips rise twice in a stride, at a quarter and three quarters, just when both legs pass
  // through zero swing. First and last keys are equal in each track, so the cycle repeats without
  // a jump.
  clip->Position(kPaths[Hips], {{0.f, hips}, {t * 0.25f, hips + glm::vec3(0.f, 0.05f, 0.f)}, {t * 0.5f, hips},
                                {t * 0.75f, hips + glm::vec3(0.f, 0.05f, 0.f)}, {t, hips}},
                 plat::Interpolation::Smooth);
  clip->EulerAngles(kPaths[LegL], {{0.f, Swing(32.f)}, {t * 0.5f, Swing(-32.f)}, {t, Swing(32.f)}}, plat::Interpolation::Smooth);
  clip->EulerAngles(kPaths[LegR], {{0.f, Swing(-32.f)}, {t * 0.5f, Swing(32.f)}, {t, Swing(-32.f)}}, plat::Interpolation::Smooth);
  // Each arm swings against the leg on its own side: at time 0 the left leg is at 32 degrees and
  // the left arm at -28.
  clip->EulerAngles(kPaths[ArmL], {{0.f, Swing(-28.f)}, {t * 0.5f, Swing(28.f)}, {t, Swing(-28.f)}}, plat::Interpolation::Smooth);
  clip->EulerAngles(kPaths[ArmR], {{0.f, Swing(28.f)}, {t * 0.5f, Swing(-28.f)}, {t, Swing(28.f)}}, plat::Interpolation::Smooth);
  clip->EulerAngles(kPaths[Chest], {{0.f, Swing(6.f)}, {t, Swing(6.f)}});
  return clip;
}

plat::AnimationClipPtr IdleClip() {
  auto clip = std::make_shared<plat::AnimationClip>("Idle", true);
  const glm::vec3 chest = kBones[Chest].rest;
  const float t = 2.f;
  clip->Position(kPaths[Chest], {{0.f, chest}, {t * 0.5f, chest + glm::vec3(0.f, 0.02f, 0.f)}, {t, chest}}, plat::Interpolation::Smooth);
  clip->EulerAngles(kPaths[ArmL], {{0.f, glm::vec3(0.f, 0.f, -4.f)}, {t * 0.5f, glm::vec3(0.f, 0.f, -8.f)}, {t, glm::vec3(0.f, 0.f, -4.f)}},
                    plat::Interpolation::Smooth);
  clip->EulerAngles(kPaths[ArmR], {{0.f, glm::vec3(0.f, 0.f, 4.f)}, {t * 0.5f, glm::vec3(0.f, 0.f, 8.f)}, {t, glm::vec3(0.f, 0.f, 4.f)}},
                    plat::Interpolation::Smooth);
  // These still keys give the legs and hips a value to return to when the walk, which moves them,
  // blends into idle.
  clip->EulerAngles(kPaths[LegL], {{0.f, glm::vec3(0.f)}, {t, glm::vec3(0.f)}});
  clip->EulerAngles(kPaths[LegR], {{0.f, glm::vec3(0.f)}, {t, glm::vec3(0.f)}});
  clip->Position(kPaths[Hips], {{0.f, kBones[Hips].rest}, {t, kBones[Hips].rest}});
  return clip;
}

plat::AnimatorControllerPtr HumanoidController() {
  // Made on the first call and then reused, so a change to this controller would reach every rig.
  static const plat::AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<plat::AnimatorController>();
    c->Parameter("isWalking", plat::AnimatorParameterType::Bool);
    c->Parameter("walkingSpeed", plat::AnimatorParameterType::Float);
    c->State("Idle", IdleClip()).State("Walk", WalkClip());
    // Both transitions test the same bool, one for true and one for false, so isWalking alone
    // decides the state.
    c->Transition({"Idle", "Walk", {{plat::ConditionMode::If, "isWalking", 0.f}}, false, 1.f, 0.15f});
    c->Transition({"Walk", "Idle", {{plat::ConditionMode::IfNot, "isWalking", 0.f}}, false, 1.f, 0.2f});
    return plat::AnimatorControllerPtr(c);
  }();
  return controller;
}

}  // namespace

HumanoidRig BuildHumanoidRig(plat::Scene& scene, plat::Node& model) {
  HumanoidRig rig;
  rig.model = &model;
  plat::Node& armature = scene.CreateNode("Armature", &model);
  rig.bones.resize(kHumanoidBoneCount);
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    plat::Node* parent = kBones[i].parent < 0 ? &armature : rig.bones[static_cast<std::size_t>(kBones[i].parent)];
    plat::Node& bone = scene.CreateNode(kBones[i].name, parent);
    bone.SetLocalPosition(kBones[i].rest);
    rig.bones[static_cast<std::size_t>(i)] = &bone;
  }
  rig.animator = &model.AddComponent<plat::Animator>();
  rig.animator->controller = HumanoidController();
  // Comes after the bones exist and the controller is set, so that the clips' paths can be matched
  // to nodes.
  rig.animator->Rebind();
  return rig;
}

}  // namespace Quenvo
