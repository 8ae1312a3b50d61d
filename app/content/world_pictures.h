#pragma once
// WorldPictures: the little landscape of each world that the step row of the
// upper HUD shows beside its pins (the current world's and the next one's):
// a sky over a slab of that world's ground with a lane dug into it. Their
// names are the level settings' worldEnvironmentSprites.
#include <array>
#include <glm/glm.hpp>

struct WorldPictures {
  struct World {
    const char* name;
    glm::vec3 ground;  // the colour of the world's terrain
    glm::vec3 sky;
  };
  static const std::array<World, 6>& Worlds();
  // Makes and registers every world's picture (once per process).
  static void Register();
};
