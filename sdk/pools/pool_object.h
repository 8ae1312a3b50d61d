#pragma once
// PoolObject: the component every pooled template carries. The pool calls
// Init once when it makes the instance and Clear when the instance comes back;
// both leave it inactive. Derived objects re-initialise their own state here.
#include "platform/core/component.h"

namespace Quenvo {

class PoolObject : public plat::Component {
 public:
  virtual void Init();
  virtual void Clear();
};

}  // namespace Quenvo
