#include "gameplay/combat/health_number_layout.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "gameplay/combat/enemy.h"
#include "gameplay/combat/enemy_builder.h"
#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/gui/label.h"

namespace {

// A display as the camera sees it, in the camera's tangent plane: a point's
// offsets along the camera's right and up divided by its depth. Screens of
// every shape and lens scale these alike, so what clears here clears on all
// of them.
struct Seen {
  plat::Node* holder = nullptr;
  float depth = 0.f;
  glm::vec2 at{0.f};  // the holder
  float halfWidth = 0.f, top = 0.f, bottom = 0.f;  // reaches from `at`, each with half the gap
  bool Overlaps(const Seen& o) const {
    return std::abs(at.x - o.at.x) < halfWidth + o.halfWidth && at.y - bottom < o.at.y + o.top &&
           o.at.y - o.bottom < at.y + top;
  }
};

// Moves searched per display: each clears one display in the way.
constexpr int kMostMoves = 8;

thread_local std::array<HealthNumberLayout::Shown, HealthNumberLayout::kMostLabels> gLabels{};
thread_local std::size_t gLabelCount = 0;

}  // namespace

std::span<const HealthNumberLayout::Shown> HealthNumberLayout::Labels() { return {gLabels.data(), gLabelCount}; }

void HealthNumberLayout::Arrange(std::span<Enemy* const> enemies) {
  gLabelCount = 0;
  for (Enemy* enemy : enemies) {
    if (!enemy || !enemy->_text || gLabelCount == gLabels.size()) continue;
    gLabels[gLabelCount++] = {enemy->_text, enemy->_text->node().LifeToken()};
  }
  const plat::Camera* camera = plat::Camera::main();
  if (!camera) return;  // nothing sees them
  const plat::Node& eye = camera->node();
  const glm::vec3 from = eye.position(), right = eye.right(), up = eye.up(), ahead = eye.forward();

  std::vector<Seen> seen;
  seen.reserve(enemies.size());
  for (Enemy* enemy : enemies) {
    plat::Node* holder = enemy ? enemy->node().Find(EnemyBuilder::kHealthNode) : nullptr;
    if (!holder) continue;
    holder->SetLocalPosition({0.f, EnemyBuilder::kHealthHeight, 0.f});
    const glm::vec3 v = holder->position() - from;
    const float depth = glm::dot(v, ahead);
    if (depth <= 0.f) continue;  // behind the camera: not on the screen
    const float margin = 0.5f * kGap;
    seen.push_back({holder, depth, glm::vec2(glm::dot(v, right), glm::dot(v, up)) / depth,
                    (0.5f * kWidth + margin) / depth, (kTop + margin) / depth, (kBottom + margin) / depth});
  }
  // Farthest first: the far end of the pit lies close under the HUD's
  // widgets, so a display gives way downwards, to the displays of enemies
  // behind its own, which stand higher on the screen; each is laid out
  // before any display in front of it.
  std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.depth > b.depth; });
  for (std::size_t i = 1; i < seen.size(); ++i) {
    Seen& mine = seen[i];
    const float natural = mine.at.y;
    for (int move = 0; move < kMostMoves; ++move) {
      const auto farther = seen.begin() + static_cast<std::ptrdiff_t>(i);
      const auto inTheWay = std::find_if(seen.begin(), farther, [&](const Seen& o) { return mine.Overlaps(o); });
      if (inTheWay == farther) break;
      mine.at.y = inTheWay->at.y - inTheWay->bottom - mine.top;
    }
    // Along the camera's up its depth stays the same, and so does its size on the screen.
    if (mine.at.y != natural) mine.holder->SetPosition(mine.holder->position() + up * ((mine.at.y - natural) * mine.depth));
  }
}
