#include "shell/shell_content.h"

#include <algorithm>

#include "shell/game_level_info.h"
#include "shell/in_game_state_behaviour.h"
#include "shell/lose_state_behaviour.h"
#include "shell/menu_state_behaviour.h"
#include "shell/shop_state_behaviour.h"
#include "shell/win_state_behaviour.h"

using plat::ContentReader;
using plat::PublisherContent;

ShellContent::ShellContent() { RegisterFactories(); }

void ShellContent::RegisterFactories() {
  publisher.RegisterBehaviour("MenuStateBehaviour", [](const ContentReader& e, const PublisherContent& c) {
    e.RejectUnknown({"type", "m_nextState", "m_currentLevelIndex", "m_allLevels"});
    auto b = std::make_unique<MenuStateBehaviour>();
    b->m_nextState = c.RequireState(e.Field("m_nextState"));
    b->m_currentLevelIndex = c.RequireDataValue(e.Field("m_currentLevelIndex"));
    b->m_allLevels = c.RequireLevelCollection(e.Field("m_allLevels"));
    return b;
  });
  publisher.RegisterBehaviour("InGameStateBehaviour", [](const ContentReader& e, const PublisherContent&) {
    e.RejectUnknown({"type"});
    return std::make_unique<InGameStateBehaviour>();
  });
  publisher.RegisterBehaviour("WinStateBehaviour", [](const ContentReader& e, const PublisherContent& c) {
    e.RejectUnknown({"type", "m_allLevels", "m_currentLevelScriptableData", "m_moneyAmountScriptableData"});
    auto b = std::make_unique<WinStateBehaviour>();
    b->m_allLevels = c.RequireLevelCollection(e.Field("m_allLevels"));
    b->m_currentLevelScriptableData = c.RequireDataValue(e.Field("m_currentLevelScriptableData"));
    b->m_moneyAmountScriptableData = c.RequireDataValue(e.Field("m_moneyAmountScriptableData"));
    return b;
  });
  publisher.RegisterBehaviour("LoseStateBehaviour", [](const ContentReader& e, const PublisherContent&) {
    e.RejectUnknown({"type"});
    return std::make_unique<LoseStateBehaviour>();
  });
  publisher.RegisterBehaviour("ShopStateBehaviour", [](const ContentReader& e, const PublisherContent& c) {
    e.RejectUnknown({"type", "m_mainMenuState"});
    auto b = std::make_unique<ShopStateBehaviour>();
    b->m_mainMenuState = c.RequireState(e.Field("m_mainMenuState"));
    return b;
  });
  publisher.SetLevelFactory([this](const ContentReader& e) {
    e.RejectUnknown({"name", "scene", "coinsReward"});
    auto level = std::make_shared<GameLevelInfo>();
    PublisherContent::ReadLevelBase(e, *level);
    if (!levelScenes.empty() && std::find(levelScenes.begin(), levelScenes.end(), level->sceneName) == levelScenes.end())
      e.Field("scene").Fail("no level scene named '" + level->sceneName + "'");
    level->m_coinsReward = e.IntOr("coinsReward", level->m_coinsReward);
    if (level->m_coinsReward < 0) e.Field("coinsReward").Fail("must not be negative");
    return level;
  });
}

void ShellContent::Load(const std::string& file) { Load(ContentReader(file, ContentReader::ParseFile(file))); }

void ShellContent::Load(const ContentReader& root) {
  root.RejectUnknown({"dataValues", "levelCollections", "stateMachine", "gameController", "splash", "wallet",
                      "shopItems", "gameplay"});
  publisher.Load(root);

  const ContentReader controller = root.Field("gameController");
  controller.RejectUnknown({"m_idleState", "m_menuState", "m_shopState"});
  idleState = publisher.RequireState(controller.Field("m_idleState"));
  menuState = publisher.RequireState(controller.Field("m_menuState"));
  shopState = publisher.RequireState(controller.Field("m_shopState"));

  const ContentReader splash = root.Field("splash");
  splash.RejectUnknown({"m_levelCollection"});
  splashLevels = publisher.RequireLevelCollection(splash.Field("m_levelCollection"));

  const ContentReader wallet = root.Field("wallet");
  wallet.RejectUnknown({"money"});
  money = publisher.RequireDataValue(wallet.Field("money"));

  const ContentReader items = root.Field("shopItems");
  for (std::size_t i = 0; i < items.Size(); ++i) {
    const ContentReader item = items.Element(i);
    item.RejectUnknown({"id", "title", "price", "colour"});
    plat::GalleryItem g{item.String("id"), item.String("title"), item.Int("price"), item.Field("colour").Colour()};
    if (g.price < 0) item.Field("price").Fail("must not be negative");
    for (auto& other : shopItems)
      if (other.id == g.id) item.Field("id").Fail("a second item with id '" + g.id + "'");
    shopItems.push_back(std::move(g));
  }

  const ContentReader task = root.Field("gameplay");
  task.RejectUnknown({"title", "task", "buttons"});
  gameplay.title = task.String("title");
  gameplay.task = task.String("task");
  const ContentReader buttons = task.Field("buttons");
  for (std::size_t i = 0; i < buttons.Size(); ++i) {
    const ContentReader b = buttons.Element(i);
    b.RejectUnknown({"id", "text", "colour"});
    gameplay.buttons.push_back({b.String("id"), b.String("text"), b.Field("colour").Colour()});
  }

  // A touch transition must name a button the in-game layer has, or it could never fire.
  const auto& transitions = publisher.stateMachine().touchTransitions;
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    bool found = false;
    for (auto& b : gameplay.buttons) found = found || b.id == transitions[i].touchAreaId;
    if (!found)
      root.Field("stateMachine").Field("touchTransitions").Element(i).Field("touchArea").Fail(
          "no in-game button with id '" + transitions[i].touchAreaId + "'");
  }
}
