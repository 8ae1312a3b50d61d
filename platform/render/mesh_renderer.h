#pragma once
// MeshRenderer: draws a mesh with a material at its node's placement. Without a
// renderer (headless) it is plain data and costs nothing.
#include <memory>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace plat {

class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  MaterialPtr material;
  bool castShadow = true;  // a soft blob shadow under the object
  bool visible = true;     // independent of the component's enabled flag
};

}  // namespace plat
