#pragma once
// A small screen for samples and tests: on one canvas, a rounded yellow
// button with a dark bold label in the upper half, and a horizontal bar
// (dark track, green fill at one half) in the lower half.
#include <string>

namespace plat {

class Button;
class Label;
class Node;
class Scene;
class UIImage;

struct GuiDemo {
  Node* canvas = nullptr;
  Button* button = nullptr;
  UIImage* buttonImage = nullptr;
  Label* label = nullptr;
  UIImage* barTrack = nullptr;
  UIImage* barFill = nullptr;
};

GuiDemo BuildGuiDemo(Scene& scene, const std::string& buttonText = "PLAY");

}  // namespace plat
