#include "platform/core/event.h"

#include <algorithm>

namespace plat {
namespace {
// A thread's registry goes when the thread ends, which for the main thread is
// before any plain static is destroyed: an event that outlives it must not
// touch it. The flag is trivially destructible, so it can still be read then.
thread_local bool registryGone = false;

struct EventRegistry {
  std::vector<EventBase*> all;
  ~EventRegistry() { registryGone = true; }
};

std::vector<EventBase*>& Registry() {
  thread_local EventRegistry registry;
  return registry.all;
}
}  // namespace

EventBase::EventBase(const char* name) : name_(name) { Registry().push_back(this); }
EventBase::~EventBase() {
  if (!registryGone) std::erase(Registry(), this);
}
const std::vector<EventBase*>& EventBase::All() { return Registry(); }

std::vector<std::string> EventBase::NonEmpty() {
  std::vector<std::string> names;
  for (auto* e : Registry())
    if (e->SubscriberCount() > 0) names.emplace_back(e->Name());
  return names;
}

}  // namespace plat
