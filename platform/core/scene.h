#pragma once
// Scene: owns every node, runs the lifecycle of their components, holds the
// scene's systems (the physics world, for one), defers destroys to the end of
// the frame, and keeps marked nodes across scene loads.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/node.h"

namespace plat {

class Engine;

// A per-scene service (physics world, render list...). Systems are created on
// demand, live as long as the scene and hear about nodes and fixed steps.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // After every component's FixedUpdate: step and dispatch contacts.
  virtual void FixedStep(float /*dt*/) {}
  // A node entered or left the active hierarchy.
  virtual void OnNodeActiveChanged(Node& /*node*/, bool /*active*/) {}
  // Called before a node is freed.
  virtual void OnNodeDestroyed(Node& /*node*/) {}
};

using SceneBuilder = std::function<void(Scene&)>;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }

  // Nodes.
  Node& CreateNode(const std::string& name, Node* parent = nullptr);
  const std::vector<Node*>& roots() const { return roots_; }
  Node* FindNode(const std::string& name) const;  // first match, depth-first over the roots
  std::vector<Node*> FindNodesWithTag(const std::string& tag) const;

  // Destroys at the end of the frame (the node stays usable until then).
  void Destroy(Node* node);
  void Destroy(Component* component);
  void Destroy(Node* node, float delaySeconds);
  // Destroys now, running OnDisable/OnDestroy first.
  void DestroyImmediate(Node* node);
  void DestroyImmediate(Component* component);
  // The node (a root) survives the next scene loads.
  void DontDestroyOnLoad(Node* node);

  // Replaces every node that is not kept with what `builder` creates. Called
  // inside a frame, the swap happens at the end of that frame.
  void Load(SceneBuilder builder);

  // Systems.
  template <typename T>
  T& System() {
    auto it = systems_.find(std::type_index(typeid(T)));
    if (it != systems_.end()) return static_cast<T&>(*it->second);
    auto sys = std::make_unique<T>(*this);
    T& ref = *sys;
    systems_.emplace(std::type_index(typeid(T)), std::move(sys));
    systemOrder_.push_back(&ref);
    return ref;
  }
  template <typename T>
  T* FindSystem() const {
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Frame phases, called by the engine in its documented order.
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunSystemsFixedStep(float dt);
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroys();
  void AdvanceDelayedDestroys(float dt);

  // Every live component, in creation order.
  std::size_t componentCount() const;
  // Moves whenever the shape of the scene changes: a node made, reparented,
  // reordered among its siblings or destroyed, a component added or removed.
  // Walks that cache what they found (the interface's layout) compare it.
  std::uint64_t structureVersion() const { return structureVersion_; }
  // Tears everything down, kept nodes included.
  void Clear();

 private:
  friend class Node;
  friend class Component;
  void Register(Component* c);
  void OnAttached(Node& node, Component& c);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void NodeActiveChanged(Node& node, bool active);
  // Settles activeInHierarchy for `node` and its subtree, then runs the
  // callbacks: so an Awake or OnEnable sees the whole subtree as it now is.
  void PropagateActivity(Node& node);
  struct ActivityChange;
  void SettleActivity(Node& n, std::vector<ActivityChange>& changes);
  // Takes a component off the lists of those waiting for Start, if it is on them.
  void LeaveStartLists(Component& c);
  void FreeNode(Node* node);
  void ForgetSlot(Component& c);
  void CompactComponents();
  void FreeComponent(Component* c);
  void DestroyNow(Node* node);
  void RemoveRoot(Node* node);
  void AddRoot(Node* node);
  template <typename F>
  void ForEachLive(int hook, F&& f);

  Engine& engine_;
  std::vector<std::unique_ptr<Node>> nodes_;
  std::vector<Node*> roots_;
  std::vector<Component*> components_;  // creation order, nulls compacted at end of frame
  // The components with each frame hook (FixedUpdate, Update, LateUpdate), in
  // creation order, nulls compacted with the list above.
  std::vector<Component*> hooked_[3];
  // Beside each list, whether its component has said the hook would do nothing
  // (Component::SetHookResting): the walk passes it without touching it, and
  // it keeps its place for when it wakes.
  std::vector<std::uint8_t> resting_[3];
  void SetHookResting(Component& c, int hook, bool resting);
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_;  // the Starts being run; destroyed ones are nulled
  std::vector<Node*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::pair<Node*, float>> delayedDestroys_;
  std::vector<Node*> kept_;
  // Activity passes may nest (a callback activates another node); each depth
  // keeps its own list, and nodes destroyed during a pass are freed after it.
  struct ActivityChange {
    Node* node;
    std::uint32_t version;
  };
  std::deque<std::vector<ActivityChange>> activityLists_;
  std::size_t activityDepth_ = 0;
  std::vector<Node*> freeAfterActivity_;
  std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
  std::vector<SceneSystem*> systemOrder_;
  SceneBuilder pendingLoad_;
  std::uint64_t nextCreationIndex_ = 1;
  std::uint64_t structureVersion_ = 1;
  int iterating_ = 0;
  bool componentsDirty_ = false;
};

}  // namespace plat
