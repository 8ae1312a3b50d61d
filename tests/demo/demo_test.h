#pragma once
// Fixture for the demo characters: the SDK fixture's engine, touch feed and
// statics, plus the pieces the characters listen to (game manager, touch
// controller on a full-screen camera), a floor to walk on and a log of game
// ends. Touch positions are given normalised, as the characters see them.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "sdk/events/controller.h"
#include "sdk/events/game_manager.h"
#include "sdk/save/save_manager.h"
#include "tests/sdk/sdk_test.h"

namespace demotest {

class DemoTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    scene().CreateNode("SaveManager").AddComponent<Quenvo::SaveManager>();
    gameManager_ = &scene().CreateNode("GameManager").AddComponent<Quenvo::GameManager>();
    camera_ = &scene().CreateNode("Camera").AddComponent<plat::Camera>();
    controller_ = &scene().CreateNode("Controller").AddComponent<Quenvo::Controller>();
    controller_->mainCamera = camera_;
    controller_->maxDistanceStartToDrag = 1.f;  // the anchor stays where the finger went down
    plat::Node& floor = scene().CreateNode("Floor");
    floor.SetPosition({0.f, -0.5f, 0.f});
    floor.AddComponent<plat::BoxCollider>().size = {200.f, 1.f, 200.f};
    Quenvo::GameManager::OnGameEnd.Subscribe(this, [this](bool success) { ends.push_back(success); });
  }
  void TearDown() override {
    Quenvo::GameManager::OnGameEnd.Unsubscribe(this);
    SdkTest::TearDown();
  }

  // Finger 0 at normalised screen positions; each takes one frame.
  void Down(glm::vec2 p) {
    touches().Down(0, Pixel(p));
    Frames(1);
  }
  void Drag(glm::vec2 p) {
    touches().Move(0, Pixel(p));
    Frames(1);
  }
  void Up(glm::vec2 p) {
    touches().Up(0, Pixel(p));
    Frames(1);
  }
  static glm::vec2 Pixel(glm::vec2 p) { return p * glm::vec2(540.f, 960.f); }

  void StartGame() { gameManager_->StartGame(); }

  // A capsule of the demo characters' size, feet at `feet`, built inactive
  // so that `fill` can set the designer fields before the components wake.
  template <typename T, typename Fill>
  T& Walker(const char* name, glm::vec3 feet, Fill fill) {
    plat::Node& n = scene().CreateNode(name);
    n.SetActive(false);
    n.SetPosition(feet);
    auto& cc = n.AddComponent<plat::CharacterController>();
    cc.center = {0.f, 1.f, 0.f};
    cc.radius = 0.4f;
    cc.height = 1.9f;
    T& c = n.AddComponent<T>();
    fill(c);
    n.SetActive(true);
    return c;
  }

  // A static box; a trigger when `tag` is given.
  plat::Node& Box(const char* name, glm::vec3 center, glm::vec3 size, const char* tag = nullptr) {
    plat::Node& n = scene().CreateNode(name);
    n.SetPosition(center);
    auto& box = n.AddComponent<plat::BoxCollider>();
    box.size = size;
    if (tag) {
      n.SetTag(tag);
      box.isTrigger = true;
    }
    return n;
  }

  std::vector<bool> ends;  // every OnGameEnd, in order

 private:
  Quenvo::GameManager* gameManager_ = nullptr;
  plat::Camera* camera_ = nullptr;
  Quenvo::Controller* controller_ = nullptr;
};

}  // namespace demotest
