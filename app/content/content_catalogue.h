#pragma once
// ContentCatalogue: everything the game shows and plays that is made by the
// game itself rather than read from designer files: synthesised sounds, the
// units' figures and animations, gemstone and bomb looks, particle effects
// and the play field. The game scene calls it at two moments:
//
//   ContentCatalogue::Register(engine.templates(), units);    // once the unit templates are registered
//   ContentCatalogue::BuildScene(scene);                       // the field, the sound cues, the level dressing
#include <vector>

#include "gameplay/units/unit_template.h"

namespace plat {
class Scene;
class TemplateRegistry;
}  // namespace plat

struct ContentCatalogue {
  static void Register(plat::TemplateRegistry& templates, const std::vector<UnitTemplate>& units);
  static void BuildScene(plat::Scene& scene);
};
