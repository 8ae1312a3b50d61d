#pragma once
// UnitDressing: the units' scene data. It registers each unit template again
// under its name, so that every unit it builds wears its type's figure for
// each level (UnitLooks), plays the animation set (UnitAnimations) and shows
// its "Lv N" plate on its tile, turned to the camera.
//
// A dressed level model:
//   LevelK        Animator (the unit's level model, scale 1 so the merge pop can grow it)
//     Pose        MeshRenderer with the figure; the clips move this node
#include <glm/glm.hpp>
#include <vector>

#include "gameplay/units/unit_template.h"

namespace plat {
class Node;
class TemplateRegistry;
}  // namespace plat

struct UnitDressing {
  // The "Lv N" plate stands on the near edge of the unit's tile, under the figure.
  static constexpr glm::vec3 kTagPosition{0.f, 0.08f, -0.42f};

  // Call after the templates are registered; replaces their entries.
  static void Apply(plat::TemplateRegistry& templates, const std::vector<UnitTemplate>& units);
  // Dresses one built unit (what the registered factory does after building it).
  static void Dress(plat::Node& unitRoot, const std::vector<std::shared_ptr<plat::Mesh>>& figures,
                    const plat::MaterialPtr& look);
};
