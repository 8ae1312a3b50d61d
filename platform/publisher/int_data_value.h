#pragma once
// IntDataValue: a named integer shared through data (the player's money, the
// current level index). Designers wire the same value into several behaviours;
// listeners hear every change.
#include <string>

#include "platform/core/event.h"

namespace plat {

class IntDataValue {
 public:
  explicit IntDataValue(std::string name = {}, int initialValue = 0);

  const std::string& name() const { return name_; }
  int Value() const { return value_; }
  void SetValue(int value);
  void AddValue(int amount);

  // (new value, previous value); raised only when the value actually changes.
  Event<int, int> OnValueChanged{"IntDataValue.OnValueChanged"};

 private:
  std::string name_;
  int value_;
};

}  // namespace plat
