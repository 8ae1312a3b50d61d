#pragma once
// MeshRenderer: draws a mesh with a material at its node's placement. Without a
// renderer (headless) it is plain data and costs nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace plat {

class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  MaterialPtr material;
  // Drawn after `material`, each one more pass of the same mesh (an outline while highlighted).
  std::vector<MaterialPtr> extraMaterials;
  // A soft blob shadow on the shadow plane under the object, when it stands
  // over the plane: not flat, its middle above it (ground, walls and terrain
  // sunk into the plane cast none).
  bool castShadow = true;
  bool visible = true;     // independent of the component's enabled flag

  // The whole list, `material` first.
  std::vector<MaterialPtr> materials() const;
  void SetMaterials(const std::vector<MaterialPtr>& list);

  // The renderer's bookkeeping for this component (0: none yet).
  std::uint32_t renderSlot = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderList;
  std::size_t listIndex_ = 0;
};

}  // namespace plat
