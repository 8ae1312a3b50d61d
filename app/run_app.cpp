#include "app/run_app.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app_setup.h"
#include "app/bot.h"
#include "app/presentation.h"
#include "app/scene_registry.h"
#include "app/script_player.h"
#include "app/system_services.h"
#include "platform/audio/sdl_mixer_audio.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/core/frame_pacer.h"
#include "platform/core/heap_policy.h"
#include "platform/services/preference_path.h"
#include "platform/render/renderer.h"

namespace {

int Fail(int status, const std::string& line) {
  std::fprintf(stderr, "burrowers: %s\n", line.c_str());
  return status;
}

// A new folder under the system's temporary folder, or "" when none can be made.
std::string FreshBotFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/burrowers-bot-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

}  // namespace

int RunApp(const CommandLine& cl) {
  // A phone's memory is the budget too: what a level frees goes back to the system.
  plat::HeapPolicy::ReturnLargeBlocksWhenFreed();
  // Without --data-dir the save lives in the platform's per-user folder, never
  // in the working directory; the bot never plays on the player's own save.
  std::string dataPath = cl.dataDir;
  if (dataPath.empty() && cl.botRuns > 0) {
    dataPath = FreshBotFolder();
    if (dataPath.empty()) return Fail(2, "--bot: cannot make a temporary folder: give one with --data-dir");
    std::fprintf(stderr, "burrowers: --bot without --data-dir plays on a fresh save in %s\n", dataPath.c_str());
  } else if (dataPath.empty()) {
    dataPath = plat::PreferencePath("Quenvo", plat::AppInfo{}.productName);
  }
  // With no folder for saved data, or one that cannot be made, the game still
  // plays: the save manager tells the player that this game won't be kept.
  plat::EngineConfig config = EngineConfigFor(cl, dataPath, BURROWERS_ASSETS_DIR);

  // A bad script stops start-up before any window opens.
  std::vector<ScriptEvent> script;
  if (!cl.script.empty()) {
    std::string error;
    if (!LoadScript(cl.script, script, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    if (cl.headless)
      for (const ScriptEvent& e : script)
        if (e.kind == ScriptEvent::Kind::Shot) {
          std::fprintf(stderr, "script %s:%d: 'shot' needs rendering: use --offscreen or a window, not --headless\n", cl.script.c_str(), e.line);
          return 2;
        }
  }
  // SDL reads the driver when video starts; the environment is how it is told.
  if (cl.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);

  plat::Engine engine(config);
  InstallSystemServices(cl);
  plat::Renderer* renderer = nullptr;
  Presentation presentation;
  if (!cl.headless) {
    std::string error;
    if (!presentation.Start(engine, RenderConfigFor(cl, config), error)) return Fail(1, error);
    renderer = presentation.renderer();
    if (!cl.offscreen) {
      // No device (a server, CI): the silent back end stays, and that is not an error.
      std::string why;
      if (auto mixer = plat::MixerAudio::Open(why)) plat::Audio::SetBackend(mixer);
    }
  }
  if (!script.empty()) {
    auto& player = engine.AddModule<ScriptPlayer>(engine, std::move(script));
    if (renderer) player.onShot = [renderer](const std::string& path) { renderer->RequestScreenshot(path); };
  }
  plat::RegisterSynthClips();

  // --bot: the bot builds the game scene itself, plays its runs and quits.
  if (cl.botRuns > 0)
    return RunBot(engine, cl.botRuns, cl.seed, stdout, cl.botStyle == "simple" ? BotStyle::Simple : BotStyle::Player);

  // The command line only names scenes there are; tests run frames on none.
  if (FindSceneAssembly(cl.scene))
    if (std::string error; !LoadScene(engine, cl, error)) return Fail(1, error);

  int status = 0;
  long frame = 0;
  std::string shotError;
  // A window on the wall clock keeps to the target frame rate where vsync does
  // not; headless, offscreen and driven-clock runs go as fast as they can.
  const bool paced = renderer && !cl.offscreen && cl.fixedDt <= 0.0;
  using WallClock = std::chrono::steady_clock;
  while (!engine.quitRequested() && (cl.frames < 0 || frame < cl.frames)) {
    const WallClock::time_point frameStart = WallClock::now();
    engine.Frame();
    ++frame;
    if (paced) {
      const double ran = std::chrono::duration<double>(WallClock::now() - frameStart).count();
      const double wait = plat::FramePacer::SecondsToWait(0.0, ran, engine.time().targetFrameRate);
      if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    if (renderer && !renderer->screenshotError().empty() && shotError.empty()) shotError = renderer->screenshotError();
  }
  if (!shotError.empty()) status = Fail(1, "screenshot: " + shotError);
  if (renderer && !cl.screenshot.empty()) {
    std::string error;
    if (!renderer->SavePng(cl.screenshot, &error)) status = Fail(1, "--screenshot: " + error);
  }
  engine.NotifyQuit();
  return status;
}
