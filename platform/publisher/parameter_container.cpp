/*
 * Walks the entry vector for key queries and removal; Register replaces or refuses a key already
 * there, so Remove erases at most one entry and the rest keep their order.
 */
#include "platform/publisher/parameter_container.h"

#include <algorithm>

namespace plat {

bool ParameterContainer::Contains(const std::string& key) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
}

bool ParameterContainer::Remove(const std::string& key) {
  return std::erase_if(entries_, [&](const Entry& e) { return e.key == key; }) > 0;
}

std::vector<std::string> ParameterContainer::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (auto& e : entries_) keys.push_back(e.key);
  return keys;
}

}  // namespace plat
