#pragma once
// The one persisted record of the player's progress, and its XML form.
#include <cstddef>
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Quenvo {

// A save file that exists but cannot be read back into a record.
class SaveReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A save file that exists but could not be opened or read at all (as opposed
// to one that was read and could not be understood). Nothing about its
// contents is known, so it must be left where it is.
class SaveOpenError : public SaveReadError {
 public:
  using SaveReadError::SaveReadError;
};

class SaveContainer {
 public:
  class Settings {
   public:
    bool isVibrationsOn = true;
    bool isSoundsOn = true;
  };

  class Progression {
   public:
    std::int32_t highScore = 0;
    std::int64_t coins = 0;
    std::int32_t level = 1;
    float levelDuration = 0.f;
    float timePlayed = 0.f;
    std::int32_t diagLeftPrice = 50;
    std::int32_t straightPrice = 50;
    std::int32_t diagRightPrice = 50;
    std::int32_t tutorialStep = 1;
    // One record per board unit: x = world x, y = world z, z = unit level, w = EnumUnitType.
    std::vector<glm::vec4> unitList;
  };

  // Empty means "no string": the element is then left out of the file.
  std::optional<std::string> appVersion;
  bool noads = false;
  bool isGdprAccepted = true;
  bool listenToGdprEvent = true;
  bool isFirstLaunch = true;
  Settings settings;
  Progression progression;

  // Writes the record to `path` (created or replaced whole). Throws
  // std::system_error when the platform refuses; the old file then stays.
  void Save(const std::string& path) const;
  // A record of a full board is a few kilobytes; a file past this is not a
  // save (and could not all be held in a phone's memory).
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  // Reads the file at `path`. Returns null when the document's root is not a
  // SaveContainer; throws SaveOpenError when the file cannot be opened or
  // read, SaveReadError when what was read is not a well-formed document or
  // is larger than kMaxFileBytes.
  // A value of the wrong type or out of range is repaired (see SaveRepair)
  // and, when `repairs` is given, one line per repair is added to it.
  static std::unique_ptr<SaveContainer> Load(const std::string& path, std::vector<std::string>* repairs = nullptr);

  // The document as written: it ends right after the closing root tag, with
  // no line break after it (files that have one still read).
  std::string ToXml() const;
  // As Load, from a document in memory (with or without a UTF-8 byte-order mark).
  static std::unique_ptr<SaveContainer> FromXml(std::string_view document, std::vector<std::string>* repairs = nullptr);
};

}  // namespace Quenvo
