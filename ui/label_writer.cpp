/*
 * Turns numbers into decimal text and passes the result to the toolkit's labels. Integer converts
 * in a stack buffer, while Formatted goes through Format, whose single-value form forwards a
 * one-element list to the general one.
 */
#include "ui/label_writer.h"

#include <charconv>
#include <cstdio>

#include "platform/core/node.h"
#include "platform/gui/label.h"

namespace Quenvo {

void LabelWriter::Text(plat::Label* label, std::string_view text) {
  if (label) label->SetText(text);
}

void LabelWriter::Integer(plat::Label* label, std::int64_t value) {
  if (!label) return;
  // The longest 64-bit value takes 20 characters with its minus sign, so the conversion cannot run
  // out of room.
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  label->SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

std::string LabelWriter::Format(std::string_view pattern, std::int64_t value) { return Format(pattern, {value}); }

std::string LabelWriter::Format(std::string_view pattern, std::initializer_list<std::int64_t> values) {
  std::string out;
  out.reserve(pattern.size() + 20 * values.size());
  for (std::size_t i = 0; i < pattern.size();) {
    // values.size() stands for "no placeholder here". With one value, "{0}" gives slot 0 and is
    // replaced, while "{1}" gives slot 1, fails the test below and is copied character by
    // character.
    const std::size_t slot = i + 2 < pattern.size() && pattern[i] == '{' && pattern[i + 2] == '}' &&
                                     pattern[i + 1] >= '0' && pattern[i + 1] <= '9'
                                 ? static_cast<std::size_t>(pattern[i + 1] - '0')
                                 : values.size();
    if (slot < values.size()) {
      char digits[24];
      const auto end = std::to_chars(digits, digits + sizeof digits, values.begin()[slot]).ptr;
      out.append(digits, static_cast<std::size_t>(end - digits));
      i += 3;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

void LabelWriter::Formatted(plat::Label* label, std::string_view pattern, std::int64_t value) {
  if (label) label->SetText(Format(pattern, value));
}

void LabelWriter::Show(plat::Label* label, bool shown) {
  if (label) label->node().SetActive(shown);
}

}  // namespace Quenvo
