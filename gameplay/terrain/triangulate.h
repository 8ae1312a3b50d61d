#pragma once
// Triangulate: ear clipping of one polygon whose corners sit in a vertex array,
// on their x and y. The corners arrive clockwise (the block rebuild writes
// counter-clockwise outlines in reverse), so ears are the corners that turn
// with a cross product of zero or less. A polygon the loop cannot finish
// within its step limit stays partly untriangulated rather than hanging.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

class Triangulate {
 public:
  // Appends the triangles of the corners vertices[begin .. end) to `triangles`.
  static void Execute(const std::vector<glm::vec3>& vertices, int begin, int end, std::vector<std::uint32_t>& triangles);

  // Strictly inside: all three edge tests on the same side; a point on an edge is outside.
  static bool TriangleContainsPoint(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 p);
};
