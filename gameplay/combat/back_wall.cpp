/*
 * Retires a ball that enters with z velocity of zero or less; one without a rigid body is ignored.
 */
#include "gameplay/combat/back_wall.h"

#include "gameplay/combat/ball.h"
#include "platform/core/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

void BackWall::OnTriggerEnter(plat::Collider& other) {
  Ball* ball = other.node().GetComponent<Ball>();
  if (ball && ball->_rigidbody && ball->_rigidbody->velocity().z <= 0.f) ball->Retire();
}
