#pragma once
// Multicast events. Handlers run synchronously in subscription order; a
// handler may subscribe or unsubscribe anyone (itself included) during a raise:
// removed handlers are skipped for the rest of that raise, added ones wait for
// the next raise. Static events register themselves so a test can check that
// every one of them is empty once its scene has been torn down.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {

class EventBase {
 public:
  explicit EventBase(const char* name = "event");
  virtual ~EventBase();
  EventBase(const EventBase&) = delete;
  EventBase& operator=(const EventBase&) = delete;

  virtual std::size_t SubscriberCount() const = 0;
  virtual void Clear() = 0;
  const char* Name() const { return name_; }

  // Every event object alive in the process (static events live for its whole length).
  static const std::vector<EventBase*>& All();
  // Names of events that still have subscribers; empty when all are clean.
  static std::vector<std::string> NonEmpty();

 private:
  const char* name_;
};

using SubscriptionId = std::uint64_t;

template <typename... Args>
class Event final : public EventBase {
 public:
  using Handler = std::function<void(Args...)>;
  explicit Event(const char* name = "event") : EventBase(name) {}

  // `owner` identifies the subscriber so that Unsubscribe(owner) removes all of
  // its handlers; it is never dereferenced.
  SubscriptionId Subscribe(const void* owner, Handler handler) {
    const SubscriptionId id = ++nextId_;
    entries_.push_back(std::make_unique<Entry>(Entry{id, owner, std::move(handler), true}));
    return id;
  }
  template <typename T>
  SubscriptionId Subscribe(T* owner, void (T::*method)(Args...)) {
    return Subscribe(static_cast<const void*>(owner), [owner, method](Args... a) { (owner->*method)(a...); });
  }

  void Unsubscribe(SubscriptionId id) {
    for (auto& e : entries_)
      if (e->id == id) e->alive = false;
    Compact();
  }
  void Unsubscribe(const void* owner) {
    for (auto& e : entries_)
      if (e->owner == owner) e->alive = false;
    Compact();
  }

  void Raise(Args... args) {
    // The guard also holds when a handler throws, so the event keeps compacting afterwards.
    struct Depth {
      Event& e;
      explicit Depth(Event& ev) : e(ev) { ++e.depth_; }
      ~Depth() {
        --e.depth_;
        e.Compact();
      }
    } guard(*this);
    const std::size_t count = entries_.size();  // handlers added during the raise wait
    for (std::size_t i = 0; i < count; ++i) {
      Entry& e = *entries_[i];  // entries are heap-held, so later subscriptions cannot move this one
      if (e.alive) e.handler(args...);
    }
  }
  void operator()(Args... args) { Raise(args...); }

  std::size_t SubscriberCount() const override {
    std::size_t n = 0;
    for (auto& e : entries_) n += e->alive ? 1 : 0;
    return n;
  }
  void Clear() override {
    for (auto& e : entries_) e->alive = false;
    Compact();
  }

 private:
  struct Entry {
    SubscriptionId id;
    const void* owner;
    Handler handler;
    bool alive;
  };
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
  }
  std::vector<std::unique_ptr<Entry>> entries_;
  SubscriptionId nextId_ = 0;
  int depth_ = 0;
};

}  // namespace plat
