#pragma once
// LevelKindLabel: announces a bonus or a boss level beside the level number
// on the start screen ("Bonus level", "Boss level"); an ordinary level shows
// nothing. It follows each level the level manager builds.
#include <string>

#include "platform/core/component.h"
#include "sdk/levels/level_type.h"

namespace plat {
class Label;
}

namespace Quenvo {

class LevelKindLabel : public plat::Component {
 public:
  plat::Label* label = nullptr;

  void Refresh();
  // The text shown for a kind of level; empty for an ordinary one.
  static std::string TextFor(LevelType type);

 protected:
  void OnEnable() override { Refresh(); }
  void Start() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};

}  // namespace Quenvo
