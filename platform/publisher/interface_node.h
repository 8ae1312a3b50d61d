#pragma once
// InterfaceNode: a piece of the interface that code finds by id (a layer, a
// window, a touch area) and shows or hides. The id is designer data; left
// empty, it is the node's name.
#include <string>

#include "platform/core/component.h"

namespace plat {

class InterfaceNode : public Component {
 public:
  std::string id;
  // The id, or the node's name while no id is set.
  const std::string& Id() const;

  virtual void Show();
  virtual void Hide();
  bool IsVisible() const;

 protected:
  // The interface-node creation step; subclasses extend it after calling it.
  void Awake() override;
};

}  // namespace plat
