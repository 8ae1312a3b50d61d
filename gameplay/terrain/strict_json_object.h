#pragma once
// StrictJsonObject: reads one JSON object of designer data field by field and
// turns every fault into one line naming the file, the field and what is
// wrong. Keys nobody read are refused by Finish(), so a misspelt key fails
// loudly instead of silently falling back to a default.
#include <nlohmann/json.hpp>

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <set>
#include <string>

class StrictJsonObject {
 public:
  // Throws when `value` is not an object.
  StrictJsonObject(const nlohmann::json& value, std::string file, std::string path);

  bool Has(const std::string& key) const { return value_.contains(key); }

  // Each getter throws when the key is missing and no fallback is given, or
  // when the value has the wrong type.
  double Number(const std::string& key, std::optional<double> fallback = std::nullopt);
  long long Integer(const std::string& key, std::optional<long long> fallback = std::nullopt);
  std::string String(const std::string& key, std::optional<std::string> fallback = std::nullopt);
  // A number from `lo` to `hi`, both included.
  double NumberIn(const std::string& key, double lo, double hi, std::optional<double> fallback = std::nullopt);
  // An array of exactly three numbers, each a float.
  glm::vec3 Vec3(const std::string& key, std::optional<glm::vec3> fallback = std::nullopt);
  // As Vec3, each coordinate from -limit to limit.
  glm::vec3 Vec3Within(const std::string& key, float limit, std::optional<glm::vec3> fallback = std::nullopt);
  // An array of three or four numbers from 0 to 1 (alpha 1 when left out).
  glm::vec4 Color(const std::string& key, std::optional<glm::vec4> fallback = std::nullopt);
  // Longest array a designer file may hold: more is a mistake, and would only slow start-up.
  static constexpr std::size_t kMaxArrayLength = 1000;
  // An optional array whose elements are handed to `each` with their own path.
  void Array(const std::string& key, const std::function<void(const nlohmann::json&, const std::string&)>& each);

  // Refuses the keys no getter asked for.
  void Finish() const;

  // The field path of `key` ("terrains[0].blockSize").
  std::string PathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
  [[noreturn]] void Fail(const std::string& key, const std::string& what) const;
  const std::string& file() const { return file_; }

  // "got ..." text for a value as written in the file: one line, shortened.
  static std::string Shown(const nlohmann::json& v);
  [[noreturn]] static void FailAt(const std::string& file, const std::string& path, const std::string& what);

 private:
  const nlohmann::json* Field(const std::string& key);

  const nlohmann::json& value_;
  std::string file_;
  std::string path_;
  std::set<std::string> read_;
};
