/*
 * Checks and converts the fields of one parsed JSON object, throwing std::runtime_error at the
 * first fault. Values are looked up through Find, which notes the key in read_; Finish compares
 * the object's keys with that set, so it must run after the last read. Object and Objects call it
 * themselves for the nested readers they create, while whoever builds the outermost reader has to
 * call it. The narrower getters build on the wider ones: Int32In on Int32, and that on Integer, so
 * each layer adds one check.
 */
#include "platform/data/strict_json_object.h"

#include <climits>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "platform/data/json_document.h"

namespace plat {
namespace {

// Uses the stream's default six significant digits, so 0.1f widened to double prints as 0.1.
// Floats come here as well, because float to double is a promotion and wins over the conversion to
// int32.
std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
// Whole numbers in all their digits ("1000000", not "1e+06").
std::string Num(std::int32_t v) { return std::to_string(v); }

// "must be from lo to hi, got v" unless lo <= v <= hi (NaN never passes).
template <typename T>
void CheckRange(const StrictJsonObject& o, const std::string& key, T v, T lo, T hi) {
  if (!(v >= lo && v <= hi)) o.Fail(key, "must be from " + Num(lo) + " to " + Num(hi) + ", got " + Num(v));
}

}  // namespace

// The file and path are stored before the check so that its message can use them. An empty path
// stands for the root object, and FailAt then leaves that part out.
StrictJsonObject::StrictJsonObject(const nlohmann::json& value, std::string file, std::string path)
    : value_(value), file_(std::move(file)), path_(std::move(path)) {
  if (!value_.is_object()) FailAt(file_, path_, "must be an object, got " + Shown(value_));
}

std::string StrictJsonObject::Shown(const nlohmann::json& v) { return JsonDocument::Shown(v); }

void StrictJsonObject::FailAt(const std::string& file, const std::string& path, const std::string& what) {
  throw std::runtime_error(file + ": " + (path.empty() ? std::string() : path + ": ") + what);
}

// Only the new key is escaped here, since path_ was already built from escaped names by the parent
// reader.
std::string StrictJsonObject::PathOf(const std::string& key) const {
  const std::string name = JsonDocument::Name(key);
  return path_.empty() ? name : path_ + "." + name;
}

void StrictJsonObject::Fail(const std::string& key, const std::string& what) const {
  FailAt(file_, PathOf(key), what);
}

void StrictJsonObject::Require(const std::string& key) const {
  if (!Has(key)) Fail(key, "missing");
}

const nlohmann::json* StrictJsonObject::Find(const std::string& key) {
  // Noted before the lookup, so a key counts as read whatever its value turns out to be, and
  // asking for an absent key does no harm.
  read_.insert(key);
  auto it = value_.find(key);
  return it == value_.end() ? nullptr : &*it;
}

// Null when the key is absent and a fallback stands in; "missing" when there is none.
const nlohmann::json* StrictJsonObject::Field(const std::string& key, bool hasFallback) {
  const nlohmann::json* v = Find(key);
  if (!v && !hasFallback) Fail(key, "missing");
  return v;
}

bool StrictJsonObject::Bool(const std::string& key, std::optional<bool> fallback) {
  const nlohmann::json* v = Field(key, fallback.has_value());
  // Field returns null only when there is a fallback, so this dereference is sound. A JSON null in
  // the file is a present value and fails the type check instead of selecting the fallback.
  if (!v) return *fallback;
  if (!v->is_boolean()) Fail(key, "must be true or false, got " + Shown(*v));
  return v->get<bool>();
}

double StrictJsonObject::Number(const std::string& key, std::optional<double> fallback) {
  const nlohmann::json* v = Field(key, fallback.has_value());
  if (!v) return *fallback;
  if (!v->is_number()) Fail(key, "must be a number, got " + Shown(*v));
  return v->get<double>();
}

long long StrictJsonObject::Integer(const std::string& key, std::optional<long long> fallback) {
  const nlohmann::json* v = Field(key, fallback.has_value());
  if (!v) return *fallback;
  // 3.0 is refused too: the parser stores it as floating point, although its value is whole.
  if (!v->is_number_integer()) Fail(key, "must be an integer, got " + Shown(*v));
  // The parser keeps non-negative integers as unsigned 64-bit, so 9223372036854775808 passes the
  // type check but would turn negative in a long long.
  if (v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
    Fail(key, "integer out of range, got " + Shown(*v));
  return v->get<long long>();
}

std::string StrictJsonObject::String(const std::string& key, std::optional<std::string> fallback) {
  const nlohmann::json* v = Field(key, fallback.has_value());
  if (!v) return *fallback;
  if (!v->is_string()) Fail(key, "must be a string, got " + Shown(*v));
  return v->get<std::string>();
}

float StrictJsonObject::Float(const std::string& key, std::optional<float> fallback) {
  // The fallback is returned as it is, without widening to double and back. Past this line Number
  // is called without one, so value_.at(key) below cannot miss.
  if (fallback && !Has(key)) return *fallback;
  const double wide = Number(key);
  // Checked before the cast: a double past the float range has no float value.
  if (!(std::fabs(wide) <= std::numeric_limits<float>::max()))
    Fail(key, "number out of range, got " + Shown(value_.at(key)));
  return static_cast<float>(wide);
}

std::int32_t StrictJsonObject::Int32(const std::string& key, std::optional<std::int32_t> fallback) {
  if (fallback && !Has(key)) return *fallback;
  const long long wide = Integer(key);
  // 3000000000 fits a long long and gets this far; the cast below would change its value.
  if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
    Fail(key, "integer out of range, got " + Shown(value_.at(key)));
  return static_cast<std::int32_t>(wide);
}

double StrictJsonObject::NumberIn(const std::string& key, double lo, double hi, std::optional<double> fallback) {
  // The fallback passes through the same range check, so a default outside lo to hi throws when
  // the key is absent.
  const double v = Number(key, fallback);
  CheckRange(*this, key, v, lo, hi);
  return v;
}

float StrictJsonObject::FloatIn(const std::string& key, float lo, float hi, std::optional<float> fallback) {
  const float v = Float(key, fallback);
  CheckRange(*this, key, v, lo, hi);
  return v;
}

std::int32_t StrictJsonObject::Int32In(const std::string& key, std::int32_t lo, std::int32_t hi,
                                       std::optional<std::int32_t> fallback) {
  const std::int32_t v = Int32(key, fallback);
  CheckRange(*this, key, v, lo, hi);
  return v;
}

glm::vec3 StrictJsonObject::Vec3(const std::string& key, std::optional<glm::vec3> fallback) {
  const nlohmann::json* v = Field(key, fallback.has_value());
  if (!v) return *fallback;
  if (!v->is_array() || v->size() != 3) Fail(key, "must be an array of 3 numbers, got " + Shown(*v));
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) {
    const auto& e = (*v)[static_cast<std::size_t>(i)];
    if (!e.is_number()) Fail(key, "must be an array of 3 numbers, got " + Shown(*v));
    // Checked before the cast: a double past the float range has no float value.
    const double d = e.get<double>();
    // 1e39 is a valid double but is refused here; the negated comparison would refuse NaN as well.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) Fail(key, "number out of range, got " + Shown(*v));
    out[i] = static_cast<float>(d);
  }
  return out;
}

glm::vec3 StrictJsonObject::Vec3Within(const std::string& key, float limit, std::optional<glm::vec3> fallback) {
  const glm::vec3 v = Vec3(key, fallback);
  // Reports the first coordinate out of range: with a limit of 100, [0, 250, 300] fails with "got
  // 250". A fallback is held to the limit too.
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(v[i]) <= limit))
      Fail(key, "every coordinate must be from " + Num(-limit) + " to " + Num(limit) + ", got " + Num(v[i]));
  return v;
}

glm::vec4 StrictJsonObject::Color(const std::string& key, std::optional<glm::vec4> fallback) {
  const nlohmann::json* v = Field(key, fallback.has_value());
  if (!v) return *fallback;
  const std::string expected = "must be an array of 3 or 4 numbers from 0 to 1, got " + Shown(*v);
  if (!v->is_array() || v->size() < 3 || v->size() > 4) Fail(key, expected);
  // Starting from ones supplies the alpha: [0.2, 0.4, 0.6] overwrites three components and leaves
  // the fourth at 1.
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

glm::vec4 StrictJsonObject::HexColor(const std::string& key, std::optional<glm::vec4> fallback) {
  if (fallback && !Has(key)) return *fallback;
  const std::string s = String(key);
  // Only hex digits may follow the '#', which keeps std::stoi below from throwing its own
  // exception without file or field.
  const bool shape = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                     s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!shape) Fail(key, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not " + JsonDocument::Quoted(s));
  glm::vec4 c(1.f);
  // Each pair starts at 1 + i * 2: "#FF8000" gives FF, 80 and 00, so 1, about 0.502 and 0, and
  // alpha stays 1. Nine characters allow a fourth round, which reads the alpha.
  for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i)
    c[static_cast<int>(i)] = static_cast<float>(std::stoi(s.substr(1 + i * 2, 2), nullptr, 16)) / 255.f;
  return c;
}

// Absent gives null rather than an error, so a caller that needs the array calls Require first.
// The length limit is applied before any element is visited.
const nlohmann::json* StrictJsonObject::ArrayField(const std::string& key) {
  const nlohmann::json* v = Find(key);
  if (!v) return nullptr;
  if (!v->is_array()) Fail(key, "must be an array, got " + Shown(*v));
  if (v->size() > kMaxArrayLength)
    Fail(key, "must hold at most " + std::to_string(kMaxArrayLength) + " entries, got " + std::to_string(v->size()));
  return v;
}

// Asking for the length marks the key as read, so Finish accepts the array even if its elements
// are not visited.
std::size_t StrictJsonObject::Length(const std::string& key) {
  const nlohmann::json* v = ArrayField(key);
  return v ? v->size() : 0;
}

void StrictJsonObject::Array(const std::string& key,
                             const std::function<void(const nlohmann::json&, const std::string&)>& each) {
  const nlohmann::json* v = ArrayField(key);
  if (!v) return;
  for (std::size_t i = 0; i < v->size(); ++i) each((*v)[i], PathOf(key) + "[" + std::to_string(i) + "]");
}

void StrictJsonObject::Objects(const std::string& key, const std::function<void(StrictJsonObject&)>& each) {
  // The element reader lives only for this one call, so `each` must not keep a reference to it.
  // Finish runs after `each` returns, when the element's reads are complete.
  Array(key, [&](const nlohmann::json& v, const std::string& path) {
    StrictJsonObject element(v, file_, path);
    each(element);
    element.Finish();
  });
}

void StrictJsonObject::Object(const std::string& key, const std::function<void(StrictJsonObject&)>& read) {
  // Field without a fallback throws on a missing key, so the dereference is sound; the child's
  // constructor refuses a value that is not an object.
  StrictJsonObject child(*Field(key, false), file_, PathOf(key));
  read(child);
  child.Finish();
}

// Listing a key does not mark it as read: each one still has to be fetched through a getter, or
// Finish refuses it.
void StrictJsonObject::Keys(const std::function<void(const std::string&)>& each) const {
  for (auto it = value_.begin(); it != value_.end(); ++it) each(it.key());
}

// Stops at the first unread key, so a file with several misspelt keys reports them one run at a
// time.
void StrictJsonObject::Finish() const {
  for (auto it = value_.begin(); it != value_.end(); ++it)
    if (!read_.count(it.key())) Fail(it.key(), "unknown key");
}

}  // namespace plat
