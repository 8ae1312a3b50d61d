/*
 * Walks from the node to the root: an enabled non-interactable group refuses at once, even if it
 * ignores its parents.
 */
#include "platform/gui/canvas_group.h"

#include "platform/core/node.h"

namespace plat {

bool CanvasGroup::AllowsInteraction(const Node& node) {
  for (const Node* n = &node; n; n = n->parent()) {
    const CanvasGroup* g = n->GetComponent<CanvasGroup>();
    if (!g || !g->isActiveAndEnabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

}  // namespace plat
