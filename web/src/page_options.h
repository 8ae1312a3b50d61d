#pragma once
// The options a page can pass (from its URL's query, see site/page.js): the
// desktop program's spellings, those that mean something in a browser.
//
//   --scene NAME   --seed N   --size WxH   --fixed-dt S
#include <optional>
#include <string>

#include "app/command_line.h"

// Parses argv into the desktop's CommandLine; on a bad or foreign option
// returns nullopt with one line in `error`.
std::optional<CommandLine> ParsePageOptions(int argc, const char* const* argv, std::string& error);
