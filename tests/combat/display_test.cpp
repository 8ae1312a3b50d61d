// The small display components: the damage popup's life, the fading sprite
// and the billboard's turn.
#include <glm/gtc/quaternion.hpp>

#include "gameplay/combat/billboard.h"
#include "gameplay/combat/damage_popup.h"
#include "gameplay/combat/fade_away.h"
#include "platform/core/camera.h"
#include "platform/render/mesh_renderer.h"
#include "tests/combat/combat_test.h"

namespace {

using combattest::CombatTest;

class DisplayTest : public CombatTest {};

TEST_F(DisplayTest, APopupPopsInRisesWaitsThenFadesOutAndGoes) {
  plat::Node* popup = plat::Instantiate(plat::TemplateRef{CombatTemplates::kDamagePopup}, nullptr);
  ASSERT_NE(popup, nullptr);
  // The token is taken while the popup is surely alive. Once the fade ends, the raw pointer and
  // the reference p may no longer be read, so the last check goes through Alive with this token.
  const std::weak_ptr<void> life = popup->LifeToken();
  DamagePopup& p = *popup->GetComponent<DamagePopup>();
  const glm::vec4 startColor = p.text->color;
  Frames(1);
  EXPECT_EQ(p.targetColor, glm::vec4(1.f, 1.f, 1.f, 0.f));
  EXPECT_GT(popup->localScale().x, 1.5f) << "pops in large";
  Run(0.2);
  EXPECT_FALSE(p.fadingInitiated);
  EXPECT_EQ(p.text->color, startColor);
  // The single frame run before Run(0.2) counts too: 0.6 * (0.2 + 1/60) is 0.13. The tolerance of
  // 0.02 is about two frames of rise.
  EXPECT_NEAR(popup->position().y, 0.6f * (0.2f + 1.f / 60.f), 0.02f) << "rises at 0.6 a second";
  // This brings the popup's age from about 0.217 s to 0.367 s, so the fade has to begin between
  // those two moments.
  Run(0.15);
  EXPECT_TRUE(p.fadingInitiated);
  Run(0.1);
  EXPECT_LT(p.text->color.w, startColor.w);
  // The outline fades with the digits, or a dark ghost of the number stays.
  EXPECT_NEAR(p.text->outlineColor.a, p.text->color.w / startColor.w, 1e-4f);
  EXPECT_LT(p.text->outlineColor.a, 1.f);
  EXPECT_TRUE(Alive(popup, life));
  Run(0.25);
  EXPECT_FALSE(Alive(popup, life)) << "gone once faded";
}

TEST_F(DisplayTest, AFadingSpriteWaitsThenLosesAlphaWithoutStopping) {
  plat::Node& n = scene().CreateNode("Sprite");
  auto& r = n.AddComponent<plat::MeshRenderer>();
  r.material = plat::MakeMaterial(glm::vec4(1.f), false);
  // Holding the original material lets the test show both that the fade swaps in another one and
  // that whatever shares this one keeps its alpha.
  const plat::MaterialPtr shared = r.material;
  auto& fade = n.AddComponent<FadeAway>();
  fade.sprite = &r;
  fade.timeBeforeFade = 0.5f;
  fade.fadeSpeed = 1.f;
  Run(0.45);
  EXPECT_FLOAT_EQ(r.material->color.w, 1.f);
  EXPECT_NE(r.material, shared) << "its own copy";
  EXPECT_FLOAT_EQ(shared->color.w, 1.f);
  // The age is now 1.45 s, of which 0.95 s lies past the 0.5 s wait. At a speed of 1 a second that
  // leaves an alpha of 1 - 0.95 = 0.05.
  Run(1.0);
  EXPECT_NEAR(r.material->color.w, 0.05f, 0.03f);
  Run(0.5);
  EXPECT_LT(r.material->color.w, 0.f) << "nothing clamps it";
  EXPECT_FALSE(n.IsDestroyed());
}

TEST_F(DisplayTest, ABillboardTiltsTowardsTheCameraWithItsTurnFixedHalfWayRound) {
  plat::Node& cam = scene().CreateNode("Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<plat::Camera>();
  plat::Node& n = scene().CreateNode("Sign");
  n.AddComponent<Billboard>();
  // The third camera stands well to the side and the last on the +z side, yet neither may give the
  // sign a sideways turn or a positive forward z. For {8, 5, -3} the distance is about 9.9, so
  // forward.y is 5 / 9.9, about 0.51, and x stays 0.
  const glm::vec3 cameras[] = {{0.5f, 13.f, -6.5f}, {0.f, 0.f, -10.f}, {8.f, 5.f, -3.f}, {0.f, 6.f, 20.f}};
  for (const glm::vec3& c : cameras) {
    cam.SetPosition(c);
    Frames(1);
    const glm::vec3 toCamera = glm::normalize(c - n.position());
    const glm::vec3 forward = n.forward();
    EXPECT_NEAR(forward.x, 0.f, 1e-4f);
    EXPECT_NEAR(forward.y, toCamera.y, 1e-4f) << "tilted as the look";
    EXPECT_LT(forward.z, 0.f) << "turned half way round";
    EXPECT_GT(n.up().y, 0.f);
  }
}

// While nothing moves a billboard keeps its turn instead of working it out
// again; the turn is exactly the one a new billboard makes there, and moving
// the camera, the object or what it hangs from turns it anew.
TEST_F(DisplayTest, AStillBillboardKeepsExactlyTheTurnANewOneMakes) {
  plat::Node& cam = scene().CreateNode("Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<plat::Camera>();
  cam.SetPosition({0.5f, 13.f, -6.5f});
  plat::Node& holder = scene().CreateNode("Holder");
  plat::Node& sign = scene().CreateNode("Sign", &holder);
  sign.SetLocalPosition({1.f, 0.5f, 3.f});
  sign.AddComponent<Billboard>();
  // Puts a second billboard under the same parent at the same local place, gives it one frame to
  // turn, and copies its rotation out before destroying it. Each call therefore also moves the
  // scene on by a frame.
  const auto freshTurn = [&] {
    plat::Node& twin = scene().CreateNode("Twin", sign.parent());
    twin.SetLocalPosition(sign.localPosition());
    twin.AddComponent<Billboard>();
    Frames(1);
    const glm::quat q = twin.rotation();
    scene().DestroyImmediate(&twin);
    return q;
  };
  // The first frame works the turn out; in the next two nothing has moved, so the kept turn is
  // what gets compared.
  Frames(3);
  EXPECT_EQ(sign.rotation(), freshTurn());
  cam.SetPosition({4.f, 9.f, -8.f});
  Frames(1);
  EXPECT_EQ(sign.rotation(), freshTurn()) << "the camera moved";
  // The sign hangs off the holder's axis, so this turn of 0.7 also carries it from (1, 0.5, 3) to
  // about (2.70, 0.5, 1.65).
  holder.SetRotation(glm::angleAxis(0.7f, glm::vec3(0.f, 1.f, 0.f)));
  Frames(1);
  EXPECT_EQ(sign.rotation(), freshTurn()) << "what it hangs from turned (and moved it)";
  // Only the rotation changes here, neither position does, so comparing positions alone would
  // leave the sign at this identity turn.
  sign.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  Frames(1);
  EXPECT_EQ(sign.rotation(), freshTurn()) << "turned by someone else";
}

}  // namespace
