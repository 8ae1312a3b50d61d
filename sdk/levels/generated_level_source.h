#pragma once
// GeneratedLevelSource: serves the levels past the shipped road. The level
// manager asks it for the level it is about to build and, when a run starts,
// tells it which level may come next, so that the next one is made and proved
// while the current one is played.
#include <cstdint>

#include "platform/core/templates.h"

namespace Quenvo {

class GeneratedLevelSource {
 public:
  virtual ~GeneratedLevelSource() = default;
  // The template of generated level `level`, ready to instantiate; an empty
  // reference when it cannot be served (the level manager then builds the
  // settings' own level for that number).
  virtual plat::TemplateRef Serve(std::int32_t level) = 0;
  // Starts making `level` off the frame with the board as it stands now; a
  // level prepared again replaces what was served for it before.
  virtual void Prepare(std::int32_t level) = 0;
};

}  // namespace Quenvo
