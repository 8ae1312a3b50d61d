#include "app/level_proof.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/bot.h"
#include "app/game_driver.h"
#include "app/generated_levels.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "sdk/save/save_manager.h"

namespace {

// The proving run's own save folder, removed afterwards: the player's save is
// never touched. With no temporary folder to be had (a full or read-only
// disk) the path stays empty and the level is simply not proved.
struct ProofFolder {
  std::string path;
  ProofFolder() {
    static std::atomic<int> counter{0};
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    const std::filesystem::path folder =
        temp / ("burrowers-proof-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(folder, ec);
    if (!ec) path = folder.string();
  }
  ~ProofFolder() {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

}  // namespace

float LevelProver::Margin(Quenvo::LevelType type) {
  switch (type) {
    case Quenvo::LevelType::Bonus: return 0.12f;
    case Quenvo::LevelType::Boss: return 0.02f;
    case Quenvo::LevelType::Normal: break;
  }
  return 0.03f;
}

float LevelProver::Dig(const LevelDescription& level, std::int32_t levelNumber, const Quenvo::SaveContainer& board,
                       std::uint32_t seed, const std::string& assetsPath, const std::atomic<bool>* cancel,
                       std::int64_t budget, std::int64_t* spent) {
  std::int64_t uncounted = 0;
  std::int64_t& bodyFrames = spent ? *spent : uncounted;
  bodyFrames = 0;
  ProofFolder folder;
  if (folder.path.empty()) return -1.f;  // nowhere to keep the proving save
  Quenvo::SaveContainer record = board;
  record.progression.level = levelNumber;
  record.progression.tutorialStep = 4;  // the lessons are long over past the shipped road
  try {
    record.Save((std::filesystem::path(folder.path) / Quenvo::SaveManager::filename).string());
  } catch (const std::exception&) {
    return -1.f;  // no room for the proving save: the level is not proved
  }

  try {
    plat::EngineConfig config;
    config.fixedFrameSeconds = 1.0 / 60.0;
    config.seed = seed;
    config.app.persistentDataPath = folder.path;
    config.app.assetsPath = assetsPath;
    plat::Engine engine(config);
    GameDriver game(engine, std::make_shared<FixedGeneratedLevel>(level));
    game.Frames(2);
    Bot::Arrange(game);
    if (!game.Start()) return -1.f;
    constexpr int kFramesAtATime = 30;
    const int frames = static_cast<int>(LevelProver::kLongestRun * 60.0);
    for (int i = 0; i < frames && !game.runEnded(); i += kFramesAtATime) {
      if (Cancelled(cancel)) return -1.f;
      game.Frames(kFramesAtATime);
      if (const auto* physics = engine.scene().FindSystem<plat::PhysicsWorld>())
        bodyFrames += std::int64_t{kFramesAtATime} * physics->stats().bodies;
      if (bodyFrames > budget) return -1.f;
    }
    return game.runEnded() ? game.completion() : -1.f;
  } catch (const std::exception&) {
    return -1.f;  // content that cannot be built proves nothing
  }
}

LevelProof LevelProver::Prove(const GeneratedLevelKind& kind, const Quenvo::SaveContainer& board,
                              const std::string& assetsPath, const std::atomic<bool>* cancel, std::int64_t budget) {
  LevelProof proof;
  for (int candidate = 0; candidate < LevelGenerator::kCandidates; ++candidate) {
    const bool last = candidate == LevelGenerator::kCandidates - 1;
    LevelDescription level = LevelGenerator::Generate(kind, candidate);
    std::vector<float> dug;
    float least = 1.f;
    for (std::size_t s = 0; s < SeedsFor(level); ++s) {
      const std::uint32_t seed = kSeeds[s];
      const float share = Dig(level, kind.levelNumber, board, seed, assetsPath, cancel, budget);
      if (Cancelled(cancel)) {
        proof.cancelled = true;
        return proof;
      }
      dug.push_back(share);
      least = std::min(least, share);
    }
    const float threshold = std::min(kCeiling, least - Margin(kind.type));
    // A run that never ended (or took more work than its budget) leaves the negative share:
    // the candidate is dropped, and the plainest one is played next.
    if (least < 0.f && !last) {
      candidate = LevelGenerator::kCandidates - 2;
      continue;
    }
    if (threshold < kFloor && !last) continue;
    // Thresholds are read back as "above 0": the plainest candidate keeps at least that.
    level.diggingPercentageToWin = std::max(0.01f, threshold);
    proof.level = std::move(level);
    proof.candidate = candidate;
    proof.dug = std::move(dug);
    proof.won = least > proof.level.diggingPercentageToWin;
    return proof;
  }
  return proof;
}
