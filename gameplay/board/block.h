#pragma once
// Block: the base of every board piece. It snaps positions onto the board's
// tile grid: whole world units, at height 0.
#include <glm/vec3.hpp>

#include "platform/core/component.h"

class Block : public plat::Component {
 public:
  // Moves the object onto the snapped position of where it stands.
  void ClipPositionToGrid();
  // The snapped position of `v`; nothing moves.
  glm::vec3 ClipPositionToGrid(const glm::vec3& v) const;
  // The whole number nearest to `a`, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4).
  static float NearestToEven(float a);

 protected:
  // A plain block snaps when it starts; pieces that place themselves override this.
  void Start() override { ClipPositionToGrid(); }
};
