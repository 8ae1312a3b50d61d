#include "app/run_app.h"

#include <cstdio>

#include "platform/core/engine.h"

int RunApp(const CommandLine& cl) {
  plat::EngineConfig config;
  config.fixedFrameSeconds = cl.fixedDt;
  config.seed = cl.seed;
  config.screenWidth = cl.width;
  config.screenHeight = cl.height;
  config.app.persistentDataPath = cl.dataDir;
  config.app.version = BURROWERS_VERSION;
  config.app.assetsPath = BURROWERS_ASSETS_DIR;
  if (!config.app.persistentDataPath.empty() && !plat::EnsureDirectory(config.app.persistentDataPath)) {
    std::fprintf(stderr, "burrowers: --data-dir: cannot create folder '%s'\n", config.app.persistentDataPath.c_str());
    return 2;
  }
  plat::Engine engine(config);
  long frame = 0;
  while (!engine.quitRequested() && (cl.frames < 0 || frame < cl.frames)) {
    engine.Frame();
    ++frame;
  }
  engine.NotifyQuit();
  return 0;
}
