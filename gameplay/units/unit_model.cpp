#include "gameplay/units/unit_model.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "gameplay/board/board_roster.h"
#include "gameplay/terrain/bomb.h"
#include "gameplay/terrain/destructible_block.h"
#include "gameplay/terrain/destructible_terrain.h"
#include "gameplay/terrain/disc_shape.h"
#include "gameplay/terrain/gem_stone.h"
#include "gameplay/terrain/level.h"
#include "gameplay/units/unit.h"
#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"
#include "platform/tween/tweens.h"

namespace {

void LookAlong(plat::Node& node, glm::vec3 heading) {
  if (glm::dot(heading, heading) <= 0.f) return;
  node.LookAt(node.position() + heading, glm::vec3(0.f, 1.f, 0.f));
}

glm::quat LookRotation(glm::vec3 heading) {
  // The rotation that turns +Z onto `heading` with world up kept up.
  const glm::vec3 f = glm::normalize(heading);
  glm::vec3 r = glm::cross(glm::vec3(0.f, 1.f, 0.f), f);
  if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1.f, 0.f, 0.f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

::Level* CurrentLevel() { return BoardRoster::Current ? BoardRoster::Current->_level : nullptr; }

}  // namespace

void UnitModel::Awake() { radius = diameter * 0.5f; }

void UnitModel::Init(Unit* unit, glm::vec3 direction, float speed) {
  _unit = unit;
  _direction = glm::dot(direction, direction) > 0.f ? glm::normalize(direction) : glm::vec3(0.f, 0.f, 1.f);
  _speed = speed;
  _rb = node().GetComponent<plat::RigidBody>();
  LookAlong(node(), _direction);
  UpdateAnimatorRef();
}

void UnitModel::UpdateAnimatorRef() {
  _animator = nullptr;
  // The active model's animator: the first one found among the active children.
  for (plat::Node* child : node().children())
    if ((_animator = child->GetComponentInChildren<plat::Animator>())) break;
  if (bomber) {
    _bomb = node().GetComponentInChildren<Bomb>();
    if (_bomb) _bomb->Init(_unit);
  }
}

void UnitModel::ActivateMovements() {
  _moving = true;
  _flightSeconds = 0.f;
  if (_rb) {
    _rb->SetKinematic(false);
    _rb->SetCollisionDetectionMode(plat::CollisionDetectionMode::ContinuousDynamic);
  }
  StartRoutine(LaunchAfterPhysicsStep());
}

plat::Routine UnitModel::LaunchAfterPhysicsStep() {
  co_await plat::WaitForFixedUpdate();
  if (_rb) _rb->SetVelocity(_direction * _speed);
  _canDigMatter = true;
}

void UnitModel::Update() {
  if (_moving && _rb && rotator) {
    const glm::vec3 v = _rb->velocity();
    if (glm::dot(v, v) > 0.f) LookAlong(*rotator, v);
  }
  if (!_canDigMatter) return;
  Carve();
  if (_rb) {
    const float k = std::clamp(plat::Time::deltaTime() * 50.f, 0.f, 1.f);
    _lastVelocity = _lastVelocity + (_rb->velocity() - _lastVelocity) * k;
  }
}

void UnitModel::FixedUpdate() {
  // Every collision restores the launch speed, but a bounce the physics step
  // resolves without reporting a contact would leave the body slower for the
  // rest of its flight; the same rule is applied here before each step. A
  // bomber keeps whatever speed its collisions leave it.
  if (!_moving || !_canDigMatter || !_rb || _rb->isKinematic()) return;
  // However a level's stones and walls trap it, a body flies home in the end.
  _flightSeconds += plat::Time::fixedDeltaTime();
  if (_flightSeconds > kMaxFlightSeconds) {
    GoBackToInitialBlock();
    return;
  }
  if (bomber) return;
  const glm::vec3 v = _rb->velocity();
  const float length = glm::length(v);
  // A corner can leave a body skating along a wall, square to the board,
  // between two walls for ever; such a body is turned back towards the board.
  const glm::vec3 home = HomewardAxis();
  const float homeward = glm::dot(v, home);
  if (length > 0.f && std::abs(homeward) < kMinHomeward * length) {
    glm::vec3 side = v - homeward * home;
    side = glm::dot(side, side) > 0.f ? glm::normalize(side) : glm::vec3(0.f);
    SetSpeedAlong(side + home);
    return;
  }
  if (length > 0.f && std::abs(length - _speed) > 1e-4f * _speed) _rb->SetVelocity(v / length * _speed);
}

glm::vec3 UnitModel::HomewardAxis() const {
  // The board the unit stands on launches along its forward axis; home is the other way.
  const plat::Node* board = _unit ? _unit->node().parent() : nullptr;
  glm::vec3 home = board ? -board->forward() : glm::vec3(0.f, 0.f, -1.f);
  home.y = 0.f;
  return glm::dot(home, home) > 1e-8f ? glm::normalize(home) : glm::vec3(0.f, 0.f, -1.f);
}

void UnitModel::Carve() {
  ::Level* level = CurrentLevel();
  if (!level) return;
  const glm::vec3 p = node().position();
  for (DestructibleTerrain* terrain : level->destructibleTerrains) {
    currentTouchPoint = glm::vec2(p.x, p.z) - terrain->GetPositionOffset();
    BuildVertices(currentTouchPoint);
    terrain->ExecuteClip(*this);
  }
}

void UnitModel::BuildVertices(glm::vec2 center) { DiscShape::BuildVertices(center, radius, segmentCount, vertices); }

ClipBounds UnitModel::GetBounds() const { return DiscShape::GetBounds(currentTouchPoint, radius); }

bool UnitModel::CheckBlockOverlapping(glm::vec2 p, float size) const {
  return DiscShape::CheckBlockOverlapping(currentTouchPoint, radius, p, size);
}

void UnitModel::SetSpeedAlong(glm::vec3 heading) {
  if (!_rb || glm::dot(heading, heading) <= 0.f) return;
  _rb->SetVelocity(glm::normalize(heading) * _speed);
}

// --- Contacts ------------------------------------------------------------------

void UnitModel::OnTriggerEnter(plat::Collider& other) {
  if (!_canDigMatter) return;
  plat::Node& hit = other.node();
  ::Level* level = CurrentLevel();
  if (!_insideDigArea && level && hit.layer() == level->BlockLayer()) {
    if (_animator) _animator->SetTrigger("dig");
    _insideDigArea = true;
  }
  _tempBlockDetected = hit.GetComponent<DestructibleBlock>();
  if (_tempBlockDetected && !_tempBlockDetected->Digged()) {
    _tempBlockDetected->Dig();
    if (bomber && !_depositingStarted) {
      if (_rb) _rb->SetVelocity(-_direction * _speed);
      DepositBomb();
      _depositingStarted = true;
    }
  }
  if (_zoneQuitted && hit.CompareTag(kUnitsZoneTag)) GoBackToInitialBlock();
}

void UnitModel::OnTriggerExit(plat::Collider& other) {
  if (_canDigMatter && _moving && other.node().CompareTag(kUnitsZoneTag)) _zoneQuitted = true;
}

void UnitModel::OnCollisionEnter(const plat::Collision& collision) {
  plat::Node* other = collision.node();
  if (bomber) {
    if (!_depositingStarted) {
      DepositBomb();
      _depositingStarted = true;
    }
    if (other && (_tempGemStoneDetected = other->GetComponent<GemStone>())) _tempGemStoneDetected->Resist();
    return;
  }
  if (other && other->CompareTag(kGemStoneTag) && (_tempGemStoneDetected = other->GetComponent<GemStone>())) {
    if (_unit && _unit->level + 1 < _tempGemStoneDetected->Level) {
      _tempGemStoneDetected->Resist();
    } else {
      // The engine has already bounced the body; a crushed stone must not turn it.
      SetSpeedAlong(_lastVelocity);
      _tempGemStoneDetected->Crush();
    }
  }
  if (_rb) SetSpeedAlong(_rb->velocity());
}

// --- Bomb and home ---------------------------------------------------------------

void UnitModel::DepositBomb() {
  if (_animator) _animator->SetTrigger("depositBomb");
  if (_rb) _rb->SetVelocity(-_direction * _speed);
  if (_bomb) _bomb->Deposit(node().parent());
  if (!_zoneQuitted) GoBackToInitialBlock();
}

void UnitModel::GoBackToInitialBlock() {
  _insideDigArea = false;
  _zoneQuitted = false;
  _depositingStarted = false;
  _moving = false;
  _returnedInsideZone = true;
  if (_rb) _rb->SetKinematic(true);
  if (rotator) LookAlong(*rotator, -node().localPosition());
  plat::Tweens::LocalMove(node(), glm::vec3(0.f), _speed)
      .SetSpeedBased()
      .SetEase(plat::Ease::OutSine)
      .OnComplete([this] {
        if (!rotator) return;
        plat::Tweens::RotateQuaternion(*rotator, LookRotation(_direction), _speed * 100.f)
            .SetSpeedBased()
            .SetEase(plat::Ease::OutSine);
      });
  _canDigMatter = false;
}

void UnitModel::GameManager_OnGameEnd(bool) {
  _zoneQuitted = false;
  _returnedInsideZone = false;
  _depositingStarted = false;
}
