/*
 * Turns level descriptions into templates built by name: a folder is listed, sorted and loaded
 * whole, then each description passes through Register, which wraps it in a builder for the
 * registry's callback.
 */
#include "gameplay/terrain/level_templates.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "gameplay/terrain/level_file.h"
#include "platform/core/node.h"
#include "platform/core/templates.h"

void LevelTemplates::Register(LevelDescription description, plat::TemplateRegistry& registry,
                              const LevelAssets& assets) {
  // Copied out first, since the next line moves the description away.
  const std::string name = description.name;
  // The callback shares ownership of the builder, which therefore lives as long as any copy of the
  // callback.
  auto builder = std::make_shared<const LevelBuilder>(std::move(description), assets);
  registry.Register(name, [builder](plat::Scene& scene, plat::Node* parent) -> plat::Node& {
    return builder->Build(scene, parent);
  });
}

std::vector<std::string> LevelTemplates::RegisterDirectory(const std::string& directory,
                                                           plat::TemplateRegistry& registry, const LevelAssets& assets) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(directory, ec)) throw std::runtime_error(directory + ": no such level folder");
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(directory, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // A folder that fails to open gives an empty loop and sets ec, so this comes before the test for
  // no files.
  if (ec) throw std::runtime_error(directory + ": cannot be listed");
  if (files.empty()) throw std::runtime_error(directory + ": holds no level file");
  // Directory order is unspecified; sorting fixes the order of loading, registration and returned
  // names.
  std::sort(files.begin(), files.end());

  std::vector<LevelDescription> levels;
  for (const auto& f : files) levels.push_back(LevelFile::Load(f.string()));
  std::vector<std::string> names;
  for (auto& level : levels) {
    names.push_back(level.name);
    Register(std::move(level), registry, assets);
  }
  return names;
}
