/*
 * Builds design event names by joining the given parts with colons, in a fixed order, and hands
 * them to the analytics back end with std::nullopt as the second argument.
 */
#include "platform/publisher/interface_reports.h"

#include "platform/services/analytics.h"

namespace plat {

void InterfaceReports::ButtonClicked(const std::string& buttonId, const std::string& windowId,
                                     const std::string& objectName) {
  Analytics::Backend().DesignEvent("ButtonClick:" + buttonId + ":" + windowId + ":" + objectName, std::nullopt);
}

void InterfaceReports::WindowOpened(const std::string& windowId, const std::string& source) {
  Analytics::Backend().DesignEvent("WindowOpen:" + windowId + ":" + source, std::nullopt);
}

}  // namespace plat
