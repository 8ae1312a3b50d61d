#pragma once
// The world box of a mesh's vertices as a model matrix places them, exactly as
// a walk over every vertex finds it (blob shadows and the blended order read
// it). A figure of a thousand vertices moves every frame, so the box is found
// without placing most of them: the vertices are taken in runs, each run with
// its own local box; the box's corners where the last frame found the extreme
// vertices give values the result cannot fall short of, and a run whose box,
// placed, stays inside those values on every axis (with a margin far wider
// than float rounding) cannot hold an extreme vertex and is skipped; runs are
// grouped in blocks, so much of a figure is skipped a block at a time. The
// runs that may hold an extreme are placed vertex by vertex, in order, with
// the same arithmetic and comparisons as the plain walk, so the result is the
// same to the bit; only on the axes where they may (a run on a figure's flat
// side reaches that side's axis alone), each axis being its own component of
// the plain walk's product. (Runs of vertices sorted to lie close together skip more
// vertices but cost more than they save: a figure's vertices lie on its
// surface, many of them on the faces of its box.)
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace plat {

class Mesh;

// The plain walk over every vertex.
void PlacedBoundsOfEveryVertex(const Mesh& mesh, const glm::mat4& model, glm::vec3& lo, glm::vec3& hi);

class PlacedBounds {
 public:
  // `meshChanged`: the vertices may differ from the last call's (a new mesh or version).
  void Compute(const Mesh& mesh, const glm::mat4& model, bool meshChanged, glm::vec3& lo, glm::vec3& hi);

 private:
  struct Box {
    glm::vec3 centre, half;  // holds its vertices, in the mesh's space, a little grown
  };
  static Box BoxOf(const glm::vec3* v, std::size_t first, std::size_t end);  // of vertices [first, end)
  static constexpr std::size_t kRun = 16;           // vertices
  static constexpr std::size_t kBlock = 8;          // runs
  static constexpr std::size_t kFewVertices = 96;   // fewer than this: the plain walk
  std::vector<Box> runs_;    // kRun vertices each
  std::vector<Box> blocks_;  // kBlock runs each
  std::uint32_t extremes_[6] = {};  // vertex of the min and max on x, y, z last time
  bool runsValid_ = false;
};

}  // namespace plat
