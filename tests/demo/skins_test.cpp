/*
 * Builds a character with three skin types out of live scene nodes and checks which nodes are
 * active, which mesh a renderer holds and which names are listed once a type and skin are chosen.
 * SetUp leaves the character inactive and makes one branch per type; Chooser then adds the
 * component, fills its fields and activates the character, so the selection runs on complete data.
 * Shown reads the result back from the nodes. Later tests drive the same chooser through HasSkin,
 * a fed Space key and a moved bone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "demo/humanoid/character_skins_selection.h"
#include "demo/humanoid/has_skin.h"
#include "demo/humanoid/skinned_mesh_renderer.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quenvo::CharacterSkinsSelection;
using Quenvo::HasSkin;
using Quenvo::SkinMesh;
using Quenvo::SkinMeshPtr;
using Quenvo::SkinnedMeshRenderer;

SkinMeshPtr Look(const std::string& name, int pieces) {
  auto look = std::make_shared<SkinMesh>();
  look->name = name;
  for (int i = 0; i < pieces; ++i) look->parts.push_back({0, std::make_shared<plat::Mesh>(), plat::MakeMaterial(glm::vec4(1.f))});
  return look;
}

// Presses a key in the next input read, where a keyboard back end would.
class KeyFeed final : public plat::EngineModule {
 public:
  // Holds for one input read: PollInput clears it, so a test sets it again for each press.
  bool pressSpace = false;
  void PollInput(plat::Input& input) override {
    if (pressSpace) input.PressKeyOnce(plat::Key::Space);
    pressSpace = false;
  }
};

// A character with three skin types: "Knights" with three separate skins,
// "Robots" with looks swapped into one renderer, "Ghost" with a single skin.
class SkinsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    character_ = &scene().CreateNode("Character");
    // Stays off until Chooser has filled in the component, because activation is what starts the
    // selection the tests then read.
    character_->SetActive(false);
    holder_ = &character_->AddComponent<HasSkin>();
    bone_ = &scene().CreateNode("Bone", character_);
    knights_ = Type("Knights", {"KnightRed", "KnightBlue", "KnightGold"}, true);
    robots_ = Type("Robots", {"Robot"}, false);
    robots_.meshes = {Look("Rusty", 2), Look("Shiny", 3)};
    ghost_ = Type("Ghost", {"Sheet"}, true);
  }

  // Makes one child node with a renderer per name, in the order given, so a skin index is also a
  // child index. Types with separate skins get a one-piece mesh here; for the others the mesh has
  // to come from the type's meshes list when a look is chosen.
  CharacterSkinsSelection::Skins Type(const char* name, std::vector<const char*> skins, bool separate) {
    CharacterSkinsSelection::Skins type;
    type.parent = &scene().CreateNode(name, character_);
    type.parent->AddComponent<plat::Animator>();
    type.hasMultipleSkinnedMeshes = separate;
    for (const char* s : skins) {
      auto& r = scene().CreateNode(s, type.parent).AddComponent<SkinnedMeshRenderer>();
      r.bones = {bone_};
      if (separate) r.SetSharedMesh(Look(s, 1));
    }
    return type;
  }

  // The order matters: the fields are set while the character is inactive, and SetActive comes
  // last. Callers can check the outcome straight away, without running a frame.
  CharacterSkinsSelection& Chooser(int type, int skin) {
    auto& c = character_->AddComponent<CharacterSkinsSelection>();
    c.player = holder_;
    c.skins = {knights_, robots_, ghost_};
    c.selectedSkinType = type;
    c.selectedSkin = skin;
    character_->SetActive(true);
    return c;
  }

  // Reads each child's own flag, so the answer does not depend on whether the type's parent is
  // switched on.
  std::vector<bool> Shown(const CharacterSkinsSelection::Skins& type) const {
    std::vector<bool> out;
    for (plat::Node* n : type.parent->children()) out.push_back(n->activeSelf());
    return out;
  }

  plat::Node* character_ = nullptr;
  plat::Node* bone_ = nullptr;
  HasSkin* holder_ = nullptr;
  // The chooser receives copies of these, but the parent pointers in them are the same, so checks
  // made here see the nodes it switches.
  CharacterSkinsSelection::Skins knights_, robots_, ghost_;
};

TEST_F(SkinsTest, SeparateSkinsShowOnlyTheChosenOneAndListTheirNames) {
  struct Case {
    int skin;
    std::vector<bool> shown;
  };
  // Index 7 is past the three knights and is expected to fall back to the first one, KnightRed.
  for (const Case& c : {Case{1, {false, true, false}}, Case{2, {false, false, true}}, Case{7, {true, false, false}}}) {
    SCOPED_TRACE(c.skin);
    auto& chooser = Chooser(0, c.skin);
    EXPECT_EQ(Shown(knights_), c.shown);
    EXPECT_TRUE(knights_.parent->activeSelf());
    EXPECT_FALSE(robots_.parent->activeSelf());
    EXPECT_FALSE(ghost_.parent->activeSelf());
    EXPECT_EQ(chooser._characterSkins, (std::vector<std::string>{"KnightRed", "KnightBlue", "KnightGold"}));
    EXPECT_EQ(holder_->animator, knights_.parent->GetComponent<plat::Animator>());
    // The old chooser goes and the character is switched off again, so that the next Chooser call
    // starts from the same state as the first and its activation selects afresh.
    scene().DestroyImmediate(&chooser);
    character_->SetActive(false);
  }
}

TEST_F(SkinsTest, SwappedLooksGoIntoTheTypesRenderer) {
  auto& chooser = Chooser(1, 1);
  auto* renderer = robots_.parent->GetComponentInChildren<SkinnedMeshRenderer>(true);
  EXPECT_EQ(renderer->sharedMesh(), robots_.meshes[1]);
  EXPECT_EQ(chooser._characterSkins, (std::vector<std::string>{"0 Rusty", "1 Shiny"}));
  EXPECT_EQ(holder_->animator, robots_.parent->GetComponent<plat::Animator>());
  // Collected while the three-piece look is worn. The same pointers are read again after the
  // switch to the two-piece look, so the renderer has to keep its third piece and hide it, not
  // destroy it.
  const auto drawn = renderer->node().GetComponentsInChildren<plat::MeshRenderer>();
  ASSERT_EQ(drawn.size(), 3u);
  chooser.selectedSkin = 0;
  chooser.SetUpSkins();
  EXPECT_EQ(renderer->sharedMesh(), robots_.meshes[0]);
  int visible = 0;
  for (auto* r : drawn) visible += r->visible ? 1 : 0;
  EXPECT_EQ(visible, 2) << "a smaller look hides the pieces it does not use";
}

TEST_F(SkinsTest, ATypeWithOneSkinKeepsItAndListsOneEmptyName) {
  // Index 3 is out of range for a single skin, yet the sheet stays active and the name list has
  // one entry.
  auto& chooser = Chooser(2, 3);
  EXPECT_EQ(Shown(ghost_), std::vector<bool>{true});
  EXPECT_EQ(chooser._characterSkins, std::vector<std::string>{""});
}

TEST_F(SkinsTest, TypeNamesAndARandomSkinOfTheTypeWorn) {
  auto& chooser = Chooser(0, 0);
  chooser.SetUpSkinTypesList();
  EXPECT_EQ(chooser._characterSkinsTypes, (std::vector<std::string>{"Knights", "Robots", "Ghost"}));
  std::vector<int> seen(3, 0);
  // If the three skins are equally likely, the chance that 60 draws miss one of them is about 3 ×
  // (2/3)^60, less than one in ten billion.
  for (int i = 0; i < 60; ++i) {
    holder_->SelectRandomSkin();
    ASSERT_GE(chooser.selectedSkin, 0);
    ASSERT_LT(chooser.selectedSkin, 3);
    ++seen[static_cast<std::size_t>(chooser.selectedSkin)];
    EXPECT_TRUE(knights_.parent->children()[static_cast<std::size_t>(chooser.selectedSkin)]->activeSelf());
  }
  for (int n : seen) EXPECT_GT(n, 0);
}

TEST_F(SkinsTest, TheSpaceKeyPicksAnotherTypeAndSkin) {
  auto& keys = engine().AddModule<KeyFeed>();
  auto& chooser = Chooser(0, 0);
  // There are four slots for three types: index 3 is an accepted outcome in which no type's parent
  // is active, and the last loop requires it to turn up too.
  std::vector<int> types(4, 0);
  for (int i = 0; i < 40; ++i) {
    keys.pressSpace = true;
    Frames(2);  // pressed, then let go
    ASSERT_GE(chooser.selectedSkinType, 0);
    ASSERT_LT(chooser.selectedSkinType, 4);
    ASSERT_GE(chooser.selectedSkin, 0);
    ASSERT_LT(chooser.selectedSkin, 5);
    ++types[static_cast<std::size_t>(chooser.selectedSkinType)];
    int shownTypes = 0;
    for (auto* t : {&knights_, &robots_, &ghost_}) shownTypes += t->parent->activeSelf() ? 1 : 0;
    EXPECT_EQ(shownTypes, chooser.selectedSkinType < 3 ? 1 : 0);
  }
  for (int n : types) EXPECT_GT(n, 0);
}

TEST_F(SkinsTest, PiecesHangOnTheirBonesAfterTheFramesAnimation) {
  Chooser(0, 0);
  auto* renderer = knights_.parent->children()[0]->GetComponent<SkinnedMeshRenderer>();
  // The bone moves after the skin is already set up, so the piece can only reach the new place
  // through the frame that follows.
  bone_->SetPosition({1.f, 2.f, 3.f});
  Frames(1);
  const auto pieces = renderer->node().GetComponentsInChildren<plat::MeshRenderer>();
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_NEAR(glm::distance(pieces[0]->node().position(), glm::vec3(1.f, 2.f, 3.f)), 0.f, 1e-5f);
}

}  // namespace
