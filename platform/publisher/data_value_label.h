#pragma once
// DataValueLabel: shows an integer data value in a label, as
// prefix + (value + offset) + suffix, and follows its changes.
#include <string>

#include "platform/core/component.h"
#include "platform/publisher/int_data_value.h"

namespace plat {

class Label;

class DataValueLabel : public Component {
 public:
  IntDataValue* value = nullptr;
  Label* label = nullptr;
  std::string prefix;
  std::string suffix;
  int offset = 0;  // an index shown counting from 1 has offset 1

  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace plat
