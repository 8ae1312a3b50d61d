#pragma once
// Component: a behaviour attached to a Node. The engine calls the lifecycle
// hooks in this order: Awake (when created on an active node, or when the node
// is first activated), OnEnable, Start (before the first Update or FixedUpdate),
// then Update / LateUpdate every frame and FixedUpdate every physics step,
// OnDisable when the node leaves the active hierarchy or the component is
// disabled, OnDestroy once, just before the component is freed.
#include <cstddef>
#include <cstdint>
#include <type_traits>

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

  // The per-frame hooks a component class overrides, so the frame walks only
  // the components that have the hook it calls.
  enum FrameHook : std::uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllFrameHooks = 7 };
  template <typename T>
  static constexpr std::uint8_t FrameHooksOf() {
    // A hook T inherits unchanged from Component names Component's own member;
    // any other answer (an override, or one this class cannot see) counts as a hook.
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; }) hooks |= kFixedUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; }) hooks |= kUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; }) hooks |= kLateUpdateHook;
    return hooks;
  }

  // The contact callbacks a component class overrides, so the physics layer
  // calls only the components that have the one it delivers (the others'
  // callbacks do nothing).
  enum ContactHook : std::uint8_t {
    kTriggerEnterHook = 1,
    kTriggerExitHook = 2,
    kCollisionEnterHook = 4,
    kAllContactHooks = 7
  };
  template <typename T>
  static constexpr std::uint8_t ContactHooksOf() {
    // As for the frame hooks: only a callback inherited unchanged from Component is none.
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>; })
      hooks |= kTriggerEnterHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>; })
      hooks |= kTriggerExitHook;
    if constexpr (!requires {
                    requires std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>;
                  })
      hooks |= kCollisionEnterHook;
    return hooks;
  }
  bool HasContactHook(ContactHook hook) const { return (contactHooks_ & hook) != 0; }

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

  // Says that the component's Update (kUpdateHook, or FixedUpdate, LateUpdate)
  // would do nothing until it wakes the hook again: the frame then passes it
  // without reading it, in its place among the others. Only for a state the
  // component itself leaves through its own calls, each of which wakes it.
  void SetHookResting(FrameHook hook, bool resting);

 public:
  // Contact callbacks, delivered by the physics layer after each step.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

 private:
  Node* node_ = nullptr;
  std::uint64_t creationIndex_ = 0;
  std::size_t sceneSlot_ = 0;  // position in the scene's component list, kept up to date by the scene
  std::size_t hookSlot_[3] = {0, 0, 0};  // positions in the scene's per-hook lists
  std::uint8_t frameHooks_ = kAllFrameHooks;
  std::uint8_t contactHooks_ = kAllContactHooks;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool waitingStart_ = false;   // in the scene's list of components waiting for Start
  bool destroyed_ = false;
};

}  // namespace plat
