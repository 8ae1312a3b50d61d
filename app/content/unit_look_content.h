#pragma once
// UnitLookContent: the look the board's units are registered with. Each type
// wears its creature's figure for each level (UnitLooks), plays the animation
// set (UnitAnimations), carries a round black bomb if it is a bomber, and
// shows its "Lv N" plate on its tile, turned to the camera.
#include <glm/glm.hpp>
#include <memory>

#include "gameplay/units/unit_look.h"
#include "gameplay/units/unit_template.h"
#include "platform/render/material.h"

struct UnitLookContent {
  // The "Lv N" plate stands on the near edge of the unit's tile, under the figure.
  static constexpr glm::vec3 kTagPosition{0.f, 0.08f, -0.42f};

  // `figures`: the white material the figures (coloured per vertex) and the bomb are drawn with.
  static std::shared_ptr<const UnitLook> Make(const UnitTemplate& unit, const plat::MaterialPtr& figures);
};
