#pragma once
// The set-up both front ends share, the desktop program (app/run_app) and the
// browser page (web/src/main_web): the engine's configuration from the
// command line, the window's, and building the chosen scene. Each front end
// then runs its own frame loop.
#include <string>

#include "app/command_line.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"

// The engine for `cl`, its data and assets in the folders given. Testers'
// tools are on in debug builds, and in release builds only with --debug.
plat::EngineConfig EngineConfigFor(const CommandLine& cl, std::string dataPath, std::string assetsPath);
// The window (or offscreen target) for `cl`: vsync on the wall clock,
// multisampling in a window.
plat::RenderConfig RenderConfigFor(const CommandLine& cl, const plat::EngineConfig& config);
// Builds `cl.scene` into the engine's scene; false with one line in `error`
// when there is no such scene or its content is bad.
bool LoadScene(plat::Engine& engine, const CommandLine& cl, std::string& error);
