/*
 * Registers the effect templates and the world pictures, and fills a scene with the play field and
 * one node that holds the sound cues and the win celebration.
 */
#include "app/content/content_catalogue.h"

#include "app/content/effects.h"
#include "app/content/play_field.h"
#include "app/content/sound_cues.h"
#include "app/content/win_celebration.h"
#include "app/content/world_pictures.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"

void ContentCatalogue::Register(plat::TemplateRegistry& templates) {
  Effects::Register(templates);
  WorldPictures::Register();
}

void ContentCatalogue::BuildScene(plat::Scene& scene) {
  // Runs before this scene's SoundCues component is added.
  SoundCues::Reset();
  PlayField::Build(scene);
  plat::Node& content = scene.CreateNode("Content");
  content.AddComponent<SoundCues>();
  content.AddComponent<WinCelebration>().BuildBursts();
}
