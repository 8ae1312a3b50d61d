/*
 * Turns a parsed command line into settings for the engine and the renderer, and builds the chosen
 * scene. The engine's configuration has to be made first, because the window takes its title from
 * it.
 */
#include "app/app_setup.h"

#include <exception>

#include "app/scene_registry.h"
#include "platform/core/scene.h"

plat::EngineConfig EngineConfigFor(const CommandLine& cl, std::string dataPath, std::string assetsPath) {
  plat::EngineConfig config;
  config.fixedFrameSeconds = cl.fixedDt;
  config.seed = cl.seed;
  config.screenWidth = cl.width;
  config.screenHeight = cl.height;
  config.safeAreaInsets = {cl.safeTop, cl.safeBottom, cl.safeLeft, cl.safeRight};
  config.app.persistentDataPath = std::move(dataPath);
  config.app.assetsPath = std::move(assetsPath);
  config.app.version = BURROWERS_VERSION;
  config.app.drawsFrames = !cl.headless;
#ifdef NDEBUG
  config.app.testerTools = cl.debug;
#else
  config.app.testerTools = true;
#endif
  return config;
}

plat::RenderConfig RenderConfigFor(const CommandLine& cl, const plat::EngineConfig& config) {
  plat::RenderConfig rc;
  rc.width = cl.width;
  rc.height = cl.height;
  rc.offscreen = cl.offscreen;
  rc.title = config.app.productName;
  // A fixed step separates game time from the display, so waiting for the screen would just slow
  // the run. With --fixed-dt 0.02 this is false; with 0, the wall clock, it is true.
  rc.vsync = cl.fixedDt <= 0.0;
  rc.msaaSamples = cl.offscreen ? 0 : 4;
  return rc;
}

bool LoadScene(plat::Engine& engine, const CommandLine& cl, std::string& error) {
  SceneAssembly build = FindSceneAssembly(cl.scene);
  if (!build) {
    error = "no scene called '" + cl.scene + "'";
    return false;
  }
  SceneOptions options;
  options.botRuns = cl.botRuns;
  try {
    // The lambda holds references to build and options, and the catch below covers a builder that
    // throws while Load is running.
    engine.scene().Load([&](plat::Scene& scene) { build(scene, options); });
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}
