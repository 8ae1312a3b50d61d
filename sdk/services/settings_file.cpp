/*
 * Reads typed fields out of a JSON settings object and turns each fault into a one-line exception.
 * The constructor keeps the parsed root; callers pass it, or objects nested in it, to the readers,
 * which look the key up with Find and leave the output untouched when it is absent. Field faults
 * go through Fail, with a path built by FieldPath. A nested value should pass RequireObject before
 * its fields are read.
 */
#include "sdk/services/settings_file.h"

#include <cmath>

#include "sdk/services/json_document.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace Quenvo {
namespace {
std::string Shown(const nlohmann::json& v) { return JsonDocument::Shown(v); }
}  // namespace

// The argument has been moved from by the time the body runs, so the body uses path_.
SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {
  root_ = JsonDocument::Load(path_);
  if (!root_.is_object()) throw std::runtime_error(path_ + ": expected a JSON object at the top");
}

void SettingsFile::Fail(const std::string& field, const std::string& fault) const {
  throw std::runtime_error(path_ + ": " + field + ": " + fault);
}

// The pointer leads into `object` and lasts only as long as that value does. On a value that is
// not an object the lookup finds nothing, as if the field were left out.
const nlohmann::json* SettingsFile::Find(const nlohmann::json& object, const char* key) const {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

void SettingsFile::Read(const nlohmann::json& object, const std::string& where, const char* key, bool& out) const {
  const nlohmann::json* v = Find(object, key);
  if (!v) return;
  if (!v->is_boolean()) Fail(FieldPath(where, key), "expected true or false, got " + Shown(*v));
  out = v->get<bool>();
}

void SettingsFile::Read(const nlohmann::json& object, const std::string& where, const char* key, std::int32_t& out) const {
  const nlohmann::json* v = Find(object, key);
  if (!v) return;
  // A number written with a fraction is refused even when whole: 60 passes, 60.0 does not.
  if (!v->is_number_integer()) Fail(FieldPath(where, key), "expected an integer, got " + Shown(*v));
  // Large unsigned values must be caught before the signed read below, where 18446744073709551615
  // would turn into -1 and pass the range check.
  if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
    Fail(FieldPath(where, key), "integer out of range: " + Shown(*v));
  const auto wide = v->get<std::int64_t>();
  if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
    Fail(FieldPath(where, key), "integer out of range: " + Shown(*v));
  out = static_cast<std::int32_t>(wide);
}

// Accepts integers as well as fractions. The value is held as a double until its range is checked,
// so 1e39 is refused and not stored as infinity.
void SettingsFile::Read(const nlohmann::json& object, const std::string& where, const char* key, float& out) const {
  const nlohmann::json* v = Find(object, key);
  if (!v) return;
  if (!v->is_number()) Fail(FieldPath(where, key), "expected a number, got " + Shown(*v));
  const double wide = v->get<double>();
  // Past this a float holds only infinity.
  if (!(std::fabs(wide) <= std::numeric_limits<float>::max())) Fail(FieldPath(where, key), "number out of range: " + Shown(*v));
  out = static_cast<float>(wide);
}

void SettingsFile::ReadIn(const nlohmann::json& object, const std::string& where, const char* key, float& out,
                          float lo, float hi) const {
  Read(object, where, key, out);
  // `out` has already been overwritten here, so a refused value stays in it when Fail throws. The
  // negated test also refuses NaN.
  if (!(out >= lo && out <= hi))
    Fail(FieldPath(where, key), "must be from " + JsonDocument::Shown(lo) + " to " + JsonDocument::Shown(hi) +
                                    ", got " + JsonDocument::Shown(out));
}

void SettingsFile::ReadIn(const nlohmann::json& object, const std::string& where, const char* key, std::int32_t& out,
                          std::int32_t lo, std::int32_t hi) const {
  Read(object, where, key, out);
  if (out < lo || out > hi)
    Fail(FieldPath(where, key),
         "must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + std::to_string(out));
}

void SettingsFile::Read(const nlohmann::json& object, const std::string& where, const char* key, std::string& out) const {
  const nlohmann::json* v = Find(object, key);
  if (!v) return;
  if (!v->is_string()) Fail(FieldPath(where, key), "expected a string, got " + Shown(*v));
  out = v->get<std::string>();
}

const nlohmann::json& SettingsFile::Array(const nlohmann::json& object, const std::string& where, const char* key) const {
  // Static because the function returns a reference, which must outlive the call when the key is
  // absent.
  static const nlohmann::json empty = nlohmann::json::array();
  const nlohmann::json* v = Find(object, key);
  if (!v) return empty;
  if (!v->is_array()) Fail(FieldPath(where, key), "expected a list, got " + Shown(*v));
  return *v;
}

void SettingsFile::RequireObject(const nlohmann::json& value, const std::string& where) const {
  if (!value.is_object()) Fail(where, "expected an object, got " + Shown(value));
}

// Needs an object: asking an array's iterator for its key makes the JSON library throw its own
// error, without the file and field.
void SettingsFile::RejectUnknownFields(const nlohmann::json& object, const std::string& where,
                                       std::initializer_list<const char*> known) const {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool found = false;
    for (const char* k : known) found = found || it.key() == k;
    if (!found) Fail(FieldPath(where, JsonDocument::Name(it.key())), "unknown field");
  }
}

}  // namespace Quenvo
