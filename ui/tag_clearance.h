#pragma once
// TagClearance: keeps the level's scene tags (the gems' "Lv N", a gate's
// factor, an enemy's health: small world-space canvases over level objects)
// from under a screen's texts while that screen is up. Texts over texts read
// as neither, and the screen's own (the title, the level, the invitation to
// play) are the ones the screen is for.
//
// The tags are gathered once each time a level is built, a handful per level.
// While the screen is up, a tag whose rectangle on the screen meets one of the
// texts shown is hidden, and one that no longer meets any is shown again;
// when the screen goes, every tag it hid comes back. The screen stands still
// once its buttons have popped in, so the check runs every frame only while
// things settle (the screen just shown, a level just built, the screen's
// shape or insets changed) and a few times a second after that, for the
// texts that change (the level's kind, the countdown). A tag is hidden
// by culling its canvas's rectangle, which keeps the canvas's place in the
// draw order (switching the canvas off and on would send it to the back),
// and only what it culled itself is shown again.
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/gui/ui_rect.h"

namespace plat {
class Canvas;
class Label;
class Node;
class RectTransform;
}  // namespace plat

namespace Quenvo {

class ScreenUI;

class TagClearance : public plat::Component {
 public:
  ScreenUI* screen = nullptr;        // the clearance holds while this screen is shown
  std::vector<plat::Label*> texts;   // the texts the tags keep clear of (those not shown are skipped)
  float marginPixels = 6.f;          // kept free around each text
  int settleFrames = 120;            // checked every frame for this long after a change
  int recheckFrames = 6;             // then every this many frames

  // Takes the scene tags under `level` (null: none), showing those of the level before.
  void Gather(plat::Node* level);
  std::size_t tagCount() const { return tags_.size(); }
  std::size_t hiddenCount() const;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Tag {
    plat::Canvas* canvas = nullptr;
    plat::RectTransform* rect = nullptr;  // the canvas's; culled while hidden
    std::weak_ptr<void> life;  // the canvas's node: a level goes with its tags
    bool hidden = false;
  };
  void ShowAll();
  void Check();
  void SetHidden(Tag& tag, bool hidden);
  bool Alive(const Tag& tag) const { return !tag.life.expired(); }

  std::vector<Tag> tags_;
  std::vector<plat::UIRect> boxes_;  // this frame's text boxes, capacity kept from frame to frame
  bool subscribed_ = false;
  bool wasShown_ = false;
  plat::ScreenInsets insets_;
  glm::ivec2 screen_{0};
  int settleLeft_ = 0;
  int sinceCheck_ = 0;
};

}  // namespace Quenvo
