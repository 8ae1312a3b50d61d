#include "sdk/services/settings_file.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace Quenvo {
namespace {
std::string Shown(const nlohmann::json& v) {
  std::string s = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}
}  // namespace

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {
  std::ifstream in(path_, std::ios::binary);
  if (!in) throw std::runtime_error(path_ + ": cannot open the file");
  std::stringstream text;
  text << in.rdbuf();
  try {
    root_ = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    // The library's message starts with its own tag; keep the useful part.
    std::string what = e.what();
    const auto colon = what.find("parse error");
    throw std::runtime_error(path_ + ": not valid JSON: " + (colon == std::string::npos ? what : what.substr(colon)));
  }
  if (!root_.is_object()) throw std::runtime_error(path_ + ": expected a JSON object at the top");
}

void SettingsFile::Fail(const std::string& field, const std::string& fault) const {
  throw std::runtime_error(path_ + ": " + field + ": " + fault);
}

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
  if (!v->is_number_integer()) Fail(FieldPath(where, key), "expected an integer, got " + Shown(*v));
  const auto wide = v->get<std::int64_t>();
  if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
    Fail(FieldPath(where, key), "integer out of range: " + Shown(*v));
  out = static_cast<std::int32_t>(wide);
}

void SettingsFile::Read(const nlohmann::json& object, const std::string& where, const char* key, float& out) const {
  const nlohmann::json* v = Find(object, key);
  if (!v) return;
  if (!v->is_number()) Fail(FieldPath(where, key), "expected a number, got " + Shown(*v));
  out = v->get<float>();
}

void SettingsFile::Read(const nlohmann::json& object, const std::string& where, const char* key, std::string& out) const {
  const nlohmann::json* v = Find(object, key);
  if (!v) return;
  if (!v->is_string()) Fail(FieldPath(where, key), "expected a string, got " + Shown(*v));
  out = v->get<std::string>();
}

const nlohmann::json& SettingsFile::Array(const nlohmann::json& object, const std::string& where, const char* key) const {
  static const nlohmann::json empty = nlohmann::json::array();
  const nlohmann::json* v = Find(object, key);
  if (!v) return empty;
  if (!v->is_array()) Fail(FieldPath(where, key), "expected a list, got " + Shown(*v));
  return *v;
}

void SettingsFile::RequireObject(const nlohmann::json& value, const std::string& where) const {
  if (!value.is_object()) Fail(where, "expected an object, got " + Shown(value));
}

void SettingsFile::RejectUnknownFields(const nlohmann::json& object, const std::string& where,
                                       std::initializer_list<const char*> known) const {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool found = false;
    for (const char* k : known) found = found || it.key() == k;
    if (!found) Fail(FieldPath(where, it.key()), "unknown field");
  }
}

}  // namespace Quenvo
