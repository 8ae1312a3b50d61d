#pragma once
// GeneratedLevels: the game's side of the generated levels. The level manager
// asks for a level by number; the level is registered as a template in the
// engine the scene was built in and handed back by name.
#include <memory>

#include "gameplay/terrain/level_builder.h"
#include "gameplay/terrain/level_description.h"
#include "sdk/levels/generated_level_source.h"

namespace plat {
class TemplateRegistry;
}

class GeneratedLevels : public Quenvo::GeneratedLevelSource {
 public:
  // Where served levels are registered, and what they are built with.
  void Attach(plat::TemplateRegistry& registry, LevelAssets assets) {
    registry_ = &registry;
    assets_ = std::move(assets);
  }

 protected:
  // Registers `level` under its name (replacing an earlier one of that name).
  plat::TemplateRef Register(LevelDescription level);

 private:
  plat::TemplateRegistry* registry_ = nullptr;
  LevelAssets assets_;
};

// Serves one given level whatever number is asked for: the scene a level is
// proved in plays exactly the candidate under test.
class FixedGeneratedLevel final : public GeneratedLevels {
 public:
  explicit FixedGeneratedLevel(LevelDescription level) : level_(std::move(level)) {}
  plat::TemplateRef Serve(std::int32_t) override { return Register(level_); }
  void Prepare(std::int32_t) override {}

 private:
  LevelDescription level_;
};
