/*
 * Reads typed fields out of one JSON object and throws a runtime_error at the first fault. The
 * getters look keys up through Field, which also records each key asked for; Finish compares that
 * record with the object's own keys, so it belongs after the last getter. Range-checked getters
 * build on the plain ones, and every failure ends in FailAt, which writes the message. Array hands
 * out elements with their paths, from which a caller can build nested readers.
 */
#include "gameplay/terrain/strict_json_object.h"

#include <climits>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "sdk/services/json_document.h"

// Only a reference to `value` is kept, so the JSON must outlive this reader. The check uses the
// members because the parameters have been moved from.
StrictJsonObject::StrictJsonObject(const nlohmann::json& value, std::string file, std::string path)
    : value_(value), file_(std::move(file)), path_(std::move(path)) {
  if (!value_.is_object()) FailAt(file_, path_, "must be an object, got " + Shown(value_));
}

std::string StrictJsonObject::Shown(const nlohmann::json& v) { return Quenvo::JsonDocument::Shown(v); }

void StrictJsonObject::FailAt(const std::string& file, const std::string& path, const std::string& what) {
  // For example "a.json: terrains[0].blockSize: missing"; an empty path, as for the root object,
  // leaves out the middle part.
  throw std::runtime_error(file + ": " + (path.empty() ? std::string() : path + ": ") + what);
}

void StrictJsonObject::Fail(const std::string& key, const std::string& what) const {
  FailAt(file_, PathOf(key), what);
}

const nlohmann::json* StrictJsonObject::Field(const std::string& key) {
  // Recorded even when the key is absent, and before any type check. Has() does not come through
  // here, so testing for a key alone leaves it unknown to Finish.
  read_.insert(key);
  auto it = value_.find(key);
  return it == value_.end() ? nullptr : &*it;
}

// The fallback serves only an absent key: an explicit null is found by Field and fails the type
// check.
double StrictJsonObject::Number(const std::string& key, std::optional<double> fallback) {
  const nlohmann::json* v = Field(key);
  if (!v) {
    if (fallback) return *fallback;
    Fail(key, "missing");
  }
  if (!v->is_number()) Fail(key, "must be a number, got " + Shown(*v));
  return v->get<double>();
}

long long StrictJsonObject::Integer(const std::string& key, std::optional<long long> fallback) {
  const nlohmann::json* v = Field(key);
  if (!v) {
    if (fallback) return *fallback;
    Fail(key, "missing");
  }
  // A number written as 2.0 is stored as floating point and refused here.
  if (!v->is_number_integer()) Fail(key, "must be an integer, got " + Shown(*v));
  // Without this, 9223372036854775808 would come out of the signed conversion as a negative
  // number.
  if (v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
    Fail(key, "integer out of range, got " + Shown(*v));
  return v->get<long long>();
}

std::string StrictJsonObject::String(const std::string& key, std::optional<std::string> fallback) {
  const nlohmann::json* v = Field(key);
  if (!v) {
    if (fallback) return *fallback;
    Fail(key, "missing");
  }
  if (!v->is_string()) Fail(key, "must be a string, got " + Shown(*v));
  return v->get<std::string>();
}

glm::vec3 StrictJsonObject::Vec3(const std::string& key, std::optional<glm::vec3> fallback) {
  const nlohmann::json* v = Field(key);
  if (!v) {
    if (fallback) return *fallback;
    Fail(key, "missing");
  }
  if (!v->is_array() || v->size() != 3) Fail(key, "must be an array of 3 numbers, got " + Shown(*v));
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) {
    const auto& e = (*v)[static_cast<std::size_t>(i)];
    if (!e.is_number()) Fail(key, "must be an array of 3 numbers, got " + Shown(*v));
    // Checked before the cast: a double past the float range has no float value.
    const double d = e.get<double>();
    // 1e39 is a valid double but is refused here; the negated comparison would also catch a NaN.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) Fail(key, "number out of range, got " + Shown(*v));
    out[i] = static_cast<float>(d);
  }
  return out;
}

namespace {
// Stream formatting drops trailing zeros, so a bound of 5 reads "5", not "5.000000".
std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

double StrictJsonObject::NumberIn(const std::string& key, double lo, double hi, std::optional<double> fallback) {
  const double v = Number(key, fallback);
  // The fallback is held to the range too, so a default outside it throws when the key is absent.
  if (!(v >= lo && v <= hi)) Fail(key, "must be from " + Num(lo) + " to " + Num(hi) + ", got " + Num(v));
  return v;
}

glm::vec3 StrictJsonObject::Vec3Within(const std::string& key, float limit, std::optional<glm::vec3> fallback) {
  const glm::vec3 v = Vec3(key, fallback);
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(v[i]) <= limit))
      Fail(key, "every coordinate must be from " + Num(-limit) + " to " + Num(limit) + ", got " + Num(v[i]));
  return v;
}

glm::vec4 StrictJsonObject::Color(const std::string& key, std::optional<glm::vec4> fallback) {
  const nlohmann::json* v = Field(key);
  if (!v) {
    if (fallback) return *fallback;
    Fail(key, "missing");
  }
  const std::string expected = "must be an array of 3 or 4 numbers from 0 to 1, got " + Shown(*v);
  if (!v->is_array() || v->size() < 3 || v->size() > 4) Fail(key, expected);
  // Starting from ones supplies the alpha: [0.2, 0.4, 0.6] gives (0.2, 0.4, 0.6, 1).
  glm::vec4 out(1.f);
  for (std::size_t i = 0; i < v->size(); ++i) {
    const auto& e = (*v)[i];
    if (!e.is_number()) Fail(key, expected);
    const double c = e.get<double>();
    if (!(c >= 0.0 && c <= 1.0)) Fail(key, expected);
    out[static_cast<int>(i)] = static_cast<float>(c);
  }
  return out;
}

void StrictJsonObject::Array(const std::string& key,
                             const std::function<void(const nlohmann::json&, const std::string&)>& each) {
  const nlohmann::json* v = Field(key);
  // An absent key counts as an empty array, with no call to `each`.
  if (!v) return;
  if (!v->is_array()) Fail(key, "must be an array, got " + Shown(*v));
  if (v->size() > kMaxArrayLength)
    Fail(key, "must hold at most " + std::to_string(kMaxArrayLength) + " entries, got " + std::to_string(v->size()));
  // The second element of "terrains" at the root gets the path "terrains[1]". An exception from
  // `each` ends the walk, leaving later elements unvisited.
  for (std::size_t i = 0; i < v->size(); ++i) each((*v)[i], PathOf(key) + "[" + std::to_string(i) + "]");
}

void StrictJsonObject::Finish() const {
  for (auto it = value_.begin(); it != value_.end(); ++it)
    if (!read_.count(it.key())) Fail(Quenvo::JsonDocument::Name(it.key()), "unknown key");
}
