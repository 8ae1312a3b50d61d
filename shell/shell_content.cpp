/*
 * Reads the shell's JSON into states, collections, shop items and the in-game task. The
 * constructor registers how each behaviour and level is built, and Load then lets the publisher
 * content use those factories before the shell's own sections look up what it holds. Each value is
 * checked as it is read, and the touch transitions are checked against the buttons at the end,
 * once both are known.
 */
#include "shell/shell_content.h"

#include <algorithm>

#include "platform/data/json_document.h"
#include "shell/game_level_info.h"
#include "shell/in_game_state_behaviour.h"
#include "shell/lose_state_behaviour.h"
#include "shell/menu_state_behaviour.h"
#include "shell/shop_state_behaviour.h"
#include "shell/win_state_behaviour.h"

using plat::JsonDocument;
using plat::PublisherContent;
using plat::StrictJsonObject;

// Done at construction because publisher.Load, the first step of Load, needs the factories in
// place.
ShellContent::ShellContent() { RegisterFactories(); }

void ShellContent::RegisterFactories() {
  // The name is what the data uses to pick this behaviour. References are resolved while the
  // behaviour is built, through the content passed in, so the pointers are set before it is ever
  // entered.
  publisher.RegisterBehaviour("MenuStateBehaviour", [](StrictJsonObject& e, const PublisherContent& c) {
    auto b = std::make_unique<MenuStateBehaviour>();
    b->m_nextState = c.RequireState(e, "m_nextState");
    b->m_currentLevelIndex = c.RequireDataValue(e, "m_currentLevelIndex");
    b->m_allLevels = c.RequireLevelCollection(e, "m_allLevels");
    return b;
  });
  publisher.RegisterBehaviour("InGameStateBehaviour", [](StrictJsonObject&, const PublisherContent&) {
    return std::make_unique<InGameStateBehaviour>();
  });
  publisher.RegisterBehaviour("WinStateBehaviour", [](StrictJsonObject& e, const PublisherContent& c) {
    auto b = std::make_unique<WinStateBehaviour>();
    b->m_allLevels = c.RequireLevelCollection(e, "m_allLevels");
    b->m_currentLevelScriptableData = c.RequireDataValue(e, "m_currentLevelScriptableData");
    b->m_moneyAmountScriptableData = c.RequireDataValue(e, "m_moneyAmountScriptableData");
    return b;
  });
  publisher.RegisterBehaviour("LoseStateBehaviour", [](StrictJsonObject&, const PublisherContent&) {
    return std::make_unique<LoseStateBehaviour>();
  });
  publisher.RegisterBehaviour("ShopStateBehaviour", [](StrictJsonObject& e, const PublisherContent& c) {
    auto b = std::make_unique<ShopStateBehaviour>();
    b->m_mainMenuState = c.RequireState(e, "m_mainMenuState");
    return b;
  });
  // Makes the publisher's levels GameLevelInfo objects, which is what lets the lose state cast the
  // current level back to that type. The factory reads levelScenes at load time, so the list must
  // be filled before Load is called.
  publisher.SetLevelFactory([this](StrictJsonObject& e) {
    auto level = std::make_shared<GameLevelInfo>();
    PublisherContent::ReadLevelBase(e, *level);
    // An empty list turns the scene check off, so content can be loaded without knowing the app's
    // scenes.
    if (!levelScenes.empty() && std::find(levelScenes.begin(), levelScenes.end(), level->sceneName) == levelScenes.end())
      e.Fail("scene", "no level scene named " + JsonDocument::SingleQuoted(level->sceneName));
    // The level's own default, 100, is passed as the fallback. A reward of 0 is accepted; only
    // negative amounts are faults.
    level->m_coinsReward = e.Int32("coinsReward", level->m_coinsReward);
    if (level->m_coinsReward < 0) e.Fail("coinsReward", "must not be negative");
    return level;
  });
}

void ShellContent::Load(const std::string& file) { Load(JsonDocument::Load(file), file); }

void ShellContent::Load(const nlohmann::json& document, const std::string& file) {
  StrictJsonObject root(document, file);
  // Comes first because the sections below refer to states, level collections and data values that
  // this call loads.
  publisher.Load(root);

  root.Object("gameController", [&](StrictJsonObject& controller) {
    idleState = publisher.RequireState(controller, "m_idleState");
    menuState = publisher.RequireState(controller, "m_menuState");
    shopState = publisher.RequireState(controller, "m_shopState");
  });
  root.Object("splash", [&](StrictJsonObject& splash) {
    splashLevels = publisher.RequireLevelCollection(splash, "m_levelCollection");
  });
  root.Object("wallet", [&](StrictJsonObject& wallet) { money = publisher.RequireDataValue(wallet, "money"); });

  // Requires the key itself, so a document without a shop list is reported instead of giving an
  // empty shop.
  root.Require("shopItems");
  root.Objects("shopItems", [&](StrictJsonObject& item) {
    // Braced initialisers are evaluated left to right, so the fields are read in the order id,
    // title, price, colour.
    plat::GalleryItem g{item.String("id"), item.String("title"), item.Int32("price"), item.HexColor("colour")};
    if (g.price < 0) item.Fail("price", "must not be negative");
    // Each item is compared with those already accepted, so of two items with the same id the
    // later one is reported.
    for (auto& other : shopItems)
      if (other.id == g.id) item.Fail("id", "a second item with id " + JsonDocument::SingleQuoted(g.id));
    // Items are added to whatever the list already holds, as are the gameplay buttons, so Load is
    // meant to run once per object.
    shopItems.push_back(std::move(g));
  });

  root.Object("gameplay", [&](StrictJsonObject& task) {
    gameplay.title = task.String("title");
    gameplay.task = task.String("task");
    task.Require("buttons");
    task.Objects("buttons", [&](StrictJsonObject& b) {
      gameplay.buttons.push_back({b.String("id"), b.String("text"), b.HexColor("colour")});
    });
  });
  root.Finish();

  // A touch transition must name a button the in-game layer has, or it could never fire.
  const auto& transitions = publisher.stateMachine().touchTransitions;
  // The position in the message counts from 0: if the second transition names an unknown button,
  // the fault is reported at stateMachine.touchTransitions[1].touchArea. With no transitions there
  // is nothing to check, and buttons that no transition uses are accepted.
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    bool found = false;
    for (auto& b : gameplay.buttons) found = found || b.id == transitions[i].touchAreaId;
    if (!found)
      StrictJsonObject::FailAt(file, "stateMachine.touchTransitions[" + std::to_string(i) + "].touchArea",
                               "no in-game button with id " + JsonDocument::SingleQuoted(transitions[i].touchAreaId));
  }
}
