/*
 * Edits the saved level and wallet in place, through a reference into the save container. Each
 * edit rewrites both labels and then saves, so the panel and the stored values stay in step.
 */
#include "ui/debug_console.h"

#include <string>

#include "platform/core/node.h"
#include "platform/gui/label.h"
#include "sdk/save/save_manager.h"
#include "ui/label_writer.h"

namespace Quenvo {
namespace {
SaveContainer::Progression& Progress() { return SaveManager::saveContainer->progression; }
}  // namespace

void DebugConsole::OnDebugConsoleButtonPress() {
  ++nbrOfDebugPresses;
  // Presses 1 to 10 return here and the 11th opens the panel. The count is kept after closing, so
  // one more press reopens it.
  if (nbrOfDebugPresses <= kPressesToOpen) return;
  node().SetActive(true);
  UpdateDebugUI();
}

void DebugConsole::OnPressClose() { node().SetActive(false); }

void DebugConsole::UpdateDebugUI() {
  // Written only while testers look at it, so plain strings are fine.
  LabelWriter::Text(levelText, "Level " + std::to_string(Progress().level));
  LabelWriter::Text(coinsText, "Coins " + std::to_string(Progress().coins));
}

void DebugConsole::SetNextLevel(bool up) {
  auto& level = Progress().level;
  if (up)
    ++level;
  else if (level > 1)
    --level;
  UpdateDebugUI();
  SaveManager::Save(true);
}

void DebugConsole::AddCoins(std::int64_t coins) {
  auto& wallet = Progress().coins;
  wallet += coins;
  // Taking 1000 from a wallet of 400 gives -600, which is stored as 0.
  if (wallet < 0) wallet = 0;
  UpdateDebugUI();
  SaveManager::Save(true);
}

void DebugConsole::ClearSave() {
  SaveManager::Clear();
  SaveManager::Save(true);
  UpdateDebugUI();
}

}  // namespace Quenvo
