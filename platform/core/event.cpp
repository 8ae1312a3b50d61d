#include "platform/core/event.h"

#include <algorithm>

namespace plat {
namespace {
std::vector<EventBase*>& Registry() {
  thread_local std::vector<EventBase*> all;
  return all;
}
}  // namespace

EventBase::EventBase(const char* name) : name_(name) { Registry().push_back(this); }
EventBase::~EventBase() { std::erase(Registry(), this); }
const std::vector<EventBase*>& EventBase::All() { return Registry(); }

std::vector<std::string> EventBase::NonEmpty() {
  std::vector<std::string> names;
  for (auto* e : Registry())
    if (e->SubscriberCount() > 0) names.emplace_back(e->Name());
  return names;
}

}  // namespace plat
