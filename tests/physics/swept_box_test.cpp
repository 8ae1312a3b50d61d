// The swept box of a shape that does not turn is taken without working out
// the sweep's turn: it must be the general computation's box, bit for bit,
// corner for corner, over many placements, shapes and sizes.
#include "platform/physics/detail/swept_box.h"

#include <gtest/gtest.h>

#include <LinearMath/btTransformUtil.h>

#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace physicstest {
namespace {

// Compares raw bytes because == would take 0 and -0 as equal and a NaN as unequal to itself. Only
// x, y and z count; the fourth component of a btVector3 is left out.
bool SameBits(const btVector3& a, const btVector3& b) {
  for (int i = 0; i < 3; ++i)
    if (std::memcmp(&a[i], &b[i], sizeof(btScalar)) != 0) return false;
  return true;
}

TEST(SweptBoxTest, IsTheGeneralComputationsBoxBitForBit) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> at(-50.f, 50.f), size(0.001f, 3.f), angle(-3.2f, 3.2f);
  std::vector<std::unique_ptr<btConvexShape>> shapes;
  for (int i = 0; i < 20; ++i) {
    shapes.push_back(std::make_unique<btSphereShape>(size(rng)));
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(size(rng), size(rng), size(rng))));
    shapes.push_back(std::make_unique<btCapsuleShape>(size(rng), size(rng)));
  }
  // A sphere of no size, where the box has no extent from the shape's radius. It brings the list
  // to 61 shapes, so each is used at least 32 times per case.
  shapes.push_back(std::make_unique<btSphereShape>(0.f));
  const btQuaternion none = btQuaternion::getIdentity();
  struct Case {
    const char* name;
    // turnFrom and turnTo give that end of the sweep a rotation, stay ends it where it began, and
    // zeroOrigin starts it at exactly zero.
    bool turnFrom, turnTo, stay, zeroOrigin;
  };
  const Case cases[] = {
      {"straight moves", false, false, false, false},
      {"no move", false, false, true, false},
      {"from the origin", false, false, false, true},
      {"turned at the start", true, false, false, false},
      {"turned at the end", false, true, false, false},
      {"turning", true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 2000; ++i) {
      const btConvexShape& shape = *shapes[static_cast<std::size_t>(i) % shapes.size()];
      const btVector3 a = c.zeroOrigin ? btVector3(0, 0, 0) : btVector3(at(rng), at(rng), at(rng));
      const btVector3 z = c.stay ? a : btVector3(at(rng), at(rng), at(rng));
      // Unturned ends use the exact identity. Turned ends rotate about different axes, y at the
      // start and x at the end, so the turning case is a real change of orientation.
      const btTransform from(c.turnFrom ? btQuaternion(btVector3(0, 1, 0), angle(rng)) : none, a);
      const btTransform to(c.turnTo ? btQuaternion(btVector3(1, 0, 0), angle(rng)) : none, z);
      btVector3 min, max, plainMin, plainMax;
      plat::detail::SweptShapeBox(shape, from, to, min, max);
      plat::detail::SweptShapeBoxInGeneral(shape, from, to, plainMin, plainMax);
      // No tolerance is allowed: a difference in the last bit of any corner fails.
      ASSERT_TRUE(SameBits(min, plainMin)) << i;
      ASSERT_TRUE(SameBits(max, plainMax)) << i;
    }
  }
}

}  // namespace
}  // namespace physicstest
