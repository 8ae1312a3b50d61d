/*
 * Shows or hides both sticks at once through their common parent.
 */
#include "ui/fps_twin_sticks.h"

#include "ui/show_node.h"

namespace Quenvo {

void FpsTwinSticks::EnableTwinSticks(bool enable) { SetShown(fpsTwinSticksParent, enable); }

}  // namespace Quenvo
