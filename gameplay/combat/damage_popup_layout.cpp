#include "gameplay/combat/damage_popup_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "gameplay/combat/damage_popup.h"
#include "gameplay/combat/enemy.h"
#include "gameplay/combat/facing_canvas.h"
#include "gameplay/combat/health_number_layout.h"
#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/gui/label.h"

namespace {

constexpr float kGap = DamagePopup::kGap;
// A health number's digits stand the same share of its font size as a hit's.
constexpr float kGlyphShare = DamagePopup::kGlyphShare;
// How far the newest may go down under its enemy's older numbers when they
// stand beside the health number, as DamagePopup::MakeRoom allows.
constexpr float kMostDrop = DamagePopup::kMostDrop;
// Numbers of other enemies looked at: the latest few, which are the ones
// still showing (a number lives half a second).
constexpr std::size_t kRemembered = 12;
// Sideways moves tried per placement, each off one number in the way.
constexpr int kMostNudges = 12;
// Half-sizes of a number searched each way for a free place when the nudges
// leave it on a health number.
constexpr int kSearchSteps = 4;

struct Remembered {
  plat::Node* node = nullptr;
  std::weak_ptr<void> life;
  const plat::Label* label = nullptr;  // its enemy's health number
  std::weak_ptr<void> labelLife;
};
thread_local std::array<Remembered, kRemembered> gRecent{};
thread_local std::size_t gNext = 0;

// The screen as the game's camera sees it: the camera's right and up in the
// world, and where a world point falls on the screen (0..1 from the lower
// left). With no camera the world's x and y stand for the screen's.
struct View {
  const plat::Camera* camera = plat::Camera::main();
  glm::vec3 right = camera ? camera->node().right() : glm::vec3(1.f, 0.f, 0.f);
  glm::vec3 up = camera ? camera->node().up() : glm::vec3(0.f, 1.f, 0.f);

  glm::vec2 At(const glm::vec3& p) const {
    if (!camera) return {p.x, p.y};
    const glm::vec3 v = camera->WorldToViewportPoint(p);
    return {v.x, v.y};
  }
};

struct Box {
  glm::vec2 min, max;
  bool Overlaps(const Box& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

// The screen box of a number `size` wide and tall centred on `centre`.
Box BoxOf(const View& view, glm::vec3 centre, glm::vec2 size) {
  const glm::vec3 r = view.right * (0.5f * size.x), u = view.up * (0.5f * size.y);
  Box box{glm::vec2(1e30f), glm::vec2(-1e30f)};
  for (const glm::vec3 corner : {centre - r - u, centre + r - u, centre - r + u, centre + r + u}) {
    const glm::vec2 at = view.At(corner);
    box.min = glm::min(box.min, at);
    box.max = glm::max(box.max, at);
  }
  return box;
}

bool IsOwn(std::span<plat::Node* const> own, const plat::Node* n) { return std::find(own.begin(), own.end(), n) != own.end(); }

// A health number's bold digits: about this share of its font size wide
// each, and its glyph share tall, with the outline round them.
constexpr float kLabelDigitShare = 0.7f;
glm::vec2 LabelSize(const plat::Label& label) {
  const glm::vec2 units = glm::vec2(static_cast<float>(label.text.size()) * kLabelDigitShare, kGlyphShare) * label.fontSize +
                          glm::vec2(2.f * label.outlineWidth);
  return units / FacingCanvas::kUnitsPerWorldUnit;
}

bool LabelShowing(const plat::Label* label, const View& view, Box& box) {
  if (!label || !label->node().activeInHierarchy() || label->text.empty()) return false;
  box = BoxOf(view, label->node().position(), LabelSize(*label));
  return true;
}

// A remembered number of another enemy still showing (null if none), with its screen box.
DamagePopup* Showing(const Remembered& r, std::span<plat::Node* const> own, const View& view, Box& box) {
  if (!r.node || r.life.expired() || IsOwn(own, r.node) || !r.node->activeInHierarchy()) return nullptr;
  DamagePopup* popup = r.node->GetComponent<DamagePopup>();
  if (!popup || !popup->text || popup->text->color.a < 0.05f) return nullptr;
  box = BoxOf(view, r.node->position(), popup->NumberSize(popup->ShownScale()));
  return popup;
}

// The shown box of one of the enemy's own numbers.
Box OwnBox(const View& view, const plat::Node& n, const DamagePopup& popup) {
  return BoxOf(view, n.position(), popup.NumberSize(popup.ShownScale()));
}

}  // namespace

void DamagePopupLayout::Place(std::span<plat::Node* const> newestFirst, const plat::Label* healthLabel) {
  if (newestFirst.empty() || !newestFirst[0]) return;
  plat::Node& newest = *newestFirst[0];
  const DamagePopup* popup = newest.GetComponent<DamagePopup>();
  if (!popup) return;
  const View view;
  const glm::vec2 size = popup->NumberSize(DamagePopup::kPopScale);
  const glm::vec3 put = newest.position();
  const float putUp = glm::dot(put, view.up);
  // How high over its centre the number reaches during its life: at first
  // at its largest, later risen and settled to half that size.
  const float rise = popup->Rise() * std::max(0.f, view.up.y);
  const float reach = std::max(0.5f * size.y, rise + 0.25f * size.y);
  // With no camera there is no screen, and so no HUD over the pit.
  const auto underCeiling = [&](glm::vec3 centre) {
    return !view.camera || view.At(centre + view.up * reach).y <= screenCeiling;
  };

  glm::vec3 at = put;
  float lowest = -1e30f;
  if (healthLabel && healthLabel->node().activeInHierarchy()) {
    const glm::vec3 label = healthLabel->node().position();
    const float labelUp = glm::dot(label, view.up);
    const float labelHalf = 0.5f * LabelSize(*healthLabel).y;
    // Over the health number, the whole number clear of it.
    const float above = labelUp + labelHalf + kGap + 0.5f * size.y;
    const glm::vec3 over = put + view.up * (std::max(putUp, above) - putUp);
    if (underCeiling(over)) {
      at = over;
      lowest = above;
    } else {
      // No room above it under the HUD: beside it, on the side of the
      // screen's middle, as high as it stands.
      const float labelHalfWidth = 0.5f * LabelSize(*healthLabel).x;
      const bool rightGoesRight = view.At(label + view.right).x >= view.At(label).x;
      const bool leftHalf = view.At(label).x < 0.5f;
      const float side = (leftHalf == rightGoesRight) ? 1.f : -1.f;
      const float across = glm::dot(label, view.right) + side * (labelHalfWidth + kGap + 0.5f * size.x);
      at = put + view.up * (labelUp - putUp) + view.right * (across - glm::dot(put, view.right));
      // Down as far as it must to stay under the HUD, but not under the enemy's feet.
      for (int i = 0; i < 8 && !underCeiling(at); ++i) at -= view.up * (0.25f * size.y);
      lowest = glm::dot(at, view.up) - kMostDrop;
    }
  }
  newest.SetPosition(at);
  DamagePopup::MakeRoom(newestFirst, lowest);
  // An older number pushed up into the HUD's widgets, onto a health number
  // or onto a number of another enemy, goes at once, as the oldest of four
  // does: the newer ones under it are the ones to read.
  for (std::size_t i = 1; i < newestFirst.size(); ++i) {
    plat::Node* older = newestFirst[i];
    DamagePopup* olderPopup = older ? older->GetComponent<DamagePopup>() : nullptr;
    if (!olderPopup || !olderPopup->text || olderPopup->text->color.a < 0.05f) continue;
    bool covers = !underCeiling(older->position());
    const Box mine = OwnBox(view, *older, *olderPopup);
    for (std::size_t k = 0; k < gRecent.size() && !covers; ++k) {
      Box other;
      covers = Showing(gRecent[k], newestFirst, view, other) && mine.Overlaps(other);
    }
    for (const HealthNumberLayout::Shown& shown : HealthNumberLayout::Labels()) {
      Box label;
      covers = covers || (!shown.life.expired() && LabelShowing(shown.label, view, label) && mine.Overlaps(label));
    }
    if (covers) olderPopup->Vanish();
  }

  // Off the numbers of other enemies and the health numbers near it,
  // sideways: the nearer way out of each one in the way, so it stays over
  // its own enemy as far as it can.
  const glm::vec3 here = newest.position();
  const float perUnit = view.At(here + view.right).x - view.At(here).x;
  if (std::abs(perUnit) > 1e-6f) {
    // What stands in the way: the latest numbers of other enemies, their
    // enemies' health numbers and its own enemy's.
    std::array<Box, 2 * kRemembered + 1> obstacles;
    std::size_t count = 0;
    if (LabelShowing(healthLabel, view, obstacles[count])) ++count;
    for (const Remembered& r : gRecent) {
      if (Showing(r, newestFirst, view, obstacles[count])) ++count;
      if (r.label != healthLabel && !r.labelLife.expired() && LabelShowing(r.label, view, obstacles[count])) ++count;
    }
    for (int nudge = 0; nudge < kMostNudges; ++nudge) {
      const Box mine = BoxOf(view, newest.position(), size);
      bool moved = false;
      for (std::size_t i = 0; i < count; ++i) {
        const Box& other = obstacles[i];
        if (!mine.Overlaps(other)) continue;
        const float margin = kGap * std::abs(perUnit);
        const float toRight = other.max.x + margin - mine.min.x, toLeft = other.min.x - margin - mine.max.x;
        const float dx = std::abs(toRight) < std::abs(toLeft) ? toRight : toLeft;
        newest.SetPosition(newest.position() + view.right * (dx / perUnit));
        moved = true;
        break;
      }
      if (!moved) break;
    }
  }
  // Still on a health number in a crowd (the nudges only go sideways, off
  // one thing at a time): the nearest free place a little further off, in
  // steps of half the number's size, clear of every health number shown, of
  // its own older numbers and of the other enemies' numbers, under the HUD.
  {
    std::array<Box, 2 * kRemembered + Enemy::kPopupCount + HealthNumberLayout::kMostLabels> inTheWay;
    std::size_t count = 0;
    for (const HealthNumberLayout::Shown& shown : HealthNumberLayout::Labels())
      if (!shown.life.expired() && LabelShowing(shown.label, view, inTheWay[count])) ++count;
    if (count == 0 && LabelShowing(healthLabel, view, inTheWay[count])) ++count;
    const std::size_t labels = count;
    for (std::size_t i = 1; i < newestFirst.size() && count < inTheWay.size(); ++i) {
      const DamagePopup* own = newestFirst[i] ? newestFirst[i]->GetComponent<DamagePopup>() : nullptr;
      if (own && own->text && own->text->color.a >= 0.05f) inTheWay[count++] = OwnBox(view, *newestFirst[i], *own);
    }
    const std::size_t mustClear = count;  // the health numbers and its own numbers
    for (const Remembered& r : gRecent)
      if (count < inTheWay.size() && Showing(r, newestFirst, view, inTheWay[count])) ++count;
    const auto meets = [&](const Box& b, std::size_t from, std::size_t to) {
      for (std::size_t i = from; i < to; ++i)
        if (b.Overlaps(inTheWay[i])) return true;
      return false;
    };
    const glm::vec3 from = newest.position();
    if (meets(BoxOf(view, from, size), 0, labels)) {
      // Other enemies' numbers may be covered where nothing else is free:
      // they go below, the newest being the one to read.
      constexpr float kCoversANumber = 1000.f;
      float best = 1e30f;
      glm::vec3 bestAt = from;
      for (int across = -kSearchSteps; across <= kSearchSteps; ++across)
        for (int down = -kSearchSteps; down <= kSearchSteps / 2; ++down) {
          const glm::vec3 at = from + view.right * (0.5f * size.x * static_cast<float>(across)) -
                               view.up * (0.5f * size.y * static_cast<float>(down));
          const float far = static_cast<float>(across * across + down * down);
          if (far >= best || !underCeiling(at)) continue;
          const Box box = BoxOf(view, at, size);
          if (meets(box, 0, mustClear)) continue;
          const float cost = far + (meets(box, mustClear, count) ? kCoversANumber : 0.f);
          if (cost >= best) continue;
          best = cost;
          bestAt = at;
        }
      newest.SetPosition(bestAt);
    }
  }

  // Where no way out was found in a crowd, the newest is the one to read:
  // the older numbers of other enemies under it go.
  const Box mine = BoxOf(view, newest.position(), size);
  for (const Remembered& r : gRecent) {
    Box other;
    if (DamagePopup* covered = Showing(r, newestFirst, view, other); covered && mine.Overlaps(other)) covered->Vanish();
  }

  gRecent[gNext] = {&newest, newest.LifeToken(), healthLabel, healthLabel ? healthLabel->node().LifeToken() : std::weak_ptr<void>()};
  gNext = (gNext + 1) % gRecent.size();
}
