#pragma once
// LevelPreparer: the game's source of generated levels. When a run starts, the
// level that follows a win is made and proved on a thread of its own (an engine
// of its own, the board as it stood at the start), so it is ready when the
// player collects; the frame never waits for it. A level asked for before it
// was prepared (the first one after a launch) is proved on the spot, as part of
// loading (on a thread of its own all the same: a second engine on this
// thread would take over the game's singletons). A lost level is proved again
// with the board that lost it while the end screen shows.
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/generated_levels.h"
#include "app/level_proof.h"

namespace Quenvo {
class LevelSettings;
}

class LevelPreparer final : public GeneratedLevels {
 public:
  LevelPreparer(std::string assetsPath, std::shared_ptr<const Quenvo::LevelSettings> settings);
  ~LevelPreparer() override;

  plat::TemplateRef Serve(std::int32_t level) override;
  void Prepare(std::int32_t level) override;

  struct Served {
    std::int32_t level = 0;
    LevelProof proof;
    bool preparedAhead = false;  // made while the previous run was played
  };
  // Every level served, in order.
  const std::vector<Served>& served() const { return served_; }

  // Where level `level` falls on the road: type, place in its world, colours.
  GeneratedLevelKind KindOf(std::int32_t level) const;

 private:
  void CancelPending();

  std::string assetsPath_;
  std::shared_ptr<const Quenvo::LevelSettings> settings_;
  std::int32_t pendingLevel_ = 0;
  std::future<LevelProof> pending_;
  std::shared_ptr<std::atomic<bool>> cancel_;
  std::optional<Served> last_;
  std::vector<Served> served_;
};
