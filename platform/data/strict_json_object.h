#pragma once
// StrictJsonObject: reads one JSON object of designer data field by field and
// turns every fault into one line naming the file, the field and what is
// wrong ("assets/levels/level_003.json: terrains[0].blockSize: must be greater
// than 0, got 0"). Keys nobody read are refused by Finish(), so a misspelt key
// fails loudly instead of silently falling back to a default.
//
// Every designer file (settings, levels, units, the shell's flow) is parsed by
// JsonDocument and read through this class, so all of them share one wording.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <set>
#include <string>

namespace plat {

class StrictJsonObject {
 public:
  // Throws when `value` is not an object. `value` must outlive the reader.
  StrictJsonObject(const nlohmann::json& value, std::string file, std::string path = {});

  bool Has(const std::string& key) const { return value_.contains(key); }
  // Fails with "missing" when the key is absent (for required arrays and objects).
  void Require(const std::string& key) const;
  // The raw value under `key`, or null when absent; the key counts as read.
  // For fields of a type of their own (a layer given by name or by number).
  const nlohmann::json* Find(const std::string& key);

  // Each getter throws when the key is missing and no fallback is given, or
  // when the value has the wrong type.
  bool Bool(const std::string& key, std::optional<bool> fallback = std::nullopt);
  double Number(const std::string& key, std::optional<double> fallback = std::nullopt);
  long long Integer(const std::string& key, std::optional<long long> fallback = std::nullopt);
  std::string String(const std::string& key, std::optional<std::string> fallback = std::nullopt);
  // A number that a float holds (past the float range there is only infinity).
  float Float(const std::string& key, std::optional<float> fallback = std::nullopt);
  // An integer that an int32 holds.
  std::int32_t Int32(const std::string& key, std::optional<std::int32_t> fallback = std::nullopt);
  // As above, from `lo` to `hi`, both included.
  double NumberIn(const std::string& key, double lo, double hi, std::optional<double> fallback = std::nullopt);
  float FloatIn(const std::string& key, float lo, float hi, std::optional<float> fallback = std::nullopt);
  std::int32_t Int32In(const std::string& key, std::int32_t lo, std::int32_t hi,
                       std::optional<std::int32_t> fallback = std::nullopt);
  // An array of exactly three numbers, each a float.
  glm::vec3 Vec3(const std::string& key, std::optional<glm::vec3> fallback = std::nullopt);
  // As Vec3, each coordinate from -limit to limit.
  glm::vec3 Vec3Within(const std::string& key, float limit, std::optional<glm::vec3> fallback = std::nullopt);
  // An array of three or four numbers from 0 to 1 (alpha 1 when left out).
  glm::vec4 Color(const std::string& key, std::optional<glm::vec4> fallback = std::nullopt);
  // A colour written "#RRGGBB" or "#RRGGBBAA", components 0 to 1.
  glm::vec4 HexColor(const std::string& key, std::optional<glm::vec4> fallback = std::nullopt);

  // Longest array a designer file may hold: more is a mistake, and would only slow start-up.
  static constexpr std::size_t kMaxArrayLength = 1000;
  // The length of the array under `key` (0 when absent).
  std::size_t Length(const std::string& key);
  // An optional array whose elements are handed to `each` with their own path.
  void Array(const std::string& key, const std::function<void(const nlohmann::json&, const std::string&)>& each);
  // An optional array of objects: each is read by `each`, then its unread keys are refused.
  void Objects(const std::string& key, const std::function<void(StrictJsonObject&)>& each);
  // A required object, read by `read`, then its unread keys refused.
  void Object(const std::string& key, const std::function<void(StrictJsonObject&)>& read);
  // Every key of the object in turn, for objects that map names to values.
  void Keys(const std::function<void(const std::string&)>& each) const;

  // Refuses the keys no getter asked for.
  void Finish() const;

  // The field path of `key` ("terrains[0].blockSize"); a key that is not
  // plainly printable is quoted and escaped, so a message stays one line.
  std::string PathOf(const std::string& key) const;
  [[noreturn]] void Fail(const std::string& key, const std::string& what) const;
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }

  // "got ..." text for a value as written in the file: one line, shortened.
  static std::string Shown(const nlohmann::json& v);
  [[noreturn]] static void FailAt(const std::string& file, const std::string& path, const std::string& what);

 private:
  const nlohmann::json* Field(const std::string& key, bool hasFallback);
  const nlohmann::json* ArrayField(const std::string& key);

  const nlohmann::json& value_;
  std::string file_;
  std::string path_;
  std::set<std::string> read_;
};

}  // namespace plat
