/*
 * Declares the options with CLI11, parses argv, then checks by hand what the per-option checks
 * can't express: several numbers packed into one string, and options that conflict. An option left
 * out keeps the default from CommandLine. The size is settled before the safe area, which is
 * measured against it.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error, std::string& help) {
  CommandLine cl;
  std::string size;
  std::string safeArea;
  CLI::App app{"Burrowers: merge, launch, dig."};
  app.add_option("--scene", cl.scene, "game (default) | shell | demo-humanoid | demo-runner | icon | icon-maskable")
      ->check(CLI::IsMember({"game", "shell", "demo-humanoid", "demo-runner", "icon", "icon-maskable"}));
  app.add_option("--data-dir", cl.dataDir, "persistent data folder");
  app.add_flag("--headless", cl.headless, "no window, no GL, no audio device");
  app.add_flag("--offscreen", cl.offscreen, "real rendering with no display");
  app.add_option("--size", size, "window or offscreen size WxH");
  app.add_option("--safe-area", safeArea, "screen insets T,B,L,R in pixels (notch, gesture bar)");
  app.add_option("--fixed-dt", cl.fixedDt, "every clock advances S seconds per frame")->check(CLI::PositiveNumber);
  app.add_option("--frames", cl.frames, "quit after N frames")->check(CLI::NonNegativeNumber);
  auto* seed = app.add_option("--seed", cl.seed, "seed of the game's random numbers");
  app.add_option("--script", cl.script, "timed input file")->check(CLI::ExistingFile);
  app.add_option("--screenshot", cl.screenshot, "write a PNG of the last frame when quitting");
  app.add_option("--bot", cl.botRuns, "play RUNS runs on its own")->check(CLI::PositiveNumber);
  app.add_option("--bot-style", cl.botStyle, "player (default): merges, arranges, saves up | simple: buys and plays")
      ->check(CLI::IsMember({"player", "simple"}));
  app.add_flag("--debug", cl.debug, "testers' tools (the debug console) in a player build");
  try {
    // Help arrives as an exception too, and CLI11 derives it from ParseError, so its handler must
    // stay first. Otherwise --help would end up in error.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    help = app.help();
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return std::nullopt;
  }
  // The count tells a chosen seed from the default, which the value can't: --seed 1 equals the
  // default and still sets seedGiven.
  cl.seedGiven = seed->count() > 0;
  if (!size.empty()) {
    int w = 0, h = 0;
    char extra = 0;
    // The extra %c catches leftovers: "540x960" fills two fields and passes, "540x960px" fills
    // three and is refused.
    if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192) {
      error = "--size: expected WxH with both between 16 and 8192, got '" + size + "'";
      return std::nullopt;
    }
    cl.width = w;
    cl.height = h;
  }
  if (!safeArea.empty()) {
    int t = 0, b = 0, l = 0, r = 0;
    char extra = 0;
    // Opposite insets are added up, so on a 540x960 screen 480,480,0,0 is refused: it would leave
    // no rows free.
    if (std::sscanf(safeArea.c_str(), "%d,%d,%d,%d%c", &t, &b, &l, &r, &extra) != 4 || t < 0 || b < 0 || l < 0 || r < 0 ||
        t + b >= cl.height || l + r >= cl.width) {
      error = "--safe-area: expected T,B,L,R pixels, none negative, leaving part of the " + std::to_string(cl.width) + "x" +
              std::to_string(cl.height) + " screen free, got '" + safeArea + "'";
      return std::nullopt;
    }
    cl.safeTop = t;
    cl.safeBottom = b;
    cl.safeLeft = l;
    cl.safeRight = r;
  }
  if (cl.headless && cl.offscreen) {
    error = "--headless and --offscreen exclude each other";
    return std::nullopt;
  }
  if (cl.headless && !cl.screenshot.empty()) {
    error = "--screenshot needs rendering: use --offscreen or a window, not --headless";
    return std::nullopt;
  }
  // Zero here means --fixed-dt was not given, since its check refuses 0. So --headless alone steps
  // 1/60 s per frame, while --headless --fixed-dt 0.02 keeps 0.02.
  if (cl.fixedDt == 0.0 && (cl.headless || cl.offscreen)) cl.fixedDt = 1.0 / 60.0;
  return cl;
}
