#include "app/level_preparer.h"

#include <system_error>

#include "sdk/levels/level_settings.h"
#include "sdk/save/save_manager.h"

LevelPreparer::LevelPreparer(std::string assetsPath, std::shared_ptr<const Quenvo::LevelSettings> settings)
    : assetsPath_(std::move(assetsPath)), settings_(std::move(settings)) {}

LevelPreparer::~LevelPreparer() { CancelPending(); }

void LevelPreparer::CancelPending() {
  if (!pending_.valid()) return;
  cancel_->store(true);
  pending_.wait();
  pending_ = {};
  pendingLevel_ = 0;
}

GeneratedLevelKind LevelPreparer::KindOf(std::int32_t level) const {
  GeneratedLevelKind kind;
  kind.levelNumber = level;
  if (!settings_) return kind;
  const Quenvo::WorldPosition at = settings_->WalkWorlds(level);
  kind.stepIndex = at.stepIndex;
  // Colours follow the world number as the step row's pictures do.
  kind.worldIndex = at.worldNumber - 1;
  const auto world = static_cast<std::size_t>(at.worldIndex);
  if (world < settings_->worldLevels.size()) {
    const auto& subs = settings_->worldLevels[world].subLevels;
    if (static_cast<std::size_t>(at.stepIndex) < subs.size())
      kind.type = subs[static_cast<std::size_t>(at.stepIndex)].levelType;
  }
  return kind;
}

void LevelPreparer::Prepare(std::int32_t level) {
  if (!Quenvo::SaveManager::saveContainer) return;
  if (pendingLevel_ == level && pending_.valid()) return;
  CancelPending();
  // The board is copied now: the proof plays what the player has at the start of this run.
  auto board = std::make_shared<const Quenvo::SaveContainer>(*Quenvo::SaveManager::saveContainer);
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  pendingLevel_ = level;
  try {
    pending_ = std::async(std::launch::async, [kind = KindOf(level), board, assets = assetsPath_, cancel = cancel_] {
      return LevelProver::Prove(kind, *board, assets, cancel.get());
    });
  } catch (const std::system_error&) {
    // No thread to prove on (the browser build has none): nothing is served,
    // and the settings' own level of that number is played, as for a lost proof.
    pendingLevel_ = 0;
  }
}

plat::TemplateRef LevelPreparer::Serve(std::int32_t level) {
  Served served;
  served.level = level;
  const bool prepared = pendingLevel_ == level && pending_.valid();
  if (!prepared && last_ && last_->level == level) {
    served = *last_;
  } else {
    // Not prepared (the first level after a launch): proved now, still on a
    // thread of its own, since this thread's game statics belong to the game.
    served.preparedAhead = pendingLevel_ == level && pending_.valid();
    if (!served.preparedAhead) Prepare(level);
    if (!pending_.valid()) return {};
    served.proof = pending_.get();
    pendingLevel_ = 0;
  }
  // A level whose proof was not won (no engine could be built, say) is not served:
  // the settings' own level of that number is played instead.
  if (served.proof.cancelled || !served.proof.won) return {};
  last_ = served;
  served_.push_back(served);
  return Register(served.proof.level);
}
