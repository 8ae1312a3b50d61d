#pragma once
// Component: a behaviour attached to a Node. The engine calls the lifecycle
// hooks in this order: Awake (when created on an active node, or when the node
// is first activated), OnEnable, Start (before the first Update or FixedUpdate),
// then Update / LateUpdate every frame and FixedUpdate every physics step,
// OnDisable when the node leaves the active hierarchy or the component is
// disabled, OnDestroy once, just before the component is freed.
#include <cstddef>
#include <cstdint>

#include "platform/core/routine.h"

namespace plat {

class Node;
class Scene;
class Collider;   // defined by the physics layer
struct Collision;  // defined by the physics layer

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& node() const { return *node_; }
  Node* GetNode() const { return node_; }
  Scene& scene() const;

  // The component's own switch; it runs only when enabled and its node is active in the hierarchy.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Components with a lower start order get Start (and Awake ordering among
  // pending starts) before others created in the same frame; 0 by default.
  virtual int StartOrder() const { return 0; }

  // Routines run on this component and stop when it is destroyed or its node deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  friend class Node;
  friend class Scene;
  friend class PhysicsDispatch;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  // Contact callbacks, delivered by the physics layer after each step.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

 private:
  Node* node_ = nullptr;
  std::uint64_t creationIndex_ = 0;
  std::size_t sceneSlot_ = 0;  // position in the scene's component list, kept up to date by the scene
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
};

}  // namespace plat
