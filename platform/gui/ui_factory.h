#pragma once
// Helpers that build interface nodes in one call, the way screens are
// written as code. Every node gets a RectTransform; sizes and positions are
// canvas units (the reference layout is 1080 x 1920).
//
//   Node& canvas = CreateCanvas(scene, "HUD", 10);
//   UIImage& bar = CreateImage(canvas, "Bar", {.anchorMin = {0.5f, 1.f}, .anchorMax = {0.5f, 1.f},
//                                              .position = {0.f, -120.f}, .size = {800.f, 60.f}});
//   Label& title = CreateLabel(canvas, "Title", "Level 3", 72.f, {.position = {0.f, 600.f}, .size = {900.f, 120.f}});
//   Button& play = CreateButton(canvas, "PlayButton", "PLAY", {.size = {500.f, 180.f}});
//   play.onClick.Subscribe(this, [this] { StartGame(); });
#include <glm/glm.hpp>
#include <string>

namespace plat {

class Button;
class Label;
class Node;
class Scene;
class UIImage;

struct RectSpec {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.f};  // anchored position
  glm::vec2 size{100.f};    // size delta
};

// A stretched rectangle filling its parent, with optional insets.
RectSpec Stretched(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);

// A root node with a screen-space Canvas.
Node& CreateCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
// A node with a RectTransform under `parent`.
Node& CreateRect(Node& parent, const std::string& name, const RectSpec& placement = {});
UIImage& CreateImage(Node& parent, const std::string& name, const RectSpec& placement = {},
                     const glm::vec4& color = glm::vec4(1.f));
Label& CreateLabel(Node& parent, const std::string& name, const std::string& text, float fontSize,
                   const RectSpec& placement = {}, const glm::vec4& color = glm::vec4(1.f));
// A rounded button with a centred label child named "Label" (empty text: no label).
Button& CreateButton(Node& parent, const std::string& name, const std::string& text, const RectSpec& placement = {},
                     const glm::vec4& color = glm::vec4(1.f), const glm::vec4& textColor = glm::vec4(0.f, 0.f, 0.f, 1.f));

}  // namespace plat
