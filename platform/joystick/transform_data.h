#pragma once
// TransformData: a shared reference to a node's transform. It holds the node
// weakly: once the node is freed, value() reads null instead of dangling.
#include <memory>

namespace plat {

class Node;

class TransformData {
 public:
  Node* value() const { return alive_.expired() ? nullptr : node_; }
  void SetValue(Node* node);

 private:
  Node* node_ = nullptr;
  std::weak_ptr<void> alive_;
};

}  // namespace plat
