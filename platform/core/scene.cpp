#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace plat {

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() { Clear(); }

Node& Scene::CreateNode(const std::string& name, Node* parent) {
  nodes_.push_back(std::make_unique<Node>(*this, name));
  Node* n = nodes_.back().get();
  n->storageSlot_ = nodes_.size() - 1;
  if (parent) {
    n->parent_ = parent;
    parent->children_.push_back(n);
  } else {
    roots_.push_back(n);
  }
  n->TouchShape();
  n->UpdateActiveInHierarchy();
  return *n;
}

Node* Scene::FindNode(const std::string& name) const {
  for (auto* r : roots_) {
    if (r->name() == name && !r->IsDestroyed()) return r;
    if (Node* n = r->FindDeep(name)) return n;
  }
  return nullptr;
}

std::vector<Node*> Scene::FindNodesWithTag(const std::string& tag) const {
  std::vector<Node*> out;
  for (auto& n : nodes_)
    if (!n->IsDestroyed() && n->activeInHierarchy() && n->tag() == tag) out.push_back(n.get());
  return out;
}

void Scene::AddRoot(Node* node) { roots_.push_back(node); }
void Scene::RemoveRoot(Node* node) { std::erase(roots_, node); }

void Scene::OnAttached(Node& node, Component& c) {
  node.TouchShape();
  c.creationIndex_ = nextCreationIndex_++;
  c.sceneSlot_ = components_.size();
  components_.push_back(&c);
  for (int h = 0; h < 3; ++h)
    if (c.frameHooks_ & (1u << h)) {
      c.hookSlot_[h] = hooked_[h].size();
      hooked_[h].push_back(&c);
      resting_[h].push_back(0);
    }
  if (node.activeInHierarchy()) ActivateComponent(c);
}

void Scene::ActivateComponent(Component& c) {
  if (c.destroyed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    // Awake may have deactivated the node or disabled the component.
    if (c.destroyed_ || !c.node_->activeInHierarchy()) return;
  }
  if (!c.enabled_ || c.enabledCalled_) return;
  c.enabledCalled_ = true;
  c.OnEnable();
  if (!c.started_ && !c.waitingStart_) {
    c.waitingStart_ = true;
    pendingStart_.push_back(&c);
  }
}

void Scene::DeactivateComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnDisable();
}

void Scene::NodeActiveChanged(Node& node, bool active) {
  // Iterate by index: a hook may add components to this node.
  for (std::size_t i = 0; i < node.components_.size(); ++i) {
    Component& c = *node.components_[i];
    if (active) {
      ActivateComponent(c);
    } else {
      engine_.routines().StopAll(&c);
      DeactivateComponent(c);
    }
  }
  for (auto* s : systemOrder_) s->OnNodeActiveChanged(node, active);
}

void Scene::SettleActivity(Node& n, std::vector<ActivityChange>& changes) {
  const bool now = n.activeSelf_ && (n.parent_ ? n.parent_->activeInHierarchy_ : true) && !n.destroyed_;
  if (now == n.activeInHierarchy_) return;
  n.activeInHierarchy_ = now;
  ++n.activityVersion_;
  changes.push_back({&n, n.activityVersion_});
  for (Node* child : n.children_) SettleActivity(*child, changes);
}

void Scene::PropagateActivity(Node& root) {
  if (activityLists_.size() <= activityDepth_) activityLists_.emplace_back();
  std::vector<ActivityChange>& changes = activityLists_[activityDepth_];
  changes.clear();
  // Pass 1: the flags of the whole subtree, parents first.
  SettleActivity(root, changes);
  if (changes.empty()) return;
  const bool enabling = root.activeInHierarchy_;
  ++activityDepth_;
  // Pass 2: the callbacks; enabling runs parents first, disabling leaves first.
  // A node that a callback flipped again since pass 1 has been notified by
  // that nested pass and is skipped here.
  auto notify = [&](const ActivityChange& change) {
    Node& n = *change.node;
    if (n.activityVersion_ == change.version) NodeActiveChanged(n, enabling);
  };
  if (enabling) {
    for (std::size_t i = 0; i < changes.size(); ++i) notify(changes[i]);
  } else {
    for (std::size_t i = changes.size(); i-- > 0;) notify(changes[i]);
  }
  changes.clear();
  --activityDepth_;
  if (activityDepth_ == 0 && !freeAfterActivity_.empty()) {
    std::vector<Node*> doomed;
    doomed.swap(freeAfterActivity_);
    for (Node* n : doomed) FreeNode(n);
  }
}

void Scene::RunPendingStarts() {
  // One that is not active now (a pooled clone put away before its first frame)
  // leaves the list: its OnEnable puts it back when it is active again, so
  // clones resting in their pool are not looked at frame after frame. With
  // none of the waiting able to start, there is nothing to sort.
  if (std::none_of(pendingStart_.begin(), pendingStart_.end(), [](Component* c) { return c->isActiveAndEnabled(); })) {
    for (Component* c : pendingStart_) c->waitingStart_ = false;
    pendingStart_.clear();
    return;
  }
  while (!pendingStart_.empty()) {
    // The batch is a member so that a Start destroying other waiting components
    // (or loading the scene) clears them from it before they are freed.
    std::vector<Component*>& batch = startBatch_;
    batch.swap(pendingStart_);
    pendingStart_.clear();
    std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) {
      if (a->StartOrder() != b->StartOrder()) return a->StartOrder() < b->StartOrder();
      return a->creationIndex_ < b->creationIndex_;
    });
    for (std::size_t i = 0; i < batch.size(); ++i) {
      Component* c = batch[i];
      if (!c) continue;
      // Leaves the list whether it starts now or is not active (see above).
      c->waitingStart_ = false;
      if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
    batch.clear();
    // Stop when the batch added nothing startable.
    if (std::all_of(pendingStart_.begin(), pendingStart_.end(), [](Component* c) { return !c->isActiveAndEnabled(); })) break;
  }
}

template <typename F>
void Scene::ForEachLive(int hook, F&& f) {
  std::vector<Component*>& list = hooked_[hook];
  const std::vector<std::uint8_t>& resting = resting_[hook];
  ++iterating_;
  const std::size_t count = list.size();  // components created now wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    if (resting[i]) continue;  // its hook would do nothing: the component is not read at all
    Component* c = list[i];
    // isActiveAndEnabled, inline: the walk asks it of every hooked component every frame.
    if (c && c->started_ && c->enabled_ && !c->destroyed_ && c->node_ && c->node_->activeInHierarchy_) f(*c);
  }
  --iterating_;
}

void Scene::RunFixedUpdate() { ForEachLive(0, [](Component& c) { c.FixedUpdate(); }); }
void Scene::RunUpdate() { ForEachLive(1, [](Component& c) { c.Update(); }); }
void Scene::RunLateUpdate() { ForEachLive(2, [](Component& c) { c.LateUpdate(); }); }

void Scene::SetHookResting(Component& c, int hook, bool resting) {
  const std::size_t slot = c.hookSlot_[hook];
  if (slot < hooked_[hook].size() && hooked_[hook][slot] == &c) resting_[hook][slot] = resting ? 1 : 0;
}

void Scene::RunSystemsFixedStep(float dt) {
  for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FixedStep(dt);
}

void Scene::Destroy(Node* node) {
  if (!node || node->destroyed_ || node->pendingDestroy_) return;
  node->pendingDestroy_ = true;
  destroyQueue_.push_back(node);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  componentDestroyQueue_.push_back(component);
}

void Scene::Destroy(Node* node, float delaySeconds) {
  if (!node) return;
  if (delaySeconds <= 0.f) {
    Destroy(node);
    return;
  }
  delayedDestroys_.emplace_back(node, delaySeconds);
  ++node->timedDestroys_;
}

void Scene::AdvanceDelayedDestroys(float dt) {
  for (auto& [node, left] : delayedDestroys_) {
    left -= dt;
    if (left <= 0.f) Destroy(node);
  }
  std::erase_if(delayedDestroys_, [](const auto& p) {
    if (p.second > 0.f) return false;
    --p.first->timedDestroys_;
    return true;
  });
}

void Scene::DestroyImmediate(Node* node) {
  if (!node || node->destroyed_) return;
  DestroyNow(node);
}

void Scene::DestroyImmediate(Component* c) {
  if (!c || c->destroyed_) return;
  FreeComponent(c);
}

void Scene::FreeComponent(Component* c) {
  c->node_->TouchShape();
  engine_.routines().StopAll(c);
  DeactivateComponent(*c);
  c->destroyed_ = true;
  if (c->awoken_) c->OnDestroy();
  ForgetSlot(*c);
  LeaveStartLists(*c);
  componentsDirty_ = true;
  Node& n = *c->node_;
  auto it = std::find_if(n.components_.begin(), n.components_.end(), [c](auto& p) { return p.get() == c; });
  if (it != n.components_.end()) n.components_.erase(it);
}

void Scene::DestroyNow(Node* node) {
  node->TouchShape();
  // Leaves the active hierarchy first (OnDisable, routines stopped), then OnDestroy children-first.
  if (node->activeInHierarchy()) {
    node->destroyed_ = true;
    node->activeInHierarchy_ = true;  // so UpdateActiveInHierarchy sees the change
    node->UpdateActiveInHierarchy();
  }
  node->destroyed_ = true;
  std::vector<Node*> order;
  std::vector<Node*> stack{node};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    order.push_back(n);
    for (auto* ch : n->children_) stack.push_back(ch);
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Node* n = *it;
    n->destroyed_ = true;
    n->activeInHierarchy_ = false;
    for (auto& c : n->components_) {
      if (c->destroyed_) continue;
      engine_.routines().StopAll(c.get());
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
      ForgetSlot(*c);
      LeaveStartLists(*c);
    }
    for (auto* s : systemOrder_) s->OnNodeDestroyed(*n);
  }
  componentsDirty_ = true;
  if (node->parent_)
    std::erase(node->parent_->children_, node);
  else
    RemoveRoot(node);
  std::erase(kept_, node);
  for (Node* n : order) {
    // Only the lists that name the node are searched: a level frees thousands
    // of nodes, and most were never queued nor timed.
    if (n->pendingDestroy_) std::replace(destroyQueue_.begin(), destroyQueue_.end(), n, static_cast<Node*>(nullptr));
    if (n->timedDestroys_ > 0) std::erase_if(delayedDestroys_, [n](const auto& p) { return p.first == n; });
    // An activity pass may still hold the node in its list: free it after the pass.
    if (activityDepth_ > 0)
      freeAfterActivity_.push_back(n);
    else
      FreeNode(n);
  }
}

void Scene::LeaveStartLists(Component& c) {
  if (!c.waitingStart_) return;
  c.waitingStart_ = false;
  std::erase(pendingStart_, &c);
  std::replace(startBatch_.begin(), startBatch_.end(), &c, static_cast<Component*>(nullptr));
}

void Scene::FreeNode(Node* node) {
  const std::size_t slot = node->storageSlot_;
  if (slot >= nodes_.size() || nodes_[slot].get() != node) return;
  // Swap-and-pop: node order in storage carries no meaning.
  if (slot + 1 != nodes_.size()) {
    std::swap(nodes_[slot], nodes_.back());
    nodes_[slot]->storageSlot_ = slot;
  }
  nodes_.pop_back();
}

void Scene::FlushDestroys() {
  while (!componentDestroyQueue_.empty()) {
    Component* c = componentDestroyQueue_.back();
    componentDestroyQueue_.pop_back();
    if (!c->destroyed_) FreeComponent(c);
  }
  // In queue order; a node destroyed meanwhile (with a queued parent, say) is
  // nulled out, and nodes queued by an OnDestroy join the end of this pass.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i)
    if (Node* n = destroyQueue_[i]; n && !n->destroyed_) DestroyNow(n);
  destroyQueue_.clear();
  if (componentsDirty_ && iterating_ == 0) {
    CompactComponents();
    componentsDirty_ = false;
  }
  if (pendingLoad_) {
    SceneBuilder builder = std::move(pendingLoad_);
    pendingLoad_ = nullptr;
    Load(std::move(builder));
  }
}

void Scene::DontDestroyOnLoad(Node* node) {
  if (!node) return;
  Node* root = node;
  while (root->parent_) root = root->parent_;
  if (std::find(kept_.begin(), kept_.end(), root) == kept_.end()) kept_.push_back(root);
}

void Scene::Load(SceneBuilder builder) {
  if (iterating_ > 0) {
    pendingLoad_ = std::move(builder);
    return;
  }
  engine_.NotifySceneUnload();
  std::vector<Node*> drop;
  for (auto* r : roots_)
    if (std::find(kept_.begin(), kept_.end(), r) == kept_.end()) drop.push_back(r);
  for (auto* r : drop) DestroyNow(r);
  CompactComponents();
  componentsDirty_ = false;
  engine_.OnSceneLoaded();
  if (builder) builder(*this);
}

// A destroyed component leaves a hole in its slot, so frame walks by index stay
// valid; holes are closed once per frame and the slots renumbered.
void Scene::ForgetSlot(Component& c) {
  if (c.sceneSlot_ < components_.size() && components_[c.sceneSlot_] == &c) components_[c.sceneSlot_] = nullptr;
  for (int h = 0; h < 3; ++h) {
    std::vector<Component*>& list = hooked_[h];
    if (c.hookSlot_[h] < list.size() && list[c.hookSlot_[h]] == &c) {
      list[c.hookSlot_[h]] = nullptr;
      resting_[h][c.hookSlot_[h]] = 0;
    }
  }
}

void Scene::CompactComponents() {
  std::erase(components_, static_cast<Component*>(nullptr));
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sceneSlot_ = i;
  for (int h = 0; h < 3; ++h) {
    std::vector<Component*>& list = hooked_[h];
    std::vector<std::uint8_t>& resting = resting_[h];
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) continue;
      list[kept] = list[i];
      resting[kept] = resting[i];
      list[kept]->hookSlot_[h] = kept;
      ++kept;
    }
    list.resize(kept);
    resting.resize(kept);
  }
}

std::size_t Scene::componentCount() const {
  return static_cast<std::size_t>(std::count_if(components_.begin(), components_.end(), [](auto* c) { return c != nullptr; }));
}

void Scene::Clear() {
  kept_.clear();
  while (!roots_.empty()) DestroyNow(roots_.back());
  components_.clear();
  for (auto& list : hooked_) list.clear();
  for (auto& list : resting_) list.clear();
  pendingStart_.clear();
  startBatch_.clear();
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  delayedDestroys_.clear();
  freeAfterActivity_.clear();
  nodes_.clear();
  systemOrder_.clear();
  systems_.clear();
}

}  // namespace plat
