#pragma once
// MeshRenderer: draws a mesh with a material at its node's placement. Without a
// renderer (headless) it is plain data and costs nothing.
//
// Its drawable fields tell it when they are written, and while a GPU renderer
// tracks the scene's render list it also hears when its node moves and when
// its mesh changes; any of these puts it on the list's changed renderers, so
// a frame looks only at what changed.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer_field.h"

namespace plat {

class RenderList;

class MeshRenderer : public Component, private RendererFieldOwner, private TransformWatcher, private MeshWatcher {
 public:
  RendererField<std::shared_ptr<Mesh>> mesh{this};
  RendererField<MaterialPtr> material{this};
  // Drawn after `material`, each one more pass of the same mesh (an outline while highlighted).
  RendererField<std::vector<MaterialPtr>> extraMaterials{this};
  // A soft blob shadow on the shadow plane under the object, when it stands
  // over the plane: not flat, its middle above it (ground, walls and terrain
  // sunk into the plane cast none).
  RendererField<bool> castShadow{this, true};
  RendererField<bool> visible{this, true};  // independent of the component's enabled flag

  MeshRenderer() = default;
  ~MeshRenderer() override;
  MeshRenderer(const MeshRenderer&) = delete;
  MeshRenderer& operator=(const MeshRenderer&) = delete;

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
  void FieldChanging() override;
  void FieldChanged() override;
  void OnTransformChanged() override;
  void OnMeshChanged() override;
  // Hears of its node and mesh (the list is tracked), or stops.
  void StartWatching();
  void StopWatching();
  void Changed();

  RenderList* list_ = nullptr;  // the list it is on while enabled
  std::size_t listIndex_ = 0;
  std::size_t changedIndex_ = 0;
  bool queued_ = false;    // on the list's changed renderers
  bool watching_ = false;  // watches its node and mesh
};

}  // namespace plat
