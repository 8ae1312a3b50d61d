#pragma once
// The part of the build's settings that the framework's start-up applies.
// The studio SDK owns the settings asset; the app copies these values in.
namespace plat {

struct BuildSettings {
  int targetFPS = 60;
};

}  // namespace plat
