#pragma once
// State: one screen state of a state machine, with the behaviours that run
// while it is current (called in the order they were added).
#include <memory>
#include <string>
#include <vector>

#include "platform/publisher/state_behaviour.h"

namespace plat {

class State {
 public:
  explicit State(std::string name) : name_(std::move(name)) {}
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  const std::string& name() const { return name_; }

  template <typename T>
  T& AddBehaviour(std::unique_ptr<T> behaviour) {
    T& ref = *behaviour;
    behaviours_.push_back(std::move(behaviour));
    return ref;
  }
  const std::vector<std::unique_ptr<StateBehaviour>>& Behaviours() const { return behaviours_; }
  template <typename T>
  T* GetBehaviour() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

 private:
  std::string name_;
  std::vector<std::unique_ptr<StateBehaviour>> behaviours_;
};

}  // namespace plat
