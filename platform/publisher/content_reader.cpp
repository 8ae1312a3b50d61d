/*
 * Walks a parsed JSON document and turns its members into typed values. Field and Element return a
 * child reader with the same file name and a longer path, so a fault names its exact place:
 * Field("items").Element(2).Field("price") reports items[2].price. The typed reads check the JSON
 * type first and throw through Fail on a mismatch. Readers point into the document without copying
 * it, so it must outlive them.
 */
#include "platform/publisher/content_reader.h"

#include <fstream>
#include <limits>
#include <stdexcept>

namespace plat {

void ContentReader::Fail(const std::string& fault) const {
  throw std::runtime_error(file_ + ": " + (path_.empty() ? std::string("(root)") : path_) + ": " + fault);
}

ContentReader ContentReader::Field(const std::string& key) const {
  RequireObject();
  const std::string child = path_.empty() ? key : path_ + "." + key;
  // The child reader is made here only to put the absent member's path in the message. The check
  // has to come first, because operator[] on a const json must not be given an absent key.
  if (!value_->contains(key)) ContentReader(file_, *value_, child).Fail("missing");
  return ContentReader(file_, (*value_)[key], child);
}

ContentReader ContentReader::Element(std::size_t index) const {
  RequireArray();
  const std::string child = path_ + "[" + std::to_string(index) + "]";
  if (index >= value_->size()) ContentReader(file_, *value_, child).Fail("missing");
  return ContentReader(file_, (*value_)[index], child);
}

std::size_t ContentReader::Size() const {
  RequireArray();
  return value_->size();
}

void ContentReader::RequireObject() const {
  if (!value_->is_object()) Fail("must be an object");
}

void ContentReader::RequireArray() const {
  if (!value_->is_array()) Fail("must be an array");
}

std::string ContentReader::String() const {
  if (!value_->is_string()) Fail("must be a string");
  return value_->get<std::string>();
}

int ContentReader::Int() const {
  if (!value_->is_number_integer()) Fail("must be a whole number");
  // Read at 64 bits so that 3000000000 is caught by the range check instead of being narrowed to a
  // wrong int.
  const auto v = value_->get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail("out of range");
  return static_cast<int>(v);
}

bool ContentReader::Bool() const {
  if (!value_->is_boolean()) Fail("must be true or false");
  return value_->get<bool>();
}

// The fallback stands in for an absent key only; a key present with the wrong type, null included,
// still fails.
std::string ContentReader::StringOr(const std::string& key, const std::string& fallback) const {
  return Has(key) ? Field(key).String() : fallback;
}
int ContentReader::IntOr(const std::string& key, int fallback) const { return Has(key) ? Field(key).Int() : fallback; }
bool ContentReader::BoolOr(const std::string& key, bool fallback) const {
  return Has(key) ? Field(key).Bool() : fallback;
}

void ContentReader::RejectUnknown(std::initializer_list<const char*> known) const {
  RequireObject();
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) Field(it.key()).Fail("unknown field");
  }
}

glm::vec4 ContentReader::Colour() const {
  const std::string s = String();
  const bool shape = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                     s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!shape) Fail("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not \"" + s + "\"");
  glm::vec4 c(1.f);
  // Pairs of digits fill the components in turn: "#FF8000" gives 1, 128/255 (about 0.5) and 0, and
  // alpha keeps its starting 1. Nine characters give a fourth pass, which sets alpha.
  for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i)
    c[static_cast<int>(i)] = static_cast<float>(std::stoi(s.substr(1 + i * 2, 2), nullptr, 16)) / 255.f;
  return c;
}

nlohmann::json ContentReader::ParseFile(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file + ": (file): cannot be read");
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(file + ": (file): not valid JSON (byte " + std::to_string(e.byte) + ")");
  }
}

}  // namespace plat
