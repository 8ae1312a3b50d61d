#pragma once
// ContentCatalogue: everything the game shows and plays that is made by the
// game itself rather than read from designer files: synthesised sounds,
// particle effects and the play field. (The looks of units and gemstones are
// handed to their templates when they are registered: UnitLookContent,
// LevelLookContent.) The
// game scene calls it at two moments:
//
//   ContentCatalogue::Register(engine.templates());   // the effects' templates, the world pictures
//   ContentCatalogue::BuildScene(scene);              // the field, the sound cues, the win celebration

namespace plat {
class Scene;
class TemplateRegistry;
}  // namespace plat

struct ContentCatalogue {
  static void Register(plat::TemplateRegistry& templates);
  static void BuildScene(plat::Scene& scene);
};
