#include "platform/data/json_document.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace plat {
namespace {

// The deepest nesting of arrays and objects, counting only brackets outside strings.
int NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > JsonDocument::kMaxDepth) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

std::string Shorten(std::string text, std::size_t limit = JsonDocument::kShownLength) {
  if (text.size() > limit) {
    std::size_t cut = limit - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 sequence
    text = text.substr(0, cut) + "...";
  }
  return text;
}

}  // namespace

nlohmann::json JsonDocument::Parse(std::string_view text, const std::string& path) {
  if (NestingDepth(text) > kMaxDepth)
    throw std::runtime_error(path + ": nested deeper than " + std::to_string(kMaxDepth) + " levels");
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    // The library's text starts with its own tag ("[json.exception.parse_error.101] "); keep the rest.
    std::string what = e.what();
    const auto tag = what.find("] ");
    if (tag != std::string::npos) what = what.substr(tag + 2);
    // Its message may quote the file's bytes: escape them like any other text from the file.
    // It also quotes what it last read, which can be most of the file: keep its end.
    const std::string lastRead = "last read: '";
    const auto quoted = what.find(lastRead);
    const auto closing = what.rfind('\'');
    if (quoted != std::string::npos && closing > quoted + lastRead.size()) {
      const std::size_t from = quoted + lastRead.size();
      std::string read = what.substr(from, closing - from);
      if (read.size() > kShownLength) {
        std::size_t cut = read.size() - (kShownLength - 3);
        while (cut < read.size() && (static_cast<unsigned char>(read[cut]) & 0xC0) == 0x80) ++cut;
        read = "..." + read.substr(cut);
      }
      what = what.substr(0, from) + read + what.substr(closing);
    }
    std::string line = nlohmann::json(what).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line = line.substr(1, line.size() - 2);
    line = Shorten(std::move(line), 4 * kShownLength);
    throw std::runtime_error(path + ": not valid JSON: " + line);
  }
}

nlohmann::json JsonDocument::Load(const std::string& path) {
  // A folder opens as a stream of nothing, which would read as empty JSON.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw std::runtime_error(path + ": is a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error(path + ": cannot read the file");
  return Parse(text.str(), path);
}

std::string JsonDocument::Shown(const nlohmann::json& value) {
  // Nesting is bounded by Parse, so printing cannot run deep; dump escapes
  // control characters and replaces bytes that are not UTF-8.
  return Shorten(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string JsonDocument::Quoted(std::string_view text) {
  // As a JSON string: quotes, backslashes and control characters escaped,
  // bytes that are not UTF-8 replaced. Only the start is needed for the message.
  const std::string head(text.substr(0, 4 * kShownLength));
  std::string out = nlohmann::json(head).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (out.size() <= kShownLength + 2 && head.size() == text.size()) return out;
  return "\"" + Shorten(out.substr(1, out.size() - 2) + "...") + "\"";
}

std::string JsonDocument::SingleQuoted(std::string_view text) {
  const std::string quoted = Quoted(text);
  return "'" + quoted.substr(1, quoted.size() - 2) + "'";
}

std::string JsonDocument::Name(std::string_view key) {
  bool plain = !key.empty() && key.size() <= kShownLength;
  for (const char ch : key) {
    const auto c = static_cast<unsigned char>(ch);
    plain = plain && c > 0x20 && c < 0x7F && c != '"' && c != '\\';
  }
  return plain ? std::string(key) : Quoted(key);
}

}  // namespace plat
