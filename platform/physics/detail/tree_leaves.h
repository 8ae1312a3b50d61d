#pragma once
// The leaves of a bounding-volume tree whose boxes meet a box, in the order
// the library's own box query visits them, without its virtual callback and
// with a stack the caller keeps between queries (no allocation once warm).
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <vector>

namespace plat::detail {

template <class Take>
void ForEachLeafMeeting(const btDbvtNode* root, const btDbvtVolume& box, std::vector<const btDbvtNode*>& stack, Take take) {
  if (!root) return;
  stack.clear();
  stack.push_back(root);
  while (!stack.empty()) {
    const btDbvtNode* n = stack.back();
    stack.pop_back();
    if (!Intersect(n->volume, box)) continue;
    if (n->isinternal()) {
      stack.push_back(n->childs[0]);
      stack.push_back(n->childs[1]);
    } else {
      take(n);
    }
  }
}

}  // namespace plat::detail
