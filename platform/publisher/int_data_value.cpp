#include "platform/publisher/int_data_value.h"

namespace plat {

IntDataValue::IntDataValue(std::string name, int initialValue) : name_(std::move(name)), value_(initialValue) {}

void IntDataValue::SetValue(int value) {
  if (value == value_) return;
  const int previous = value_;
  // Stored before the event is raised, so a listener that reads Value() already sees the new
  // number.
  value_ = value;
  OnValueChanged.Raise(value_, previous);
}

void IntDataValue::AddValue(int amount) { SetValue(value_ + amount); }

}  // namespace plat
