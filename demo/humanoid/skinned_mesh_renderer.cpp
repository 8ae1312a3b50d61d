/*
 * Draws a shared look by keeping a pool of child nodes, one for each part, that SetSharedMesh
 * fills and Pose then moves to the bones. The pool grows to the largest look worn so far and is
 * not shrunk. Scale is set once per look, while position and rotation are worked out again at each
 * Pose.
 */
#include "demo/humanoid/skinned_mesh_renderer.h"

#include <algorithm>
#include <string>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace Quenvo {

void SkinnedMeshRenderer::SetSharedMesh(SkinMeshPtr mesh) {
  sharedMesh_ = std::move(mesh);
  const std::size_t wanted = sharedMesh_ ? sharedMesh_->parts.size() : 0;
  while (pieces_.size() < wanted) {
    plat::Node& n = node().scene().CreateNode(node().name() + "Piece" + std::to_string(pieces_.size()), &node());
    pieces_.push_back(&n.AddComponent<plat::MeshRenderer>());
  }
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    plat::MeshRenderer& r = *pieces_[i];
    // Going from a look of 12 parts to one of 9 hides pieces 9 to 11 and keeps them for a later,
    // larger look.
    if (i >= wanted) {
      r.visible = false;
      continue;
    }
    const SkinPart& part = sharedMesh_->parts[i];
    r.mesh = part.mesh;
    r.material = part.material;
    r.castShadow = part.castShadow;
    r.visible = true;
    r.node().SetLocalScale(part.scale);
  }
  Pose();
}

plat::MaterialPtr SkinnedMeshRenderer::sharedMaterial() const {
  if (!sharedMesh_ || sharedMesh_->parts.empty()) return nullptr;
  return sharedMesh_->parts.front().material;
}

void SkinnedMeshRenderer::Pose() {
  if (!sharedMesh_) return;
  const std::size_t count = std::min(pieces_.size(), sharedMesh_->parts.size());
  for (std::size_t i = 0; i < count; ++i) {
    const SkinPart& part = sharedMesh_->parts[i];
    // A part whose bone index is out of range, or whose bone is null, is passed over and stays
    // where it was.
    if (part.bone < 0 || static_cast<std::size_t>(part.bone) >= bones.size() || !bones[part.bone]) continue;
    const plat::Node& bone = *bones[part.bone];
    plat::Node& piece = pieces_[i]->node();
    piece.SetPosition(bone.TransformPoint(part.position));
    piece.SetRotation(bone.rotation() * part.rotation);
  }
}

}  // namespace Quenvo
