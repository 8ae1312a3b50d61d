#pragma once
// TriggerHelper: relays a trigger contact to the scene data's listeners when
// the other body carries the filter tag; bodies with any other tag are ignored.
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

class TriggerHelper : public plat::Component {
 public:
  std::string tagFilter;
  plat::Event<> onTrigger{"TriggerHelper.onTrigger"};

  void OnTriggerEnter(plat::Collider& other) override;
};
