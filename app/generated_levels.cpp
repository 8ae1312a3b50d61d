/*
 * Registers a level as a template, copying its name before the move because the returned reference
 * needs it.
 */
#include "app/generated_levels.h"

#include "gameplay/terrain/level_templates.h"
#include "platform/core/templates.h"

plat::TemplateRef GeneratedLevels::Register(LevelDescription level) {
  if (!registry_) return {};
  const std::string name = level.name;
  LevelTemplates::Register(std::move(level), *registry_, assets_);
  return plat::TemplateRef{name};
}
