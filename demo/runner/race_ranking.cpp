/*
 * Counts arrivals once per frame, then compares each running character with the others, skipping
 * null entries.
 */
#include "demo/runner/race_ranking.h"

#include "demo/runner/character.h"
#include "platform/core/node.h"

namespace Quenvo {

void RaceRanking::Update() {
  int arrived = 0;
  for (const Character* r : runners) arrived += r && r->isArrived ? 1 : 0;
  for (Character* r : runners) {
    if (!r || r->isArrived) continue;
    const float z = r->node().position().z;
    int ahead = 0;
    for (const Character* other : runners)
      if (other && other != r && !other->isArrived && other->node().position().z > z) ++ahead;
    // One arrived and two ahead give 1 + 1 + 2 = 4; runners at equal z share a rank.
    r->rank = 1 + arrived + ahead;
  }
}

}  // namespace Quenvo
