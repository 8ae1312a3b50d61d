/*
 * Passes start-up on to the back end that AnalyticsManager reports to.
 */
#include "sdk/services/manager.h"

#include "platform/services/analytics.h"

namespace Quenvo {

void Manager::Initialize() { plat::Analytics::Backend().Initialize(); }

}  // namespace Quenvo
