// The units' figures: each type its own creature, every level a bigger figure
// with one more ornament; built units wear them, play the animation set and
// show their level on a plate.
#include <gtest/gtest.h>

#include "app/content/unit_animations.h"
#include "app/content/unit_looks.h"
#include "gameplay/board/label_text.h"
#include "gameplay/board/units_manager.h"
#include "gameplay/terrain/bomb.h"
#include "gameplay/units/unit.h"
#include "gameplay/units/unit_model.h"
#include "platform/core/node.h"
#include "platform/gui/label.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "tests/app/game_fixture.h"

namespace {

using T = EnumUnitType;

// Takes a path relative to the assets folder, so the type's subfolder belongs in the argument.
UnitTemplate Load(const char* file) { return UnitTemplate::Load(std::string(BURROWERS_ASSETS_DIR) + "/" + file); }

struct Extent {
  glm::vec3 min, max;
};
Extent Bounds(const plat::Mesh& m) {
  Extent e;
  m.Bounds(e.min, e.max);
  return e;
}

// The parameter is the path of a unit template, so each type climbs its own ladder of levels and
// fails under its own name.
class UnitLooksTable : public ::testing::TestWithParam<const char*> {};

TEST_P(UnitLooksTable, EveryLevelIsBiggerAndWearsMoreThanTheOneBefore) {
  const UnitTemplate t = Load(GetParam());
  ASSERT_EQ(t.models.size(), 7u);
  // Empty on the first pass: level 0 has nothing to be compared with, and the growth checks start
  // at level 1.
  std::shared_ptr<plat::Mesh> before;
  for (int level = 0; level < 7; ++level) {
    SCOPED_TRACE(level);
    // Levels count from zero here and pick the model entry of the same index.
    const auto figure = UnitLooks::Figure(t.type, level, t.models[static_cast<std::size_t>(level)]);
    ASSERT_FALSE(figure->vertices.empty());
    ASSERT_EQ(figure->colors.size(), figure->vertices.size()) << "coloured per vertex";
    const Extent e = Bounds(*figure);
    EXPECT_NEAR(e.min.y, 0.f, 0.15f) << "stands on the tile";
    // Only the width along x is bounded; the height has to grow with every level, so it gets no
    // upper limit.
    EXPECT_LT(e.max.x - e.min.x, 1.1f) << "fits its tile";
    if (before) {
      EXPECT_GT(figure->vertices.size(), before->vertices.size()) << "one more ornament";
      const Extent b = Bounds(*before);
      EXPECT_GT(e.max.y - e.min.y, b.max.y - b.min.y) << "taller";
    }
    before = figure;
  }
}

INSTANTIATE_TEST_SUITE_P(Types, UnitLooksTable,
                         ::testing::Values("units/diag_left_unit.json", "units/straight_unit.json", "units/diag_right_unit.json"));

// Different vertex counts are enough to prove that two meshes differ. All three are taken at level
// 0, so the difference comes from the type and not from the ornaments of a higher level.
TEST(UnitLooks, TheThreeTypesAreDifferentCreatures) {
  const UnitTemplate l = Load("units/diag_left_unit.json"), s = Load("units/straight_unit.json"), r = Load("units/diag_right_unit.json");
  const auto a = UnitLooks::Figure(l.type, 0, l.models[0]), b = UnitLooks::Figure(s.type, 0, s.models[0]),
             c = UnitLooks::Figure(r.type, 0, r.models[0]);
  EXPECT_NE(a->vertices.size(), b->vertices.size());
  EXPECT_NE(b->vertices.size(), c->vertices.size());
  EXPECT_NE(a->vertices.size(), c->vertices.size());
}

class DressedUnits : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The order of the records is the order the tests index by: 0 is a straight unit at level
    // index 2, 1 is a diagonal-left unit at level index 0.
    LaunchWith(PastTutorial(0, {Record(0, 0, 2, T::Straight), Record(1, 0, 0, T::DiagLeft)}));
  }
  Unit& At(std::size_t i) { return *game().board().unitList[i]; }
  plat::Animator& AnimatorOf(Unit& u) { return *u._unitModel->Animator(); }
};

TEST_F(DressedUnits, WearTheFigureOfTheirLevelAndShowItOnAPlate) {
  Unit& u = At(0);
  // The third number of the record, 2, selects the model at index 2, while the plate shows it
  // counted from one, as "Lv 3".
  plat::Node* model = u._modelList[2];
  ASSERT_TRUE(model->activeSelf());
  plat::Node* pose = model->Find(UnitLook::kPoseNode);
  ASSERT_NE(pose, nullptr);
  // The mesh hangs on the pose node below the model, which leaves the model's own scale at one.
  auto* figure = pose->GetComponent<plat::MeshRenderer>();
  ASSERT_NE(figure, nullptr);
  EXPECT_GT(figure->mesh->vertices.size(), 100u);
  EXPECT_EQ(model->localScale(), glm::vec3(1.f)) << "free for the merge pop";
  auto* plate = u.levelText->GetComponent<plat::Label>();
  ASSERT_NE(plate, nullptr) << "the level is drawn, not only kept";
  EXPECT_EQ(plate->text, "Lv 3");
  // The board's writes reach the plate.
  SetLabelText(u.levelText, "Lv 4");
  EXPECT_EQ(plate->text, "Lv 4");
}

TEST_F(DressedUnits, AnswerTheGamesTriggersWithTheirClips) {
  plat::Animator& a = AnimatorOf(At(0));
  ASSERT_NE(a.controller, nullptr);
  // Every state needs a clip as well as a name; the trigger checks below look only at the state
  // and would pass without one.
  for (const char* state : {"Idle", "Dig", "DepositBomb", "Victory", "Defeat", "Damage", "Die"}) {
    const plat::AnimatorState* s = a.controller->FindState(state);
    ASSERT_NE(s, nullptr) << state;
    EXPECT_NE(s->clip, nullptr) << state;
  }
  const struct {
    const char* trigger;
    const char* state;
  } table[] = {{"dig", "Dig"}, {"depositBomb", "DepositBomb"}, {"victory", "Victory"}, {"defeat", "Defeat"}, {"damage", "Damage"}};
  for (const auto& row : table) {
    // Back to Idle before each trigger, so a state left over from the previous row cannot make
    // this row pass. One frame must be enough for the trigger to take effect.
    a.Play("Idle");
    a.SetTrigger(row.trigger);
    game().Frames(1);
    EXPECT_TRUE(a.IsInState(row.state)) << row.trigger;
  }
  // Dying: a shake, then the fall; a reset stands the unit up for good.
  a.Play("Idle");
  At(0).Die();
  // Two frames in, the unit is still in the shake; half a second later it must have moved on to
  // the fall by itself, with no further call.
  game().Frames(2);
  EXPECT_TRUE(a.IsInState("Damage"));
  game().Run(0.5);
  EXPECT_TRUE(a.IsInState("Die"));
  a.Play("Idle");
  // A full second is longer than the shake took to reach the fall, so a leftover death trigger or
  // a pending transition would show up here.
  game().Run(1.0);
  EXPECT_TRUE(a.IsInState("Idle"));
}

TEST_F(DressedUnits, TheBomberCarriesItsBomb) {
  EXPECT_TRUE(At(1)._unitModel->bomber);
  // The search starts at the unit's own node, so the bomb has to be part of that unit's hierarchy;
  // the flag alone would not give it one.
  EXPECT_NE(At(1).node().GetComponentInChildren<Bomb>(true), nullptr);
  EXPECT_FALSE(At(0)._unitModel->bomber);
}

}  // namespace
