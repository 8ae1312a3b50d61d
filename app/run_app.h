#pragma once
#include "app/command_line.h"

// Builds the engine for the command line's mode, assembles the scene and runs
// the frame loop. Returns the process exit status.
int RunApp(const CommandLine& cl);
