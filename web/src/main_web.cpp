// burrowers in a browser: the same scenes as the desktop program, with the
// page as the platform. The page's canvas and WebGL 2 come through SDL2, touch
// and mouse through SDL2's Emscripten events, sound through SDL2's Web Audio;
// the save lives in a folder mirrored in IndexedDB, and the browser runs the
// frame loop. The page passes its URL's query as the command line
// (?seed=3&scene=shell is --seed 3 --scene shell).
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/app_setup.h"
#include "app/presentation.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/web/browser_audio.h"
#include "platform/web/browser_lifecycle.h"
#include "platform/web/browser_loop.h"
#include "platform/web/browser_storage.h"
#include "platform/web/browser_url_opener.h"
#include "web/src/page_options.h"
#include "web/src/page_probe.h"
#include "web/src/page_safe_area.h"

namespace {

// Where the page's preloaded files and the persistent folder sit in the virtual file system.
constexpr const char* kAssetsDir = "/assets";
constexpr const char* kDataDir = "/persistent";

class WebApp {
 public:
  explicit WebApp(CommandLine cl) : cl_(std::move(cl)), storage_(kDataDir) {}
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // One browser frame. False stops the loop for good.
  bool Tick() {
    storage_.SyncIfChanged();
    if (!engine_ && !Start()) return Fail();
    if (!storage_.ready()) return true;
    PageSafeArea::Page().Apply(*engine_);  // before the scene is built, which lays out the screens
    if (!loaded_ && !Load()) return Fail();
    const double begin = emscripten_get_now();
    engine_->Frame();
    const double end = emscripten_get_now();
    probe_->FrameDone(end - begin, lastFrame_ > 0.0 ? begin - lastFrame_ : 0.0, end);
    lastFrame_ = begin;
    return true;
  }

 private:
  // The window and GL context open on the first tick, once the loop exists,
  // so that SDL's swap interval reaches the browser's frame timing.
  bool Start() {
    const plat::EngineConfig config = EngineConfigFor(cl_, kDataDir, kAssetsDir);
    engine_ = std::make_unique<plat::Engine>(config);
    probe_ = std::make_unique<PageProbe>(*engine_, storage_);

    plat::RenderConfig rc = RenderConfigFor(cl_, config);
    rc.vsync = true;     // the browser paces its frames
    rc.msaaSamples = 0;  // the canvas is drawn at the screen's own pixel density
    presentation_ = std::make_unique<Presentation>();
    if (!presentation_->Start(*engine_, rc, error_)) return false;
    lifecycle_ = std::make_unique<plat::BrowserLifecycle>(*engine_, storage_);
    std::string why;
    if (auto audio = plat::BrowserAudio::Open(why))
      plat::Audio::SetBackend(audio);
    else
      std::fprintf(stderr, "burrowers warning: playing silently: %s\n", why.c_str());
    plat::Url::SetBackend(std::make_shared<plat::BrowserUrlOpener>());
    plat::RegisterSynthClips();
    return true;
  }

  bool Load() {
    loaded_ = true;
    if (storage_.failed()) std::fprintf(stderr, "burrowers warning: progress will not be kept (no IndexedDB)\n");
    if (!LoadScene(*engine_, cl_, error_)) return false;
    probe_->SetPhase("running");
    return true;
  }

  bool Fail() {
    std::fprintf(stderr, "burrowers: %s\n", error_.c_str());
    if (probe_) probe_->SetPhase("failed");
    return false;
  }

  CommandLine cl_;
  plat::BrowserStorage storage_;
  std::unique_ptr<plat::Engine> engine_;
  std::unique_ptr<Presentation> presentation_;  // declared after the engine: it goes first
  std::unique_ptr<PageProbe> probe_;
  std::unique_ptr<plat::BrowserLifecycle> lifecycle_;
  bool loaded_ = false;
  double lastFrame_ = 0.0;
  std::string error_;
};

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto cl = ParsePageOptions(argc, argv, error);
  if (!cl) {
    std::fprintf(stderr, "burrowers: %s\n", error.c_str());
    return 2;
  }
  // The app lives as long as the page.
  static WebApp app(*cl);
  plat::RunBrowserLoop([] { return app.Tick(); });
  return 0;
}
