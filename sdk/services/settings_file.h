#pragma once
// Reading a designer settings asset (a JSON object). Every fault stops the
// load with one line naming the file, the field and what is wrong:
//   "assets/settings/build_settings.json: targetFPS: expected an integer, got \"sixty\""
// A field left out keeps its code default; a field the asset does not have is
// a fault, so that a misspelt name cannot be silently ignored.
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace Quenvo {

class SettingsFile {
 public:
  // Reads and parses the file; throws std::runtime_error when it is missing or not a JSON object.
  explicit SettingsFile(std::string path);

  const std::string& path() const { return path_; }
  const nlohmann::json& root() const { return root_; }

  // `where` is the field's path for messages ("Li_SoundEffects[2]"); empty at the root.
  void Read(const nlohmann::json& object, const std::string& where, const char* key, bool& out) const;
  void Read(const nlohmann::json& object, const std::string& where, const char* key, std::int32_t& out) const;
  void Read(const nlohmann::json& object, const std::string& where, const char* key, float& out) const;
  void Read(const nlohmann::json& object, const std::string& where, const char* key, std::string& out) const;
  // As Read, then refuses a value outside [lo, hi] (a value left out keeps `out`, which must lie inside).
  void ReadIn(const nlohmann::json& object, const std::string& where, const char* key, float& out, float lo,
              float hi) const;
  void ReadIn(const nlohmann::json& object, const std::string& where, const char* key, std::int32_t& out,
              std::int32_t lo, std::int32_t hi) const;
  // The array under `key` (an empty one when absent).
  const nlohmann::json& Array(const nlohmann::json& object, const std::string& where, const char* key) const;
  void RequireObject(const nlohmann::json& value, const std::string& where) const;
  void RejectUnknownFields(const nlohmann::json& object, const std::string& where,
                           std::initializer_list<const char*> known) const;

  static std::string FieldPath(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
  }
  [[noreturn]] void Fail(const std::string& field, const std::string& fault) const;

 private:
  const nlohmann::json* Find(const nlohmann::json& object, const char* key) const;
  std::string path_;
  nlohmann::json root_;
};

}  // namespace Quenvo
