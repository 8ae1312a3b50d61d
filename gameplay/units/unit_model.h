#pragma once
// UnitModel: the moving body of a board unit. It waits in its slot; at the
// start of a run it flies along its unit's direction at a constant speed,
// carves a disc out of every terrain of the level each frame, marks the
// blocks it crosses as dug, bounces off walls keeping its speed, and once it
// has left the units zone and comes back into it, glides home. A bomber body
// drops its bomb at the first dug block or first collision and turns back.
#include <cstdint>
#include <glm/glm.hpp>
#include <polyclipping/clipper.hpp>

#include "gameplay/terrain/i_clip.h"
#include "platform/core/component.h"

namespace plat {
class Animator;
class Node;
class RigidBody;
class Collider;
struct Collision;
}  // namespace plat

class Unit;
class Bomb;
class DestructibleBlock;
class GemStone;

class UnitModel : public plat::Component, public IClip {
 public:
  bool bomber = false;
  plat::Node* rotator = nullptr;  // turned to show the heading
  bool _canDigMatter = false;     // the digging engine: carving and trigger reactions
  bool _moving = false;           // flying under physics
  float diameter = 1.2f;
  float radius = 1.2f;  // diameter / 2 once the body exists
  std::int32_t segmentCount = 10;
  glm::vec2 currentTouchPoint{0.f};
  ClipperLib::Path vertices;
  plat::RigidBody* _rb = nullptr;
  glm::vec3 _direction{0.f, 0.f, 1.f};
  float _speed = 0.f;
  plat::Animator* _animator = nullptr;
  Bomb* _bomb = nullptr;
  Unit* _unit = nullptr;
  bool _insideDigArea = false;
  bool _zoneQuitted = false;
  bool _returnedInsideZone = false;
  bool _depositingStarted = false;
  DestructibleBlock* _tempBlockDetected = nullptr;
  GemStone* _tempGemStoneDetected = nullptr;
  glm::vec3 _lastVelocity{0.f};

  plat::Animator* Animator() const { return _animator; }
  bool ReturnedInsideZone() const { return _returnedInsideZone; }

  void Init(Unit* unit, glm::vec3 direction, float speed);
  void UpdateAnimatorRef();
  void ActivateMovements();
  void GoBackToInitialBlock();
  void DepositBomb();
  void DeactivateEngine() { _canDigMatter = false; }
  void GameManager_OnGameEnd(bool obj);

  // IClip
  ClipBounds GetBounds() const override;
  const ClipperLib::Path& GetVertices() const override { return vertices; }
  bool CheckBlockOverlapping(glm::vec2 p, float size) const override;
  void BuildVertices(glm::vec2 center);

  void OnTriggerEnter(plat::Collider& other) override;
  void OnTriggerExit(plat::Collider& other) override;
  void OnCollisionEnter(const plat::Collision& collision) override;

  // A flying body whose heading runs closer than this (sine of the angle) to
  // square across the board is sent back towards it at 45 degrees.
  static constexpr float kMinHomeward = 0.15f;
  // Towards the board, in the board plane: the reverse of the board's forward axis.
  glm::vec3 HomewardAxis() const;
  // Longest flight, game seconds: a body caught between a stone and a wall glides home then.
  static constexpr float kMaxFlightSeconds = 25.f;
  float _flightSeconds = 0.f;

  static constexpr const char* kUnitsZoneTag = "UnitsZone";
  static constexpr const char* kGemStoneTag = "GemStone";

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  plat::Routine LaunchAfterPhysicsStep();
  void SetSpeedAlong(glm::vec3 heading);
  void Carve();
};
