#pragma once
// LevelTemplates: registers level files as named templates, so that
// plat::Instantiate({name}, parent) builds a level. The name of a level is its
// file's stem ("level_001"). Every file is read and validated before any is
// registered, so one bad file stops start-up with its one-line message.
#include <string>
#include <vector>

#include "gameplay/terrain/level_builder.h"
#include "gameplay/terrain/level_description.h"

namespace plat {
class TemplateRegistry;
}

struct LevelTemplates {
  static void Register(LevelDescription description, plat::TemplateRegistry& registry, const LevelAssets& assets = {});
  // Registers every "*.json" file of `directory`, in name order; returns the names.
  static std::vector<std::string> RegisterDirectory(const std::string& directory, plat::TemplateRegistry& registry,
                                                    const LevelAssets& assets = {});
};
