#pragma once
// UnitLooks: the figures of the board's units, one per type and level. Each
// type has its own creature (a drill mole, a shovel beetle, a pincer crab)
// whose body is the template's model for that level (shape, size, colour);
// around it the figure gains an ornament at every level: a belt, a helmet,
// spikes, a pack, a crown and at last a jewel, so a merged unit shows at a
// glance how far it has come. A figure stands on y = 0 and faces +z.
#include <memory>

#include "gameplay/units/unit_template.h"
#include "platform/render/mesh.h"
#include "sdk/save/enum_unit_type.h"

struct UnitLooks {
  static constexpr int kLevels = UnitTemplate::kModelCount;

  // One merged mesh, coloured per vertex; draw it with a white material.
  static std::shared_ptr<plat::Mesh> Figure(EnumUnitType type, int level, const UnitModelLook& body);
  // How many ornaments a figure of `level` wears beyond its creature's own parts.
  static int OrnamentCount(int level) { return level < 0 ? 0 : level > kLevels - 1 ? kLevels - 1 : level; }
};
