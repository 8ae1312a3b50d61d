/*
 * Keeps a light on its scene's RenderList while it is enabled, and takes its direction from the
 * node on each call.
 */
#include "platform/render/light.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/render_list.h"

namespace plat {

glm::vec3 Light::direction() const { return node().forward(); }

void Light::OnEnable() { scene().System<RenderList>().Add(this); }
void Light::OnDisable() {
  if (auto* list = scene().FindSystem<RenderList>()) list->Remove(this);
}

}  // namespace plat
