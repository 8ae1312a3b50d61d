#pragma once
// SkinnedMeshRenderer: wears a SkinMesh on a rig. Its pieces are drawn by
// child nodes of this one (so hiding this node hides the whole look), placed
// after every frame's animation at their bones. Several renderers can share
// one rig, each with its own look, the way separate skins of one character do.
#include <vector>

#include "demo/humanoid/skin_mesh.h"
#include "platform/core/component.h"

namespace plat {
class MeshRenderer;
class Node;
}  // namespace plat

namespace Quenvo {

class SkinnedMeshRenderer : public plat::Component {
 public:
  std::vector<plat::Node*> bones;  // set in the scene, before a look is worn

  const SkinMeshPtr& sharedMesh() const { return sharedMesh_; }
  // Wears another look; pieces are made only when it has more than any look before.
  void SetSharedMesh(SkinMeshPtr mesh);
  // The material of the look's first piece, or null.
  plat::MaterialPtr sharedMaterial() const;
  // Places the pieces at their bones now (LateUpdate does it every frame).
  void Pose();

 protected:
  void LateUpdate() override { Pose(); }

 private:
  SkinMeshPtr sharedMesh_;
  std::vector<plat::MeshRenderer*> pieces_;
};

}  // namespace Quenvo
