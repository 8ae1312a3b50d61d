/*
 * Puts a labelled button and a half-filled bar on one new canvas and returns pointers to the
 * parts, so that callers can read or change them without searching the tree. The scene holds the
 * nodes; the struct merely points at them.
 */
#include "tests/gui/gui_demo.h"

#include "platform/core/node.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/ui_factory.h"
#include "platform/gui/ui_image.h"

namespace plat {

GuiDemo BuildGuiDemo(Scene& scene, const std::string& buttonText) {
  GuiDemo d;
  d.canvas = &CreateCanvas(scene, "DemoCanvas");
  d.button = &CreateButton(*d.canvas, "DemoButton", buttonText, RectSpec{.position = {0.f, 350.f}, .size = {640.f, 240.f}},
                           glm::vec4(1.f, 0.8f, 0.15f, 1.f), glm::vec4(0.08f, 0.06f, 0.12f, 1.f));
  d.buttonImage = d.button->node().GetComponent<UIImage>();
  d.buttonImage->cornerRadius = 80.f;
  // The label is looked up by node name and used at once, so CreateButton has to have made a node
  // called \"Label\" below the button.
  d.label = d.button->node().FindDeep("Label")->GetComponent<Label>();

  d.barTrack = &CreateImage(*d.canvas, "DemoBar", RectSpec{.position = {0.f, -350.f}, .size = {800.f, 90.f}},
                            glm::vec4(0.16f, 0.16f, 0.2f, 1.f));
  d.barFill = &CreateImage(d.barTrack->node(), "Fill", Stretched(), glm::vec4(0.15f, 0.85f, 0.3f, 1.f));
  d.barFill->fillMethod = FillMethod::Horizontal;
  d.barFill->fillOrigin = FillOrigin::Left;
  // Half of the 800-unit track, 400 units from the left edge, is filled.
  d.barFill->fillAmount = 0.5f;
  d.barFill->raycastTarget = false;
  return d;
}

}  // namespace plat
