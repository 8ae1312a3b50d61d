// Delivery of the step's contact events to game components. Handlers may
// move, disable or destroy anything, so every call is preceded by a check that
// both colliders are still the ones the event was about and that the
// component is still on its node and active.
#include <array>

#include "platform/core/node.h"
#include "platform/physics/detail/world_state.h"

namespace plat::detail {
namespace {

bool IsOn(const Node& n, const Component* c) {
  for (const auto& owned : n.components())
    if (owned.get() == c) return true;
  return false;
}

// Calls `call` on every active component of the receiver's node and, if it
// differs, its body's node, whose class has the `hook` being delivered, while
// `valid()` holds. The others' callbacks do nothing, so they are not called.
template <typename Valid, typename Call>
void DeliverToNodes(Collider& receiver, Component::ContactHook hook, Valid&& valid, Call&& call) {
  Node* nodes[2] = {&receiver.node(), nullptr};
  if (RigidBody* rb = receiver.attachedRigidbody(); rb && &rb->node() != nodes[0]) nodes[1] = &rb->node();
  constexpr std::size_t kLocal = 16;
  for (Node* n : nodes) {
    if (!n || !valid()) return;
    // Handlers may add or remove components: walk a copy and re-check each one.
    std::array<Component*, kLocal> local{};
    std::vector<Component*> many;
    Component** list = local.data();
    const std::size_t count = n->components().size();
    if (count > kLocal) {
      many.resize(count);
      list = many.data();
    }
    std::size_t hooked = 0;
    for (std::size_t i = 0; i < count; ++i)
      if (Component* c = n->components()[i].get(); c->HasContactHook(hook)) list[hooked++] = c;
    for (std::size_t i = 0; i < hooked; ++i) {
      if (!valid()) return;
      Component* c = list[i];
      if (!IsOn(*n, c) || !c->isActiveAndEnabled()) continue;
      call(*c);
    }
  }
}

}  // namespace

void WorldState::DeliverTrigger(EventKind kind, std::uint32_t receiver, std::uint32_t other) {
  Collider* rc = slots_[receiver]->collider;
  Collider* oc = slots_[other]->collider;
  if (!rc || !oc) return;
  const std::uint32_t rg = generations_[receiver], og = generations_[other];
  auto valid = [&] {
    return generations_[receiver] == rg && generations_[other] == og && slots_[receiver]->collider == rc &&
           slots_[other]->collider == oc;
  };
  if (kind == EventKind::TriggerExit)
    DeliverToNodes(*rc, Component::kTriggerExitHook, valid, [oc](Component& c) { c.OnTriggerExit(*oc); });
  else
    DeliverToNodes(*rc, Component::kTriggerEnterHook, valid, [oc](Component& c) { c.OnTriggerEnter(*oc); });
}

void WorldState::DeliverCollision(const TouchRecord& t, bool lowSide) {
  const std::uint32_t receiver = lowSide ? t.touchedLow : t.touchedHigh;
  const std::uint32_t other = lowSide ? t.touchedHigh : t.touchedLow;
  const std::uint32_t rg = lowSide ? t.touchedLowGen : t.touchedHighGen;
  const std::uint32_t og = lowSide ? t.touchedHighGen : t.touchedLowGen;
  if (!Alive(receiver, rg) || !Alive(other, og)) return;
  Collider* rc = slots_[receiver]->collider;
  Collider* oc = slots_[other]->collider;
  Collision c;
  c.collider = oc;
  c.rigidbody = oc->attachedRigidbody();
  c.relativeVelocity = lowSide ? t.velocityHigh - t.velocityLow : t.velocityLow - t.velocityHigh;
  c.contactCount = t.pointCount;
  for (int i = 0; i < t.pointCount; ++i) {
    c.contacts[i].point = t.points[i].point;
    c.contacts[i].normal = lowSide ? t.points[i].normal : -t.points[i].normal;
  }
  auto valid = [&] { return Alive(receiver, rg) && Alive(other, og); };
  DeliverToNodes(*rc, Component::kCollisionEnterHook, valid, [&c](Component& comp) { comp.OnCollisionEnter(c); });
}

void WorldState::Dispatch() {
  const std::vector<ContactEvent>& events = tracker_.events();
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ContactEvent e = events[i];
    const std::uint32_t lo = KeyLow(e.key), hi = KeyHigh(e.key);
    auto bothAlive = [&] { return Alive(lo, e.genLow) && Alive(hi, e.genHigh); };
    if (!bothAlive()) continue;
    const std::uint32_t sides[2] = {lo, hi};
    const std::uint8_t bits[2] = {ContactTracker::kLowSide, ContactTracker::kHighSide};

    if (e.kind == EventKind::CollisionEnter) {
      const TouchRecord& t = tracker_.touches()[static_cast<std::size_t>(e.touch)];
      DeliverCollision(t, true);
      DeliverCollision(t, false);
      continue;
    }
    if (e.kind == EventKind::TriggerEnter || e.kind == EventKind::TriggerPass) {
      tracker_.Enter(e.key);
      for (int s = 0; s < 2; ++s) {
        ContactTracker::Entered* entry = tracker_.Find(e.key);
        if (!entry || !bothAlive()) break;
        // Marked before the call: if the handler removes a collider, this side gets its exit.
        entry->sides |= bits[s];
        DeliverTrigger(EventKind::TriggerEnter, sides[s], sides[1 - s]);
      }
      if (ContactTracker::Entered* entry = tracker_.Find(e.key); entry && entry->sides == 0) tracker_.Erase(e.key);
    }
    if (e.kind == EventKind::TriggerExit || e.kind == EventKind::TriggerPass) {
      for (int s = 0; s < 2; ++s) {
        ContactTracker::Entered* entry = tracker_.Find(e.key);
        if (!entry) break;
        if (!(entry->sides & bits[s])) continue;
        entry->sides &= static_cast<std::uint8_t>(~bits[s]);
        if (entry->sides == 0) tracker_.Erase(e.key);
        if (bothAlive()) DeliverTrigger(EventKind::TriggerExit, sides[s], sides[1 - s]);
      }
    }
  }
}

void WorldState::SendRemovalExits(ColliderProxy& p) {
  std::vector<ContactTracker::Entered> taken;
  tracker_.TakeEnteredWith(p.slot, taken);
  for (const auto& e : taken) {
    const std::uint32_t sides[2] = {KeyLow(e.key), KeyHigh(e.key)};
    const std::uint8_t bits[2] = {ContactTracker::kLowSide, ContactTracker::kHighSide};
    for (int s = 0; s < 2; ++s)
      if (e.sides & bits[s]) DeliverTrigger(EventKind::TriggerExit, sides[s], sides[1 - s]);
  }
}

}  // namespace plat::detail
