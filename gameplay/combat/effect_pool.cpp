#include "gameplay/combat/effect_pool.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"

void EffectPool::Awake() {
  Instance = this;
  reserve_ = &scene().CreateNode("EffectReserve", &node());
  reserve_->SetActive(false);
  reserveLife_ = reserve_->LifeToken();
}

void EffectPool::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  // Copies still out live on as ordinary objects: one already leaving goes as
  // it would have, the others when their own code lets them go.
  auto letGo = [](PooledEffect* copy) {
    copy->pool_ = nullptr;
    copy->out_ = false;
  };
  for (Kind& k : kinds_) {
    for (PooledEffect* copy : k.fresh) letGo(copy);
    for (PooledEffect* copy : k.ready) letGo(copy);
  }
  for (PooledEffect* copy : out_) letGo(copy);
  for (PooledEffect* copy : leaving_) scene().Destroy(&copy->node(), copy->returnIn_);
  out_.clear();
  leaving_.clear();
  kinds_.clear();
}

void PooledEffect::OnDestroy() {
  if (pool_) pool_->Forget(*this);
}

void EffectPool::PutOut(PooledEffect& copy) {
  copy.out_ = true;
  copy.outIndex_ = out_.size();
  out_.push_back(&copy);
}

void EffectPool::TakeIn(PooledEffect& copy) {
  if (!copy.out_) return;
  copy.out_ = false;
  PooledEffect* last = out_.back();
  out_[copy.outIndex_] = last;
  last->outIndex_ = copy.outIndex_;
  out_.pop_back();
}

void EffectPool::Forget(PooledEffect& copy) {
  TakeIn(copy);
  std::erase(leaving_, &copy);
  std::erase(dueNow_, &copy);
  for (Kind& k : kinds_) {
    std::erase(k.fresh, &copy);
    std::erase(k.ready, &copy);
  }
  copy.pool_ = nullptr;
}

EffectPool::Kind* EffectPool::FindKind(const std::string& name) {
  for (Kind& k : kinds_)
    if (k.name == name) return &k;
  return nullptr;
}

EffectPool::Kind& EffectPool::KindFor(const std::string& name) {
  if (Kind* k = FindKind(name)) return *k;
  kinds_.push_back(Kind{name, {}, {}});
  return kinds_.back();
}

int EffectPool::readyCount(const std::string& templateName) const {
  const Kind* k = const_cast<EffectPool*>(this)->FindKind(templateName);
  return k ? static_cast<int>(k->fresh.size() + k->ready.size()) : 0;
}

PooledEffect* EffectPool::Make(Kind& kind, std::size_t index) {
  if (reserveLife_.expired()) return nullptr;
  plat::Engine& e = plat::Engine::Current();
  plat::Node* n = e.templates().Instantiate(kind.name, e.scene(), reserve_);
  if (!n) return nullptr;
  auto& mark = n->AddComponent<PooledEffect>();
  mark.pool_ = this;
  mark.kind_ = index;
  mark.madePosition_ = n->localPosition();
  mark.madeRotation_ = n->localRotation();
  mark.madeScale_ = n->localScale();
  mark.particles_ = n->GetComponentsInChildren<plat::ParticleSystem>(true);
  return &mark;
}

void EffectPool::Warm(const plat::TemplateRef& templ, int count) {
  if (templ.name.empty()) return;
  Kind& kind = KindFor(templ.name);
  const auto index = static_cast<std::size_t>(&kind - kinds_.data());
  int have = static_cast<int>(kind.fresh.size() + kind.ready.size() +
                              std::count_if(out_.begin(), out_.end(), [&](PooledEffect* c) { return c->kind_ == index; }));
  for (; have < count; ++have) {
    PooledEffect* copy = Make(kind, index);
    if (!copy) return;
    kind.fresh.insert(kind.fresh.begin(), copy);
  }
}

plat::Node* EffectPool::Take(const plat::TemplateRef& templ, plat::Node* parent) {
  if (Instance)
    if (Kind* kind = Instance->FindKind(templ.name))
      return Instance->TakeFrom(static_cast<std::size_t>(kind - Instance->kinds_.data()), parent);
  return plat::Instantiate(templ, parent);
}

plat::Node* EffectPool::TakeFrom(std::size_t kindIndex, plat::Node* parent) {
  Kind& kind = kinds_[kindIndex];
  // A copy that never woke is exactly a new instance; one given back is
  // re-armed to look like one, so those wait until the fresh ones are used.
  PooledEffect* copy = nullptr;
  if (!kind.fresh.empty()) {
    copy = kind.fresh.back();
    kind.fresh.pop_back();
  } else if (!kind.ready.empty()) {
    copy = kind.ready.back();
    kind.ready.pop_back();
  } else {
    copy = Make(kind, kindIndex);
    if (!copy) return nullptr;
    ++madeOnDemand_;
  }
  PutOut(*copy);
  ++copy->lease_;
  copy->returnIn_ = -1.f;
  plat::Node& n = copy->node();
  if (copy->woken_) {
    ++reused_;
    // A fresh instance draws its particle streams when it wakes.
    for (plat::ParticleSystem* p : copy->particles_) p->Reseed();
  }
  copy->woken_ = true;
  // Placed as the template places it under its new parent, then woken there.
  n.SetLocalPosition(copy->madePosition_);
  n.SetLocalRotation(copy->madeRotation_);
  n.SetLocalScale(copy->madeScale_);
  n.SetParent(parent, false);
  if (!n.activeSelf()) n.SetActive(true);
  return &n;
}

void EffectPool::Release(plat::Node& node, float delaySeconds) {
  PooledEffect* copy = node.GetComponent<PooledEffect>();
  if (!copy || !copy->pool_) {
    node.scene().Destroy(&node, delaySeconds);
    return;
  }
  if (copy->out_) copy->pool_->Schedule(*copy, delaySeconds);
}

std::uint32_t EffectPool::LeaseOf(const plat::Node* node) {
  const PooledEffect* copy = node ? node->GetComponent<PooledEffect>() : nullptr;
  return copy ? copy->lease() : 0;
}

void EffectPool::Schedule(PooledEffect& copy, float delaySeconds) {
  const float delay = std::max(0.f, delaySeconds);
  if (copy.returnIn_ >= 0.f) {
    // The earlier end wins, as with two timed destroys of one object.
    if (delay < copy.returnIn_) copy.returnIn_ = delay;
    return;
  }
  copy.returnIn_ = delay;
  leaving_.push_back(&copy);
}

void EffectPool::LateUpdate() {
  if (leaving_.empty()) return;
  // The frame's end, as for destroyed objects: the ones let go at once in the
  // order released, then those whose delay ran out.
  const float dt = plat::Time::deltaTime();
  dueNow_.clear();
  for (PooledEffect* copy : leaving_)
    if (copy->returnIn_ <= 0.f) dueNow_.push_back(copy);
  for (PooledEffect* copy : leaving_) {
    if (copy->returnIn_ <= 0.f) continue;
    copy->returnIn_ -= dt;
    if (copy->returnIn_ <= 0.f) dueNow_.push_back(copy);
  }
  if (dueNow_.empty()) return;
  std::erase_if(leaving_, [](PooledEffect* c) { return c->returnIn_ <= 0.f; });
  // One at a time from the front: giving one back sends trigger exits, whose
  // handlers may release or destroy others.
  while (!dueNow_.empty()) {
    PooledEffect* copy = dueNow_.front();
    dueNow_.erase(dueNow_.begin());
    GiveBack(*copy);
  }
}

void EffectPool::GiveBack(PooledEffect& copy) {
  TakeIn(copy);
  copy.returnIn_ = -1.f;
  plat::Node& n = copy.node();
  plat::Tweens::Kill(n);
  n.SetParent(reserve_, false);
  kinds_[copy.kind_].ready.push_back(&copy);
}
