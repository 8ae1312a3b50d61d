// The shell's flow file on any bytes: a flow it accepts has every reference it
// wires resolved and every price and reward in range; every refusal is one
// line starting with the file's name. Anything else (another exception, a
// crash) is a finding.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/data/json_document.h"
#include "shell/game_level_info.h"
#include "shell/shell_content.h"

using fuzzcheck::Require;

namespace {

constexpr const char* kName = "fuzz/shell_flow_fuzz.json";

bool UnitColour(const glm::vec4& c) {
  for (int i = 0; i < 4; ++i)
    if (!(c[i] >= 0.f && c[i] <= 1.f)) return false;
  return true;
}

void CheckWiring(const ShellContent& c) {
  Require(c.idleState && c.menuState && c.shopState && c.splashLevels && c.money, "the controller is wired");
  Require(c.publisher.stateMachine().initialState != nullptr, "the machine has a first state");
  for (const auto& t : c.publisher.stateMachine().touchTransitions)
    Require(t.from && t.to && !t.touchAreaId.empty(), "a touch transition is wired");
  for (const auto& item : c.shopItems) Require(item.price >= 0 && UnitColour(item.colour), "a shop item in range");
  for (const auto& button : c.gameplay.buttons) Require(UnitColour(button.colour), "a button colour in range");
  for (std::size_t i = 0; i < c.splashLevels->Count(); ++i)
    if (auto level = std::dynamic_pointer_cast<GameLevelInfo>(c.splashLevels->At(i)))
      Require(level->CoinsReward() >= 0 && !level->name.empty(), "a level in range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    ShellContent content;
    content.Load(plat::JsonDocument::Parse(text, kName), kName);
    CheckWiring(content);
  } catch (const std::runtime_error& e) {
    fuzzcheck::OneLineNaming(e.what(), std::string(kName) + ": ");
  }
  return 0;
}
