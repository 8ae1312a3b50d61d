/*
 * Keeps a label's text in step with a data value while the component is enabled.
 */
#include "platform/publisher/data_value_label.h"

#include "platform/gui/label.h"

namespace plat {

void DataValueLabel::OnEnable() {
  if (!value) return;
  value->OnValueChanged.Subscribe(this, [this](int, int) { Refresh(); });
  // Catches up with changes made while disabled, when nothing was subscribed.
  Refresh();
}

void DataValueLabel::OnDisable() {
  if (value) value->OnValueChanged.Unsubscribe(this);
}

void DataValueLabel::Refresh() {
  if (value && label) label->SetText(prefix + std::to_string(value->Value() + offset) + suffix);
}

}  // namespace plat
