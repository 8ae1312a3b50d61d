/*
 * Gives game code a body whose real state lives in a Bullet rigid body, reached through proxy_.
 * While proxy_ is null, velocities are kept in the object's own fields; once it is set, reads and
 * writes go to Bullet. Enabling and disabling the component adds the body to the scene's
 * WorldState and removes it. Mode changes are stored first and then passed on to the world if
 * there is a proxy.
 */
#include "platform/physics/rigid_body.h"

#include "platform/core/clock.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/physics_world.h"

namespace plat {
namespace {

// A factor per axis, 0 for frozen and 1 for free: constraints of FreezePositionY (4) give (1, 0,
// 1).
glm::vec3 LinearMask(int constraints) {
  using C = RigidbodyConstraints;
  return {constraints & C::FreezePositionX ? 0.f : 1.f, constraints & C::FreezePositionY ? 0.f : 1.f,
          constraints & C::FreezePositionZ ? 0.f : 1.f};
}

glm::vec3 AngularMask(int constraints) {
  using C = RigidbodyConstraints;
  return {constraints & C::FreezeRotationX ? 0.f : 1.f, constraints & C::FreezeRotationY ? 0.f : 1.f,
          constraints & C::FreezeRotationZ ? 0.f : 1.f};
}

}  // namespace

void RigidBody::OnEnable() { scene().System<PhysicsWorld>().state().AddBody(*this); }

void RigidBody::OnDisable() {
  // FindSystem, not System, so that disabling a body does not create a world just to leave it.
  if (auto* world = scene().FindSystem<PhysicsWorld>()) world->state().RemoveBody(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (proxy_)
    if (auto* world = scene().FindSystem<PhysicsWorld>()) world->state().SetBodyKinematic(*proxy_);
}

void RigidBody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  if (mode_ == mode) return;
  mode_ = mode;
  if (proxy_)
    if (auto* world = scene().FindSystem<PhysicsWorld>()) world->state().ApplyBodyFlags(*proxy_);
}

glm::vec3 RigidBody::velocity() const {
  return proxy_ ? detail::ToGlm(proxy_->rigid->getLinearVelocity()) : velocity_;
}

// The mask is applied as the value is set, so the stored and the simulated speed both have zero on
// the frozen axes.
void RigidBody::SetVelocity(const glm::vec3& v) {
  const glm::vec3 masked = v * LinearMask(constraints);
  if (!proxy_) {
    velocity_ = masked;
    return;
  }
  proxy_->rigid->setLinearVelocity(detail::ToBt(masked));
  // Bullet does not wake a sleeping body when its velocity is set, and a sleeping body is not
  // moved.
  if (!kinematic_) proxy_->rigid->activate(true);
}

glm::vec3 RigidBody::angularVelocity() const {
  return proxy_ ? detail::ToGlm(proxy_->rigid->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const glm::vec3& w) {
  const glm::vec3 masked = w * AngularMask(constraints);
  if (!proxy_) {
    angularVelocity_ = masked;
    return;
  }
  proxy_->rigid->setAngularVelocity(detail::ToBt(masked));
  if (!kinematic_) proxy_->rigid->activate(true);
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (kinematic_) return;
  if (!proxy_) {
    // Outside the world only instant changes can be kept.
    if (mode == ForceMode::Impulse) SetVelocity(velocity_ + force / std::max(mass, 1e-4f));
    // With a mass of 2, an Impulse of 6 adds a speed of 3 above, while a VelocityChange of 6 adds
    // 6 here. Force and Acceleration need a step to act over, so they are dropped.
    if (mode == ForceMode::VelocityChange) SetVelocity(velocity_ + force);
    return;
  }
  btRigidBody& r = *proxy_->rigid;
  const btVector3 f = detail::ToBt(force);
  const btScalar m = r.getMass();
  // Bullet divides by the mass, so the modes that ignore mass multiply by it first: a
  // VelocityChange of 3 on mass 2 is an impulse of 6, which gives back 3.
  switch (mode) {
    case ForceMode::Force: r.applyCentralForce(f); break;
    case ForceMode::Acceleration: r.applyCentralForce(f * m); break;
    case ForceMode::Impulse: r.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: r.applyCentralImpulse(f * m); break;
  }
  r.activate(true);
}

void RigidBody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  if (kinematic_) return;
  if (!proxy_) {
    // The point of application is lost here: without a Bullet body just the linear part is kept.
    AddForce(force, mode);
    return;
  }
  btRigidBody& r = *proxy_->rigid;
  const btVector3 f = detail::ToBt(force);
  // Bullet wants the offset from the centre of mass in world axes, and takes the torque as arm x
  // force: (0, 0, 1) applied at offset (1, 0, 0) turns the body by (0, -1, 0).
  const btVector3 arm = detail::ToBt(worldPoint) - r.getCenterOfMassPosition();
  const btScalar m = r.getMass();
  switch (mode) {
    case ForceMode::Force: r.applyForce(f, arm); break;
    case ForceMode::Acceleration: r.applyForce(f * m, arm); break;
    case ForceMode::Impulse: r.applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: r.applyImpulse(f * m, arm); break;
  }
  r.activate(true);
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (kinematic_) return;
  if (!proxy_) {
    // The other modes are dropped outside the world; this class holds no inertia with which to
    // turn an impulse into speed.
    if (mode == ForceMode::VelocityChange) SetAngularVelocity(angularVelocity_ + torque);
    return;
  }
  btRigidBody& r = *proxy_->rigid;
  const btVector3 t = detail::ToBt(torque);
  // Force and Impulse go through Bullet, which applies the inertia. The other two set the speed
  // directly, and so pass through the rotation mask in SetAngularVelocity. With a fixed step of
  // 0.02 s, an Acceleration of 10 adds 0.2 rad/s.
  switch (mode) {
    case ForceMode::Force: r.applyTorque(t); break;
    case ForceMode::Impulse: r.applyTorqueImpulse(t); break;
    case ForceMode::Acceleration:
      // An acceleration ignores the inertia: spread it over the coming step.
      SetAngularVelocity(angularVelocity() + torque * Time::fixedDeltaTime());
      break;
    case ForceMode::VelocityChange: SetAngularVelocity(angularVelocity() + torque); break;
  }
  r.activate(true);
}

// For a kinematic body in the simulation this just records a target, and a later call replaces it.
// Position and rotation have separate flags, so either can be requested alone.
void RigidBody::MovePosition(const glm::vec3& position) {
  if (proxy_ && kinematic_) {
    proxy_->hasTargetPosition = true;
    proxy_->targetPosition = position;
    return;
  }
  node().SetPosition(position);
}

void RigidBody::MoveRotation(const glm::quat& rotation) {
  if (proxy_ && kinematic_) {
    proxy_->hasTargetRotation = true;
    proxy_->targetRotation = rotation;
    return;
  }
  node().SetRotation(rotation);
}

glm::vec3 RigidBody::position() const {
  // A proxy may exist while its body is not in the world; the node's placement is the answer then.
  return proxy_ && proxy_->inWorld ? detail::ToGlm(proxy_->rigid->getWorldTransform().getOrigin()) : node().position();
}

glm::quat RigidBody::rotation() const {
  return proxy_ && proxy_->inWorld ? detail::ToGlm(proxy_->rigid->getWorldTransform().getRotation())
                                   : node().rotation();
}

// False for kinematic bodies and for those without a proxy, whatever Bullet's activation state is.
bool RigidBody::IsSleeping() const { return proxy_ && !kinematic_ && !proxy_->rigid->isActive(); }

void RigidBody::WakeUp() {
  if (proxy_ && !kinematic_) proxy_->rigid->activate(true);
}

}  // namespace plat
