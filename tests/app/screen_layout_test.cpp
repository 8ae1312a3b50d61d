// Every screen state of the game laid out on the phone shapes players hold
// (3:4 tablets to 9:21 phones, with and without a notch and a gesture bar)
// and in a landscape window, checked on the interface tree's rectangles and
// the text layout, headless: everything shown is on the screen and clear of
// the system insets, touch targets are big enough and apart, no text is cut
// or lies over another text, a unit lifted anywhere on the board stays in
// sight, the level's enemies stay below the upper HUD, and the save notice
// hides nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <sstream>
#include <string>
#include <vector>

#include "app/content/play_field.h"
#include "app/screens_driver.h"
#include "gameplay/board/units_manager.h"
#include "gameplay/combat/enemy.h"
#include "platform/core/camera.h"
#include "platform/core/node.h"
#include "platform/gui/canvas.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/graphic.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/selectable.h"
#include "platform/gui/ui_event_system.h"
#include "platform/gui/ui_image.h"
#include "sdk/levels/level_manager.h"
#include "sdk/levels/level_settings.h"
#include "sdk/save/save_file.h"
#include "sdk/save/save_manager.h"
#include "sdk/save/save_problem.h"
#include "tests/app/game_fixture.h"
#include "ui/notice_banner.h"
#include "ui/safe_area_fitter.h"
#include "ui/ui_manager.h"

namespace {

struct Shape {
  const char* name;
  int width;
  int height;
  plat::ScreenInsets insets;  // top, bottom, left, right
};

const Shape kShapes[] = {
    {"720x960", 720, 960, {}},
    {"1080x1920", 1080, 1920, {}},
    {"1080x2340", 1080, 2340, {}},
    {"1080x2400", 1080, 2400, {}},
    {"1440x3200", 1440, 3200, {}},
    {"360x800", 360, 800, {}},
    {"412x915", 412, 915, {}},
    {"1536x2048", 1536, 2048, {}},
    {"1280x720", 1280, 720, {}},
    {"1080x2400 notch and bar", 1080, 2400, {140, 84, 0, 0}},
    {"412x915 notch and bar", 412, 915, {52, 34, 0, 0}},
    {"1440x3200 camera hole", 1440, 3200, {150, 0, 0, 0}},
    {"1280x720 side insets", 1280, 720, {0, 30, 90, 90}},
    {"1080x1920 notch", 1080, 1920, {63, 0, 0, 0}},
    {"1080x1920 notch and bar", 1080, 1920, {84, 48, 0, 0}},
    {"1080x2400 notch and thin bar", 1080, 2400, {100, 60, 0, 0}},
    {"1536x2048 tablet bars", 1536, 2048, {40, 40, 0, 0}},
};

const Shape& ShapeNamed(const std::string& name) {
  for (const Shape& shape : kShapes)
    if (name == shape.name) return shape;
  ADD_FAILURE() << "no shape " << name;
  return kShapes[0];
}

// The save the README's screenshots start from: a returning player on level 13,
// a gem level, with a full board.
constexpr const char* kMidGameSave = BURROWERS_ASSETS_DIR "/../docs/game/saves/mid_game.s";

constexpr float kSlackPixels = 1.5f;
constexpr float kMinTargetPixels = 48.f;
constexpr float kMinTextPixels = 12.f;

struct Piece {
  const plat::Node* node = nullptr;
  plat::UIRect box;  // pixels
  std::string name;
};

// What a player sees of the screens: drawn pieces in draw order, the texts
// among them, the touch targets, and whether a modal blocker is up.
struct Picture {
  std::vector<Piece> drawn;
  std::vector<Piece> texts;
  std::vector<Piece> targets;
  std::vector<std::string> faults;
  std::size_t textsBehindModal = 0;  // texts and targets drawn before the last blocker
  std::size_t targetsBehindModal = 0;
  bool modal = false;
};

std::string PathOf(const plat::Node& n) {
  std::string path = n.name();
  for (const plat::Node* p = n.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

plat::UIRect PixelBox(const plat::RectTransform& rt, const plat::UIRect& local) {
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (glm::vec2 c : {local.min(), local.max(), glm::vec2(local.x, local.max().y), glm::vec2(local.max().x, local.y)}) {
    const glm::vec2 p = rt.LocalToScreenPoint(c);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Overlap(const plat::UIRect& a, const plat::UIRect& b, float slack) {
  return a.x + slack < b.max().x && b.x + slack < a.max().x && a.y + slack < b.max().y && b.y + slack < a.max().y;
}

bool IsAncestor(const plat::Node* a, const plat::Node* b) {
  for (const plat::Node* p = b->parent(); p; p = p->parent())
    if (p == a) return true;
  return false;
}

void Walk(plat::Node& n, float alpha, bool blocks, Picture& out) {
  if (!n.activeInHierarchy() || n.IsDestroyed()) return;
  auto* rt = n.GetComponent<plat::RectTransform>();
  if (rt && rt->culled()) return;
  if (const auto* g = n.GetComponent<plat::CanvasGroup>(); g && g->isActiveAndEnabled()) {
    alpha *= g->alpha;
    blocks = blocks && g->blocksRaycasts;
  }
  if (rt && alpha > 0.01f) {
    if (auto* s = n.GetComponent<plat::Selectable>(); s && s->isActiveAndEnabled() && blocks && s->IsInteractable())
      out.targets.push_back({&n, rt->pixelRect(), PathOf(n)});
    auto* g = n.GetComponent<plat::Graphic>();
    const auto* fitter = n.GetComponent<Quenvo::SafeAreaFitter>();
    const bool backdrop = fitter && fitter->mode == Quenvo::SafeAreaFitter::Mode::FullScreen;
    if (g && g->enabled() && alpha * g->color.a > 0.01f) {
      if (backdrop) {
        if (g->raycastTarget && blocks) {
          out.modal = true;
          out.textsBehindModal = out.texts.size();
          out.targetsBehindModal = out.targets.size();
        }
      } else if (auto* label = dynamic_cast<plat::Label*>(g)) {
        if (!label->text.empty()) {
          Piece p{&n, PixelBox(*rt, label->textRect()), PathOf(n) + " \"" + label->text + "\""};
          out.drawn.push_back(p);
          out.texts.push_back(p);
          if (!label->TextFits()) out.faults.push_back("text cut: " + p.name);
          const float px = label->resolvedFontSize() * rt->pixelsPerUnit();
          if (px + 0.5f < kMinTextPixels)
            out.faults.push_back("text " + std::to_string(px) + " px high: " + p.name);
        }
      } else {
        out.drawn.push_back({&n, rt->pixelRect(), PathOf(n)});
      }
    }
  }
  for (plat::Node* child : n.children()) Walk(*child, alpha, blocks, out);
}

std::string Describe(const plat::UIRect& r) {
  std::ostringstream s;
  s << "[" << r.x << "," << r.y << " " << r.width << "x" << r.height << "]";
  return s.str();
}

class ScreenLayoutTest : public GameTest {
 protected:
  // Testers' tools on: the console is one of the screens checked.
  plat::EngineConfig MakeConfig() override {
    plat::EngineConfig c = GameTest::MakeConfig();
    c.app.testerTools = true;
    return c;
  }
  plat::Node& ScreensCanvas() {
    plat::Node* canvas = scene().FindNode("Screens");
    EXPECT_NE(canvas, nullptr);
    return *canvas;
  }

  void Apply(const Shape& shape) {
    engine().SetScreenSize(shape.width, shape.height);
    engine().SetSafeAreaInsets(shape.insets);
    game().Frames(2);  // the fitters and the lens follow after the frame's updates
  }

  // A culled node hides its whole subtree.
  static bool CulledUpTo(const plat::RectTransform& rt, const plat::Node& top) {
    for (const plat::Node* n = &rt.node(); n; n = n == &top ? nullptr : n->parent())
      if (const auto* r = n->GetComponent<plat::RectTransform>(); r && r->culled()) return true;
    return false;
  }

  // Texts of the 3D scene: the units' and gems' tags, the enemies' health.
  void SceneTexts(Picture& out) {
    for (plat::Canvas* c : plat::UIEventSystem::Get().canvases()) {
      if (c->isScreenSpace() || !c->isActiveAndEnabled()) continue;
      for (plat::Label* label : c->node().GetComponentsInChildren<plat::Label>()) {
        auto& rt = label->rectTransform();
        if (label->text.empty() || !label->isActiveAndEnabled() || label->color.a <= 0.01f || CulledUpTo(rt, c->node())) continue;
        out.texts.push_back({&label->node(), PixelBox(rt, label->textRect()), PathOf(label->node()) + " \"" + label->text + "\""});
      }
    }
  }

  std::vector<std::string> Check(const Shape& shape, bool boardInPlay) {
    Picture pic;
    Walk(ScreensCanvas(), 1.f, true, pic);
    if (!pic.modal) SceneTexts(pic);
    const plat::ScreenInsets& in = shape.insets;
    const plat::UIRect safe{static_cast<float>(in.left), static_cast<float>(in.bottom),
                            static_cast<float>(shape.width - in.left - in.right), static_cast<float>(shape.height - in.top - in.bottom)};
    for (const Piece& p : pic.drawn) {
      const bool inside = p.box.x >= safe.x - kSlackPixels && p.box.y >= safe.y - kSlackPixels &&
                          p.box.max().x <= safe.max().x + kSlackPixels && p.box.max().y <= safe.max().y + kSlackPixels;
      if (!inside) pic.faults.push_back("outside the safe area " + Describe(safe) + ": " + p.name + " " + Describe(p.box));
    }
    pic.targets.erase(pic.targets.begin(), pic.targets.begin() + static_cast<std::ptrdiff_t>(pic.targetsBehindModal));
    for (std::size_t i = 0; i < pic.targets.size(); ++i) {
      const Piece& a = pic.targets[i];
      const float side = std::min(a.box.width, a.box.height);
      if (side < kMinTargetPixels) pic.faults.push_back("touch target " + std::to_string(side) + " px: " + a.name);
      for (std::size_t j = i + 1; j < pic.targets.size(); ++j)
        if (Overlap(a.box, pic.targets[j].box, 0.f)) pic.faults.push_back("touch targets overlap: " + a.name + " and " + pic.targets[j].name);
    }
    for (std::size_t i = pic.textsBehindModal; i < pic.texts.size(); ++i)
      for (std::size_t j = i + 1; j < pic.texts.size(); ++j) {
        const Piece& a = pic.texts[i];
        const Piece& b = pic.texts[j];
        if (IsAncestor(a.node, b.node) || IsAncestor(b.node, a.node)) continue;
        if (Overlap(a.box, b.box, 2.f)) pic.faults.push_back("text over text: " + a.name + " " + Describe(a.box) + " and " + b.name + " " + Describe(b.box));
      }
    if (boardInPlay) CheckBoard(pic);
    return pic.faults;
  }

  // A unit lifted from any tile, and the tile itself, are never under a control.
  void CheckBoard(Picture& pic) {
    const plat::Camera* camera = plat::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (int x = -2; x <= 3; ++x)
      for (int z = -1; z <= 1; ++z)
        for (float y : {0.f, 0.6f, 1.3f}) {  // the tile, the unit, the top of a lifted unit
          const glm::vec3 s = camera->WorldToScreenPoint(glm::vec3(x, y, z));
          for (const Piece& t : pic.targets)
            if (t.box.Contains(glm::vec2(s))) {
              pic.faults.push_back("the board at (" + std::to_string(x) + ", " + std::to_string(z) + ") height " +
                                   std::to_string(y) + " is under " + t.name);
              break;
            }
          if (s.x < 0.f || s.y < 0.f || s.x > static_cast<float>(engine().screenWidth()) ||
              s.y > static_cast<float>(engine().screenHeight()))
            pic.faults.push_back("the board at (" + std::to_string(x) + ", " + std::to_string(z) + ") is off screen");
        }
  }

  // The lowest edge of the upper HUD's progress widgets, in pixels from the bottom.
  float HudBottom() {
    Picture pic;
    plat::Node* hud = ScreensCanvas().Find("HUDHigh/Parent/Progress");
    if (!hud) {
      ADD_FAILURE() << "no HUDHigh/Parent/Progress: nothing to keep the enemies below";
      return 1e30f;
    }
    Walk(*hud, 1.f, true, pic);
    if (pic.drawn.empty()) ADD_FAILURE() << "the upper HUD's progress widgets draw nothing";
    float bottom = 1e30f;
    for (const Piece& p : pic.drawn) bottom = std::min(bottom, p.box.y);
    return bottom;
  }

  // Every shape, in the state the game is in now.
  void CheckEveryShape(const char* state, bool boardInPlay = false) {
    for (const Shape& shape : kShapes) {
      Apply(shape);
      const std::vector<std::string> faults = Check(shape, boardInPlay);
      std::string list;
      for (std::size_t i = 0; i < faults.size() && i < 12; ++i) list += "\n  " + faults[i];
      EXPECT_TRUE(faults.empty()) << state << " at " << shape.name << ": " << faults.size() << " faults" << list;
    }
    Apply(kShapes[0]);
  }

  void Settle() { game().Run(2.0); }  // the buttons have popped in, the overlays faded

  // The app started anew on a save file kept in the repository.
  void LaunchFrom(const char* saveFile) {
    Quenvo::SaveManager::Flush();  // the app before has finished writing
    std::filesystem::copy_file(saveFile, plat::JoinPath(dataDir(), Quenvo::SaveManager::filename),
                               std::filesystem::copy_options::overwrite_existing);
    game().Restart();
    game().Frames(1);
  }

  // The gems' hardness tags: the world-space canvases under the level's stones still standing.
  std::vector<plat::Canvas*> GemTags() {
    std::vector<plat::Canvas*> tags;
    for (plat::Node* gem : scene().FindNodesWithTag("GemStone")) {
      if (gem->IsDestroyed() || !gem->activeInHierarchy()) continue;
      for (plat::Canvas* c : gem->GetComponentsInChildren<plat::Canvas>(true))
        if (!c->isScreenSpace()) tags.push_back(c);
    }
    return tags;
  }
  std::size_t TagsShown() {
    std::size_t shown = 0;
    for (plat::Canvas* c : GemTags()) shown += c->isActiveAndEnabled() && !c->rectTransform().culled() ? 1 : 0;
    return shown;
  }

  // A write of the save fails (a full disk): the notice banner comes up for its few seconds.
  Quenvo::NoticeBanner& FailASave() {
    Quenvo::SaveFile::stepHook = nullptr;
    Quenvo::SaveManager::Save(true);  // a write that works: the next failure is told again
    Quenvo::SaveManager::Flush();
    game().Frames(1);  // the writer's outcome is taken in on the game's thread
    Quenvo::SaveFile::stepHook = [](Quenvo::SaveFile::Step) {
      throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "full");
    };
    Quenvo::SaveManager::Save(true);
    Quenvo::SaveManager::Flush();
    game().Frames(1);
    plat::Node* n = scene().FindNode("NoticeBanner");
    EXPECT_NE(n, nullptr);
    auto* banner = n ? n->GetComponent<Quenvo::NoticeBanner>() : nullptr;
    EXPECT_TRUE(banner && banner->showing());
    return *banner;
  }
  void TearDown() override {
    Quenvo::SaveFile::stepHook = nullptr;
    GameTest::TearDown();
  }
};

TEST_F(ScreenLayoutTest, TheLessonsTheRunAndTheEndHoldOnEveryShape) {
  Settle();
  CheckEveryShape("first launch (the play lesson)", true);
  PlayRun(false);
  Settle();
  CheckEveryShape("the buy lesson", true);
  saved().coins = 50;
  ASSERT_TRUE(game().BuyDiagRight());
  PlayRun(true);
  saved().coins = 50;
  ASSERT_TRUE(game().BuyStraight());
  Settle();
  CheckEveryShape("the merge lesson", true);
  game().Drag({-1, 0, 0}, {0, 0, 0});
  Settle();
  CheckEveryShape("the start screen", true);

  Decide(false);
  ASSERT_TRUE(game().Start());
  game().Run(1.0);
  CheckEveryShape("a run");
  ASSERT_TRUE(game().RunUntilEnded(60.0));
  Settle();
  CheckEveryShape("the end screen, lost");
  ASSERT_TRUE(game().Collect());
  Settle();

  Decide(true);
  ASSERT_TRUE(game().Start());
  ASSERT_TRUE(game().RunUntilEnded(60.0));
  Settle();
  CheckEveryShape("the end screen, won");
}

// On a gem level the stones stand in the pit, where the start screen's title,
// level and invitation lie over it on the taller and the wider shapes: their
// hardness tags give way to those texts while the start screen is up, and all
// come back for the run. The level built anew after the run gets the same.
TEST_F(ScreenLayoutTest, GemTagsNeverLieUnderTheStartScreensTexts) {
  LaunchFrom(kMidGameSave);
  ASSERT_EQ(game().level(), 13);
  const std::size_t tags = GemTags().size();
  ASSERT_GE(tags, 4u);
  Settle();
  CheckEveryShape("the start screen of a gem level", true);

  Apply(ShapeNamed("1536x2048"));  // the title and the invitation over the stones
  EXPECT_LT(TagsShown(), tags) << "no tag met a text: the case this test is for is gone";
  Decide(false);
  ASSERT_TRUE(game().Start());
  game().Frames(2);
  EXPECT_EQ(TagsShown(), tags) << "the run shows every tag";
  ASSERT_TRUE(game().RunUntilEnded(60.0));
  ASSERT_TRUE(game().Collect());
  Settle();
  CheckEveryShape("the start screen of the gem level built again", true);
}

// The save notice comes up over whatever the player is doing; on every shape
// it lies on no text, of the screens or of the scene, and inside the safe area.
TEST_F(ScreenLayoutTest, TheSaveNoticeCoversNoText) {
  Settle();
  PlayRun(false);  // the play lesson; the buy lesson's caption stands under the buy buttons
  Settle();
  Quenvo::NoticeBanner& banner = FailASave();
  CheckEveryShape("the save notice in the buy lesson", true);
  // A bar under a short screen lifts the notice onto the caption: the caption stands aside, then comes back.
  Apply(ShapeNamed("1280x720 side insets"));
  plat::Node* hint = scene().FindNode("TutoTapBuyDiagRight");
  ASSERT_TRUE(hint && hint->activeInHierarchy());
  const plat::Label* caption = hint->Find("Caption")->GetComponent<plat::Label>();
  EXPECT_FALSE(caption->enabled());
  game().Run(banner.showSeconds);
  EXPECT_FALSE(banner.showing());
  EXPECT_TRUE(caption->enabled());

  LaunchFrom(kMidGameSave);
  Settle();
  FailASave();
  CheckEveryShape("the save notice on the start screen", true);
  Decide(false);
  ASSERT_TRUE(game().Start());
  FailASave();
  CheckEveryShape("the save notice in a run");
  ASSERT_TRUE(game().RunUntilEnded(60.0));
  Settle();
  FailASave();
  CheckEveryShape("the save notice on the end screen");
}

// Every notice the save can give, the longest included, is read whole on every shape.
TEST_F(ScreenLayoutTest, EverySaveNoticeFitsItsBanner) {
  Settle();
  Quenvo::NoticeBanner& banner = FailASave();
  using Quenvo::SaveProblem;
  for (SaveProblem problem : {SaveProblem::DiskFull, SaveProblem::ReadOnly, SaveProblem::CannotWrite,
                              SaveProblem::CannotOpen, SaveProblem::CorruptKept, SaveProblem::RepairedKept,
                              SaveProblem::Repaired, SaveProblem::NoDataFolder}) {
    const std::string notice = Quenvo::SaveProblems::Notice(problem);
    banner.label->SetText(notice);
    CheckEveryShape(notice.c_str(), true);
  }
}

// The coins fly from the middle of the screen to the wallet: their start is
// set in pixels when the flow begins, so each shape gets a flow of its own.
TEST_F(ScreenLayoutTest, TheCoinsFlyInsideTheScreen) {
  LaunchWith(PastTutorial(500, {Record(0, 0, 1, EnumUnitType::Straight)}));
  for (const Shape& shape : kShapes) {
    Decide(true);  // a win pays coins
    ASSERT_TRUE(game().Start());
    ASSERT_TRUE(game().RunUntilEnded(60.0));
    Apply(shape);
    Settle();
    ASSERT_TRUE(ScreensDriver::PressNamed(engine(), "ButtonCollect"));
    for (int frame = 0; frame < 60; frame += 10) {
      game().Frames(10);
      const std::vector<std::string> faults = Check(shape, false);
      EXPECT_TRUE(faults.empty()) << "the coins flying in at " << shape.name << ", frame " << frame << ": " << faults.front();
    }
    game().Run(3.0);  // the flow ends on the start screen
    Apply(kShapes[0]);
  }
}

TEST_F(ScreenLayoutTest, SettingsAndConsoleHoldOnEveryShape) {
  LaunchWith(PastTutorial(500, {Record(0, 0, 1, EnumUnitType::Straight)}));
  Settle();
  ASSERT_TRUE(ScreensDriver::PressNamed(engine(), "ButtonSettings"));
  Settle();
  CheckEveryShape("the settings");
  ASSERT_TRUE(ScreensDriver::PressNamed(engine(), "ButtonSettingsClose"));
  Settle();
  for (int i = 0; i < 11; ++i) ScreensDriver::PressNamed(engine(), "DebugSpot");
  Settle();
  plat::Node* console = scene().FindNode("DebugConsole");
  ASSERT_TRUE(console && console->activeInHierarchy());
  CheckEveryShape("the console");
}

// A shooting level: the enemies at the far wall, their health bars and
// numbers stand between the upper HUD and the board on every shape.
TEST_F(ScreenLayoutTest, EnemiesStayBelowTheUpperHud) {
  LaunchWith(PastTutorial(0, {Record(0, 0, 3, EnumUnitType::Straight)}));
  auto& settings = *game().handles().levelManager->levelSettings;
  settings.simpleLevels = {Quenvo::SubLevel{plat::TemplateRef{"shooting_001"}}};
  settings.worldLevels = {Quenvo::WorldLevel{{Quenvo::SubLevel{plat::TemplateRef{"shooting_001"}}}}};
  game().handles().levelManager->CreateCurrentLevel(false);
  game().Frames(1);
  ASSERT_TRUE(game().Start());
  game().Run(0.5);
  ASSERT_FALSE(game().board().enemyList.empty());
  for (const Shape& shape : kShapes) {
    Apply(shape);
    const float hudBottom = HudBottom();
    for (Enemy* enemy : game().board().enemyList) {
      for (plat::Graphic* g : enemy->node().GetComponentsInChildren<plat::Graphic>()) {
        const plat::UIRect box = g->rectTransform().pixelRect();
        EXPECT_LE(box.max().y, hudBottom) << shape.name << ": " << PathOf(g->node()) << " " << Describe(box)
                                          << " reaches under the upper HUD (its bottom at " << hudBottom << " px)";
      }
    }
  }
}

// Every level file shipped: the texts over its objects (a gem's hardness, a
// gate's factor, an enemy's health) never lie over one another on any shape,
// where a player reads neither. The tags the start screen's texts hide come
// back for the run, so they count too.
TEST_F(ScreenLayoutTest, NoShippedLevelPutsASceneTextOverAnother) {
  LaunchWith(PastTutorial(0, {}));
  auto& settings = *game().handles().levelManager->levelSettings;
  std::vector<std::string> levels;
  for (const auto& file : std::filesystem::directory_iterator(BURROWERS_ASSETS_DIR "/levels"))
    if (file.path().extension() == ".json") levels.push_back(file.path().stem().string());
  std::sort(levels.begin(), levels.end());
  ASSERT_GE(levels.size(), 30u);
  for (const std::string& name : levels) {
    settings.simpleLevels = {Quenvo::SubLevel{plat::TemplateRef{name}}};
    settings.worldLevels = {Quenvo::WorldLevel{{Quenvo::SubLevel{plat::TemplateRef{name}}}}};
    game().handles().levelManager->CreateCurrentLevel(false);
    game().Frames(1);
    ASSERT_NE(game().currentLevel(), nullptr) << name;
    for (const Shape& shape : kShapes) {
      Apply(shape);
      std::vector<Piece> texts;
      for (plat::Label* label : game().currentLevel()->node().GetComponentsInChildren<plat::Label>()) {
        if (label->text.empty() || !label->node().activeInHierarchy() || label->color.a <= 0.01f) continue;
        texts.push_back({&label->node(), PixelBox(label->rectTransform(), label->textRect()),
                         PathOf(label->node()) + " \"" + label->text + "\""});
      }
      for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
          EXPECT_FALSE(Overlap(texts[i].box, texts[j].box, 2.f))
              << name << " at " << shape.name << ": " << texts[i].name << " " << Describe(texts[i].box) << " and "
              << texts[j].name << " " << Describe(texts[j].box);
      // Nor does an enemy's health bar lie over another enemy's number (one standing behind the other).
      for (Enemy* enemy : game().board().enemyList) {
        const plat::Node* bar = enemy->node().FindDeep("Bar");
        ASSERT_NE(bar, nullptr);
        const plat::UIRect box = bar->GetComponent<plat::RectTransform>()->pixelRect();
        for (const Piece& text : texts)
          EXPECT_TRUE(IsAncestor(&enemy->node(), text.node) || !Overlap(box, text.box, 2.f))
              << name << " at " << shape.name << ": " << PathOf(*bar) << " " << Describe(box) << " over " << text.name
              << " " << Describe(text.box);
      }
    }
  }
  Apply(kShapes[0]);
}

}  // namespace
