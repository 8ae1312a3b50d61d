#pragma once
// LabelWriter: writes numbers and texts into the toolkit's labels without
// building temporary strings, so counters updated every frame allocate
// nothing once their label has held a text that long. Every call accepts a
// null label and then does nothing, as a scene reference left unset would.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace plat {
class Label;
}

namespace Quenvo {

struct LabelWriter {
  static void Text(plat::Label* label, std::string_view text);
  // Plain decimal digits, the form of the wallet and every integer counter.
  static void Integer(plat::Label* label, std::int64_t value);
  // `pattern` with every "{0}" replaced by the decimal value ("World {0}").
  static void Formatted(plat::Label* label, std::string_view pattern, std::int64_t value);
  static std::string Format(std::string_view pattern, std::int64_t value);
  // `pattern` with every "{i}" replaced by values[i] ("Dug {0}% - needed {1}%"),
  // in one pass: a number put in is never read again as a placeholder.
  static std::string Format(std::string_view pattern, std::initializer_list<std::int64_t> values);

  // Shows or hides the label's node.
  static void Show(plat::Label* label, bool shown);
};

}  // namespace Quenvo
