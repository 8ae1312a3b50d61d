#pragma once
// Reading designer data with errors that say where: every fault is thrown as
// std::runtime_error with one line "<file>: <field path>: <what is wrong>".
#include <glm/glm.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace plat {

class ContentReader {
 public:
  ContentReader(std::string file, const nlohmann::json& value, std::string path = {})
      : file_(std::move(file)), value_(&value), path_(std::move(path)) {}

  const nlohmann::json& value() const { return *value_; }
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }

  bool Has(const std::string& key) const { return value_->is_object() && value_->contains(key); }
  // A member (required), or an array element.
  ContentReader Field(const std::string& key) const;
  ContentReader Element(std::size_t index) const;
  std::size_t Size() const;  // of an array

  void RequireObject() const;
  void RequireArray() const;
  std::string String() const;
  int Int() const;
  bool Bool() const;
  std::string String(const std::string& key) const { return Field(key).String(); }
  int Int(const std::string& key) const { return Field(key).Int(); }
  std::string StringOr(const std::string& key, const std::string& fallback) const;
  int IntOr(const std::string& key, int fallback) const;
  bool BoolOr(const std::string& key, bool fallback) const;

  // A member not in `known` is a fault, so a misspelt field cannot be silently ignored.
  void RejectUnknown(std::initializer_list<const char*> known) const;
  // "#RRGGBB" or "#RRGGBBAA" as a colour with components 0..1.
  glm::vec4 Colour() const;

  [[noreturn]] void Fail(const std::string& fault) const;

  // Parses a whole file; a missing file or broken JSON is reported the same way.
  static nlohmann::json ParseFile(const std::string& file);

 private:
  std::string file_;
  const nlohmann::json* value_;
  std::string path_;
};

}  // namespace plat
