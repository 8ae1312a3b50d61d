/*
 * Runs the factory stored under a name; the free function takes registry and scene from the
 * current engine and passes a null result on.
 */
#include "platform/core/templates.h"

#include "platform/core/engine.h"

namespace plat {

Node* TemplateRegistry::Instantiate(const std::string& name, Scene& scene, Node* parent) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  return &it->second(scene, parent);
}

Node* Instantiate(const TemplateRef& ref, Node* parent) {
  Engine& e = Engine::Current();
  return e.templates().Instantiate(ref.name, e.scene(), parent);
}

}  // namespace plat
