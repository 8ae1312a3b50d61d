#pragma once
// EffectPool: ready-made copies of a shooting level's short-lived pieces (the
// balls' explosions, the enemies' damage popups, death bursts and shots),
// made with the level so that a run instantiates nothing.
//
// A copy is made under an inactive reserve, so it does not wake until it is
// first taken: then it wakes, starts and plays as an instance made at that
// moment would. Given back, it waits for the next take, which places it as
// its template does and re-arms it (its particle streams drawn anew; the
// combat components restore themselves when enabled again).
//
// A copy leaves play where a destroyed object would: at the end of the frame
// it is released in (after its delay, in game time), in the order released.
// Copies still out when the level goes are destroyed in the ordinary way.
//
// Callers go through the static Take and Release, which instantiate and
// destroy as before where no pool serves the template.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/templates.h"

namespace plat {
class Node;
class ParticleSystem;
}  // namespace plat

class EffectPool;

// The mark a pool puts on each of its copies.
class PooledEffect : public plat::Component {
 public:
  // Counts the copy's times out of the pool: a holder of an older lease knows
  // the copy is no longer its own.
  std::uint32_t lease() const { return lease_; }
  bool out() const { return out_; }

 protected:
  void OnDestroy() override;

 private:
  friend class EffectPool;
  EffectPool* pool_ = nullptr;
  // Where the template puts the copy under its parent.
  glm::vec3 madePosition_{0.f};
  glm::quat madeRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 madeScale_{1.f};
  std::size_t kind_ = 0;
  std::size_t outIndex_ = 0;  // in EffectPool::out_ while out
  std::vector<plat::ParticleSystem*> particles_;  // its systems, found once
  std::uint32_t lease_ = 0;
  bool out_ = false;
  bool woken_ = false;     // has been taken before: a later take re-arms it
  float returnIn_ = -1.f;  // < 0: no return pending
};

class EffectPool : public plat::Component {
 public:
  // The pool of the shooting level being played; the last one made wins.
  static inline thread_local EffectPool* Instance = nullptr;

  // Makes copies of `templ` until `count` are ready or out.
  void Warm(const plat::TemplateRef& templ, int count);

  // What Instantiate(templ, parent) gives, from the pool when one serves the
  // template (a copy is made on the spot when none is ready).
  static plat::Node* Take(const plat::TemplateRef& templ, plat::Node* parent);
  // Takes `node` out of play at the end of this frame, or after `delaySeconds`
  // of game time: back to its pool, or destroyed when it came from none. A
  // later release of the same copy replaces an earlier one.
  static void Release(plat::Node& node, float delaySeconds = 0.f);
  // The lease of a pooled copy, 0 for any other node.
  static std::uint32_t LeaseOf(const plat::Node* node);

  // Counts for tests and benchmarks.
  int readyCount(const std::string& templateName) const;
  int outCount() const { return static_cast<int>(out_.size()); }
  // Copies made after the warm-up: a run that needed more than was made ahead.
  int madeOnDemand() const { return madeOnDemand_; }
  // Takes of a copy that had been out before.
  int reused() const { return reused_; }

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  friend class PooledEffect;
  struct Kind {
    std::string name;
    std::vector<PooledEffect*> fresh;  // never woken: handed out first, last made last
    std::vector<PooledEffect*> ready;  // given back, handed out again
  };
  Kind& KindFor(const std::string& name);
  Kind* FindKind(const std::string& name);
  PooledEffect* Make(Kind& kind, std::size_t index);
  plat::Node* TakeFrom(std::size_t kindIndex, plat::Node* parent);
  void Schedule(PooledEffect& copy, float delaySeconds);
  void GiveBack(PooledEffect& copy);
  // A copy destroyed by other means (its parent went, say) is no longer the pool's.
  void Forget(PooledEffect& copy);
  void PutOut(PooledEffect& copy);
  void TakeIn(PooledEffect& copy);

  plat::Node* reserve_ = nullptr;  // inactive: copies here never wake
  std::weak_ptr<void> reserveLife_;
  // Every live copy is in exactly one of its kind's fresh or ready lists or in out_.
  std::vector<Kind> kinds_;
  std::vector<PooledEffect*> out_;       // copies in play, in no order
  std::vector<PooledEffect*> leaving_;   // releases pending, in the order released
  std::vector<PooledEffect*> dueNow_;    // reused by LateUpdate
  int madeOnDemand_ = 0;
  int reused_ = 0;
};
