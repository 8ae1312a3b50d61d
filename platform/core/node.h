#pragma once
// Node: a scene object with a name, tag, layer, active flag, a transform and
// ordered children and components. Nodes are owned by their Scene; a node's
// children are destroyed with it.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"

namespace plat {

class Scene;
class Node;

// Told when the world placement of the node it watches may have changed: its
// own transform or an ancestor's was set, or it was reparented. A watcher
// stops watching before it or the node goes (a component does so when it is
// disabled, which always comes first).
class TransformWatcher {
 public:
  virtual void OnTransformChanged() = 0;

 protected:
  ~TransformWatcher() = default;

 private:
  friend class Node;
  Node* watched_ = nullptr;
  TransformWatcher* nextWatcher_ = nullptr;
};

class Node {
 public:
  Node(Scene& scene, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Identity.
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  Scene& scene() const { return *scene_; }

  // Activity: activeSelf is the node's own flag, activeInHierarchy includes its parents.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }
  // A weak token that expires when the node is freed; tweens and handles hold it.
  std::weak_ptr<void> LifeToken() const { return lifeToken_; }

  // Hierarchy.
  Node* parent() const { return parent_; }
  const std::vector<Node*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Node* GetChild(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // Reparents; keeps the world placement when worldPositionStays is true.
  void SetParent(Node* parent, bool worldPositionStays = true);
  // Direct child by name, or a path "a/b/c".
  Node* Find(const std::string& path) const;
  // Depth-first search of the subtree (this node excluded) for a name.
  Node* FindDeep(const std::string& name) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  bool IsChildOf(const Node* ancestor) const;
  // The scene's structure version at the last change of shape in this node's
  // subtree (a node under it made, moved, reordered or destroyed, a component
  // added or removed here or below): caches of one subtree compare it.
  std::uint64_t shapeVersion() const { return shapeVersion_; }
  // The same for changes to this node itself only: made, given another parent
  // or place among its siblings, a component added or removed.
  std::uint64_t ownShapeVersion() const { return ownShapeVersion_; }

  // Transform, local.
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;

  // Transform, world.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 eulerAngles() const;
  const glm::mat4& localToWorld() const;
  const glm::mat4& worldToLocal() const;
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1.f)); }
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const { return glm::vec3(worldToLocal() * glm::vec4(p, 1.f)); }
  glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
  void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
  // Bumped every time the world placement of this node may have changed.
  std::uint64_t transformVersion() const { return transformVersion_; }
  // The watcher hears of every such change until Unwatch; a watcher watches one node at a time.
  void Watch(TransformWatcher& watcher);
  void Unwatch(TransformWatcher& watcher);

  // Components.
  template <typename T, typename... A>
  T& AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    Attach(std::move(c), Component::FrameHooksOf<T>(), Component::ContactHooksOf<T>());
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = As<T>(c.get())) out.push_back(t);
  }
  // Searches this node, then its subtree depth-first; inactive nodes only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;
  // A component of exactly the type asked for is told by its type's identity
  // alone; the cast's walk of the class tree is left for the rest.
  template <typename T>
  static T* As(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
      return c;
    } else {
      if (&typeid(*c) == &typeid(T)) return static_cast<T*>(c);
      return dynamic_cast<T*>(c);
    }
  }
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (auto* ch : children_) ch->CollectInChildren(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c, std::uint8_t frameHooks, std::uint8_t contactHooks);
  void UpdateActiveInHierarchy();
  void MarkTransformDirty();
  // Moves the scene's structure version and stamps it on this node (own and
  // subtree) and on its ancestors (subtree).
  void TouchShape();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool pendingDestroy_ = false;  // on the scene's destroy queue
  std::uint32_t timedDestroys_ = 0;  // entries naming it on the scene's timed-destroy list
  std::uint32_t activityVersion_ = 0;  // bumped on every change of activeInHierarchy_
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<int> lifeToken_;
  std::size_t storageSlot_ = 0;  // position in the scene's node storage
  std::uint64_t shapeVersion_ = 0;
  std::uint64_t ownShapeVersion_ = 0;

  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  // The world placement, worked out when asked and kept until this node or an
  // ancestor moves: reading a deep node's rotation or placing it by world
  // coordinates then costs no walk up the parents and no matrix inversion.
  mutable glm::mat4 world_{1.f};
  mutable glm::mat4 worldInverse_{1.f};
  mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable glm::vec3 worldScale_{1.f};
  mutable bool worldDirty_ = true;
  mutable bool inverseDirty_ = true;
  mutable bool rotationDirty_ = true;
  mutable bool scaleDirty_ = true;
  mutable std::uint64_t transformVersion_ = 1;
  TransformWatcher* watchers_ = nullptr;
};

}  // namespace plat
