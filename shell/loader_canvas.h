#pragma once
// LoaderCanvas: covers the first scene change, then goes: kept across the
// load, destroyed 0.1 s of game time after its start.
#include "platform/core/component.h"

class LoaderCanvas : public plat::Component {
 public:
  static constexpr float kLifetimeSeconds = 0.1f;

 protected:
  void Start() override;

 private:
  plat::Routine KeepThenDestroy();
};
