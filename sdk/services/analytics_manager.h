#pragma once
// AnalyticsManager: progression and design reports for the first levels only.
#include <cstdint>
#include <string>

namespace Quenvo {

// Handed to the analytics back end unchanged; same members, same order.
enum class ProgressionStatus : std::int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

class AnalyticsManager {
 public:
  // Reports stop once the saved level number is above this.
  static inline thread_local std::int32_t maxLevelsToSendEvents = 30;

  static void NewProgressionEvent(ProgressionStatus _status, const std::string& _message);
  static void NewDesignEvent(const std::string& _message);
  // "Level<n>" with the level's duration in whole seconds as the score; a start
  // clears the duration before the report, a completion after it.
  static void LevelProgressionEvent(ProgressionStatus _status);

  static void ResetStatics() { maxLevelsToSendEvents = 30; }
};

}  // namespace Quenvo
