#pragma once
// Templates: named factories that build a node subtree. Instantiate calls the
// factory under a parent; level templates read from JSON register themselves here too.
#include <functional>
#include <map>
#include <string>

namespace plat {

class Node;
class Scene;

using TemplateFactory = std::function<Node&(Scene& scene, Node* parent)>;

class TemplateRegistry {
 public:
  void Register(const std::string& name, TemplateFactory factory) { factories_[name] = std::move(factory); }
  bool Has(const std::string& name) const { return factories_.count(name) != 0; }
  // Returns nullptr when no template has that name.
  Node* Instantiate(const std::string& name, Scene& scene, Node* parent = nullptr) const;
  void Clear() { factories_.clear(); }

 private:
  std::map<std::string, TemplateFactory> factories_;
};

// A reference to a template held by a designer field: a name plus the registry it lives in.
struct TemplateRef {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
};

// Builds the template under `parent` in the current engine's scene.
Node* Instantiate(const TemplateRef& ref, Node* parent = nullptr);

}  // namespace plat
