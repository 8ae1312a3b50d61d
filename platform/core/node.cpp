/*
 * Keeps a node's links, activity and cached world placement in step with the rest of its tree.
 * Transform setters store local values and mark the whole subtree stale; the world getters rebuild
 * from the parent's value on the next read. Shape edits stamp a new scene version up the ancestor
 * chain, while activity changes and newly attached components are passed on to the scene.
 */
#include "platform/core/node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/scene.h"

namespace plat {

Node::Node(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), lifeToken_(std::make_shared<int>(0)) {}

Node::~Node() = default;

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy();
}

void Node::UpdateActiveInHierarchy() { scene_->PropagateActivity(*this); }

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // no cycles
  // Read before relinking: the getters go through parent_, so afterwards they could answer for the
  // new parent.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const glm::vec3 ws = lossyScale();
  // Stamps the ancestors reachable through parent_, so it must run before the unlink and again
  // after the link to reach both chains.
  TouchShape();  // the subtree it leaves
  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    scene_->RemoveRoot(this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    scene_->AddRoot(this);
  }
  TouchShape();  // the subtree it joins
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // lossyScale multiplies per axis, so dividing undoes it: world scale 6 under a parent of 2
    // gives local 3. A zero parent axis cannot be divided out and takes the world scale as it is.
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
    localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  // Needed even after the setters above: localScale_ was written directly, and without
  // worldPositionStays no setter ran at all.
  MarkTransformDirty();
  UpdateActiveInHierarchy();
}

// Takes one path segment per level. For "a/b", a child "a" without a "b" does not end the search;
// the next sibling named "a" is tried.
Node* Node::Find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (auto* c : children_)
    if (c->name_ == head && !c->destroyed_) {
      if (slash == std::string::npos) return c;
      if (Node* r = c->Find(path.substr(slash + 1))) return r;
    }
  return nullptr;
}

// A destroyed node is not returned itself, but its children are still searched.
Node* Node::FindDeep(const std::string& name) const {
  for (auto* c : children_) {
    if (c->name_ == name && !c->destroyed_) return c;
    if (Node* r = c->FindDeep(name)) return r;
  }
  return nullptr;
}

int Node::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The index counts the list without this node: in [a, b, c], moving a to 1 gives [b, a, c]. Roots
// keep their order.
void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  TouchShape();
  auto& list = parent_->children_;
  std::erase(list, this);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

// Passes the full count, which the clamp lowers once this node is erased: with 3 children, 3
// becomes 2.
void Node::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }

// A node counts as a child of itself.
bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

void Node::TouchShape() {
  const std::uint64_t version = ++scene_->structureVersion_;
  ownShapeVersion_ = version;
  for (Node* n = this; n; n = n->parent_) n->shapeVersion_ = version;
}

void Node::MarkTransformDirty() {
  worldDirty_ = inverseDirty_ = rotationDirty_ = scaleDirty_ = true;
  ++transformVersion_;
  // The next link is read after the callback, so a callback must not unwatch itself: that clears
  // the link and ends the walk early.
  for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->OnTransformChanged();
  for (auto* c : children_) c->MarkTransformDirty();
}

void Node::Watch(TransformWatcher& watcher) {
  if (watcher.watched_ == this) return;
  if (watcher.watched_) watcher.watched_->Unwatch(watcher);
  watcher.watched_ = this;
  watcher.nextWatcher_ = watchers_;
  watchers_ = &watcher;
}

void Node::Unwatch(TransformWatcher& watcher) {
  if (watcher.watched_ != this) return;
  // Walks the links rather than the watchers, so removing the head needs no special case.
  for (TransformWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_)
    if (*link == &watcher) {
      *link = watcher.nextWatcher_;
      break;
    }
  watcher.watched_ = nullptr;
  watcher.nextWatcher_ = nullptr;
}

void Node::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkTransformDirty();
}
void Node::SetLocalRotation(const glm::quat& q) {
  // Kept at unit length so that the rotation adds no scaling to the world matrix.
  localRotation_ = glm::normalize(q);
  MarkTransformDirty();
}
void Node::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkTransformDirty();
}
void Node::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(glm::quat(glm::radians(degrees))); }
glm::vec3 Node::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }

const glm::mat4& Node::localToWorld() const {
  if (worldDirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::toMat4(localRotation_) *
                      glm::scale(glm::mat4(1.f), localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

glm::vec3 Node::position() const { return glm::vec3(localToWorld()[3]); }

const glm::mat4& Node::worldToLocal() const {
  if (inverseDirty_) {
    worldInverse_ = glm::inverse(localToWorld());
    inverseDirty_ = false;
  }
  return worldInverse_;
}

glm::quat Node::rotation() const {
  if (rotationDirty_) {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    rotationDirty_ = false;
  }
  return worldRotation_;
}

glm::vec3 Node::lossyScale() const {
  if (scaleDirty_) {
    worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
    scaleDirty_ = false;
  }
  return worldScale_;
}

void Node::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.f)) : p);
}

void Node::SetRotation(const glm::quat& q) {
  // World rotation is parent * local, so the parent's inverse goes on the left: world 120 degrees
  // under a parent at 90 about the same axis leaves 30.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Node::SetEulerAngles(const glm::vec3& degrees) { SetRotation(glm::quat(glm::radians(degrees))); }
glm::vec3 Node::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }

void Node::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - position();
  // A target at the node itself gives no direction, and normalizing zero length would yield NaN.
  if (glm::length(dir) < 1e-6f) return;
  // The left-handed form turns +Z towards the target, matching forward().
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Node::Attach(std::unique_ptr<Component> c, std::uint8_t frameHooks, std::uint8_t contactHooks) {
  Component* raw = c.get();
  raw->node_ = this;
  raw->frameHooks_ = frameHooks;
  raw->contactHooks_ = contactHooks;
  components_.push_back(std::move(c));
  // Comes last, so the scene sees a component that already has its node and hooks and is in the
  // list.
  scene_->OnAttached(*this, *raw);
}

}  // namespace plat
