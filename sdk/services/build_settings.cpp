/*
 * Fills a BuildSettings from a JSON file, handing each field's code default to the reader as the
 * fallback, then bounds the frame rate.
 */
#include "sdk/services/build_settings.h"

#include "platform/data/json_document.h"
#include "platform/data/strict_json_object.h"

namespace Quenvo {

BuildSettings BuildSettings::Load(const std::string& path) {
  const nlohmann::json document = plat::JsonDocument::Load(path);
  plat::StrictJsonObject o(document, path);
  BuildSettings s;
  s.gameIcon = o.String("gameIcon", s.gameIcon);
  s.gameName = o.String("gameName", s.gameName);
  s.companyName = o.String("companyName", s.companyName);
  s.bundleID = o.String("bundleID", s.bundleID);
  s.gameVersion = o.String("gameVersion", s.gameVersion);
  s.targetFPS = o.Int32("targetFPS", s.targetFPS);
  // Checked after the fallback is applied, so the default is held to the same range: 1 and 240
  // pass, 0 and 241 are refused.
  if (s.targetFPS <= 0) o.Fail("targetFPS", "must be a positive number of frames per second, got " + std::to_string(s.targetFPS));
  if (s.targetFPS > 240) o.Fail("targetFPS", "must be at most 240 frames per second, got " + std::to_string(s.targetFPS));
  o.Finish();
  return s;
}

}  // namespace Quenvo
