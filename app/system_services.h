#pragma once
// The system services a run mode gets. Only a window, where a person plays,
// reaches out of the program: headless and offscreen runs (tests, the bot,
// screenshots) keep the engine's recorders, so they never launch a browser.
#include "app/command_line.h"

// Installs the back ends into the current engine.
void InstallSystemServices(const CommandLine& cl);
