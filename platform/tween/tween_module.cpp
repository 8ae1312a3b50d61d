#include "platform/tween/tween_module.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/tween_targets.h"

namespace plat {
namespace {

// A tween within this many seconds of an end has reached it; frame times are
// floats, and 60 frames of 1/60 s should make one second.
constexpr double kTimeEpsilon = 1e-6;

// Runs user code with the module marked busy, so nothing it kills is released under it.
class CallScope {
 public:
  explicit CallScope(int& depth) : depth_(depth) { ++depth_; }
  ~CallScope() { --depth_; }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

TweenModule::~TweenModule() = default;

TweenModule& TweenModule::Get() {
  Engine& engine = Engine::Current();
  if (auto* m = engine.FindModule<TweenModule>()) return *m;
  return engine.AddModule<TweenModule>();
}

TweenModule* TweenModule::Find() { return Engine::HasCurrent() ? Engine::Current().FindModule<TweenModule>() : nullptr; }

TweenRecord& TweenModule::Create(TweenKind kind, Node* owner, float durationOrSpeed) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(records_.size());
    records_.push_back(std::make_unique<TweenRecord>());
    free_.reserve(records_.size());  // releasing never has to grow it
  }
  TweenRecord& r = *records_[index];
  const std::uint32_t generation = r.generation;
  r = TweenRecord{};
  r.index = index;
  r.generation = generation;
  r.state = TweenState::Alive;
  r.serial = nextSerial_++;
  r.kind = kind;
  if (owner) {
    r.node = owner;
    r.nodeToken = owner->LifeToken();
    r.boundToNode = true;
  }
  r.durationOrSpeed = durationOrSpeed;
  order_.push_back(index);
  ++activeCount_;
  return r;
}

TweenRecord* TweenModule::Lookup(const Tween& handle) {
  if (handle.index1() == 0 || handle.index1() > records_.size()) return nullptr;
  TweenRecord& r = *records_[handle.index1() - 1];
  if (r.state != TweenState::Alive || r.generation != handle.generation()) return nullptr;
  if (NodeGone(r)) {
    // The node went away since the last step: the tween is over, quietly.
    MarkDead(r);
    if (!Busy()) ReleaseDead();
    return nullptr;
  }
  return &r;
}

bool TweenModule::NodeGone(const TweenRecord& r) const { return r.boundToNode && r.nodeToken.expired(); }

void TweenModule::StepTweens(const TimeState& time) {
  stepping_ = true;
  stepSerial_ = nextSerial_;
  const double scaled = time.deltaTime;
  const double unscaled = time.unscaledDeltaTime;
  // By index: callbacks may append to order_.
  for (std::size_t k = 0; k < order_.size(); ++k) {
    TweenRecord& r = *records_[order_[k]];
    if (r.state != TweenState::Alive || r.serial >= stepSerial_ || r.paused) continue;
    if (NodeGone(r)) {
      MarkDead(r);
      continue;
    }
    Advance(r, r.unscaled ? unscaled : scaled);
  }
  stepping_ = false;
  if (callDepth_ == 0) ReleaseDead();
}

void TweenModule::Advance(TweenRecord& r, double dt) {
  if (!r.started) {
    r.delayLeft -= dt;
    if (r.delayLeft > kTimeEpsilon) return;
    dt = std::max(0.0, -r.delayLeft);  // the rest of this frame goes into the tween
    Begin(r);
    if (r.state != TweenState::Alive) return;
  }
  r.position += dt;
  const bool forever = r.loops < 0;
  if (r.duration <= 0.0 || (!forever && r.position >= r.duration * r.loops - kTimeEpsilon)) {
    Finish(r);
    return;
  }
  ApplyAt(r, r.position);
}

void TweenModule::Begin(TweenRecord& r) {
  r.started = true;
  r.delayLeft = 0.0;
  r.position = 0.0;
  {
    CallScope scope(callDepth_);  // a colour getter is user code
    CaptureStart(r);
  }
  double duration = r.durationOrSpeed;
  if (r.speedBased) {
    const float distance = TravelDistance(r);
    if (distance >= 0.f) duration = r.durationOrSpeed > 0.f ? distance / r.durationOrSpeed : 0.0;
  }
  // A negative or broken duration (NaN) means: arrive at once.
  r.duration = duration > 0.0 && std::isfinite(duration) ? duration : 0.0;
}

float TweenModule::Eased(const TweenRecord& r, float linear) const {
  if (r.useCurve) {
    const float first = r.curve.firstKeyTime();
    return r.curve.Evaluate(first + linear * (r.curve.lastKeyTime() - first));
  }
  return EaseValue(r.ease, linear, r.easeParameter, r.easePeriod);
}

void TweenModule::ApplyAt(TweenRecord& r, double position) {
  const double loop = std::floor(position / r.duration);
  const float within = static_cast<float>((position - loop * r.duration) / r.duration);
  const bool backwards = r.loopType == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1;
  const float linear = backwards ? 1.f - within : within;
  CallScope scope(callDepth_);  // setters are user code
  ApplyProgress(r, Eased(r, linear), linear);
}

void TweenModule::Finish(TweenRecord& r) {
  r.finishing = true;
  // An even number of yoyo plays ends back at the start.
  const bool endsAtStart = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
  const float linear = endsAtStart ? 0.f : 1.f;
  {
    CallScope scope(callDepth_);
    ApplyProgress(r, Eased(r, linear), linear);
  }
  if (r.state != TweenState::Alive) return;  // its setter killed it: no completion
  MarkDead(r);
  // Moved out first: the callback may kill or make tweens, and this slot's
  // callbacks are only released once nobody is running.
  std::function<void()> callback = std::move(r.onComplete);
  if (callback) {
    CallScope scope(callDepth_);
    callback();
  }
}

void TweenModule::MarkDead(TweenRecord& r) {
  r.state = TweenState::Dead;
  ++r.generation;
  --activeCount_;
  deadPending_ = true;
}

void TweenModule::Kill(TweenRecord& r, bool complete) {
  if (r.state != TweenState::Alive || r.finishing) return;
  if (!complete || NodeGone(r)) {
    MarkDead(r);
  } else {
    if (!r.started) Begin(r);
    if (r.state == TweenState::Alive) Finish(r);
  }
  if (!Busy()) ReleaseDead();
}

template <typename Match>
int TweenModule::KillMatching(bool complete, Match match) {
  const std::uint64_t madeBefore = nextSerial_;
  int killed = 0;
  ++callDepth_;  // release once, after the sweep
  for (std::size_t k = 0; k < order_.size(); ++k) {
    TweenRecord& r = *records_[order_[k]];
    if (r.state != TweenState::Alive || r.serial >= madeBefore || r.finishing || !match(r)) continue;
    Kill(r, complete);
    ++killed;
  }
  --callDepth_;
  if (!Busy()) ReleaseDead();
  return killed;
}

int TweenModule::CountActive() {
  for (const std::uint32_t index : order_) {
    TweenRecord& r = *records_[index];
    if (r.state == TweenState::Alive && NodeGone(r)) MarkDead(r);
  }
  if (!Busy()) ReleaseDead();
  return activeCount_;
}

int TweenModule::KillNode(const Node& node, bool complete) {
  return KillMatching(complete, [&](const TweenRecord& r) { return r.node == &node && !NodeGone(r); });
}

int TweenModule::KillId(std::string_view id, bool complete) {
  return KillMatching(complete, [&](const TweenRecord& r) { return r.id == id; });
}

int TweenModule::KillAll(bool complete) {
  return KillMatching(complete, [](const TweenRecord&) { return true; });
}

void TweenModule::ReleaseDead() {
  // Destroying a callback may run a captured object's destructor, which may kill
  // or make tweens: loop until quiet, and hand slots back only after the pass.
  while (deadPending_) {
    deadPending_ = false;
    CallScope scope(callDepth_);
    for (std::size_t k = 0; k < order_.size(); ++k) {
      TweenRecord& r = *records_[order_[k]];
      if (r.state != TweenState::Dead) continue;
      r.state = TweenState::Releasing;
      r.onComplete = nullptr;
      r.getColor = nullptr;
      r.setColor = nullptr;
      r.setFloat = nullptr;
      r.nodeToken.reset();
      r.node = nullptr;
    }
    std::erase_if(order_, [this](std::uint32_t index) {
      TweenRecord& r = *records_[index];
      if (r.state != TweenState::Releasing) return false;
      r.state = TweenState::Free;
      free_.push_back(index);
      return true;
    });
  }
}

}  // namespace plat
