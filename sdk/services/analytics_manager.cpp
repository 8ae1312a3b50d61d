/*
 * Sends progression and design reports to the analytics back end while the saved level is within
 * the limit. Each of the reporting methods passes the same gate first. The level report also reads
 * and clears the duration kept in the save record.
 */
#include "sdk/services/analytics_manager.h"

#include <cmath>
#include <limits>

#include "platform/services/analytics.h"
#include "sdk/save/save_manager.h"

namespace Quenvo {
namespace {

// Without a record there is no level to gate on, so nothing is sent.
bool LevelAllowsReports() {
  // The limit itself still reports: with 30, level 30 sends and level 31 does not.
  return SaveManager::saveContainer && SaveManager::saveContainer->progression.level <= AnalyticsManager::maxLevelsToSendEvents;
}

int WholeSeconds(float seconds) {
  // The test is negated so that NaN lands here too and gives 0, as do huge negative values, while
  // huge positive ones give the int maximum. Casting a float outside int's range would be
  // undefined behaviour.
  if (!(std::fabs(seconds) < static_cast<float>(std::numeric_limits<int>::max()))) return seconds > 0 ? std::numeric_limits<int>::max() : 0;
  return static_cast<int>(seconds);  // truncates towards zero
}

}  // namespace

void AnalyticsManager::NewProgressionEvent(ProgressionStatus _status, const std::string& _message) {
  if (!LevelAllowsReports()) return;
  plat::Analytics::Backend().ProgressionEvent(static_cast<plat::AnalyticsStatus>(_status), _message, std::nullopt);
}

void AnalyticsManager::NewDesignEvent(const std::string& _message) {
  if (!LevelAllowsReports()) return;
  plat::Analytics::Backend().DesignEvent(_message, std::nullopt);
}

void AnalyticsManager::LevelProgressionEvent(ProgressionStatus _status) {
  if (!LevelAllowsReports()) return;
  // The gate above has already shown that the record exists, so it is dereferenced without a
  // check.
  SaveContainer::Progression& progression = SaveManager::saveContainer->progression;
  if (_status == ProgressionStatus::Start) progression.levelDuration = 0.f;
  plat::Analytics::Backend().ProgressionEvent(static_cast<plat::AnalyticsStatus>(_status),
                                              "Level" + std::to_string(progression.level),
                                              WholeSeconds(progression.levelDuration));
  if (_status == ProgressionStatus::Complete) progression.levelDuration = 0.f;
}

}  // namespace Quenvo
