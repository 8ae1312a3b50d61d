/*
 * Builds the screens, wires them to the board already held in the handles, then copies the four
 * board buttons into the handles, so the caller must set `handles.board` before calling.
 */
#include "app/game_screens.h"

#include "app/game_scene.h"
#include "gameplay/board/units_manager.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "sdk/sdk_setup.h"
#include "ui/notice_banner.h"

Quenvo::Screens AddGameScreens(plat::Scene& scene, const Quenvo::SdkAssets& sdk, GameSceneHandles& handles) {
  Quenvo::Screens screens =
      Quenvo::BuildScreens(scene, {sdk.buildSettings, sdk.gameSettings, scene.engine().app().testerTools});
  // Without a board in the handles the screens are still built, only not wired to one.
  if (handles.board) Quenvo::WireBoard(screens, *handles.board);
  // Last in the canvas, so it is drawn over every screen.
  if (screens.canvas) Quenvo::NoticeBanner::Build(screens);
  handles.buttonStart = screens.board.buttonStart;
  handles.buttonBuyLeft = screens.board.buttonBuyLeft;
  handles.buttonBuyStraight = screens.board.buttonBuyStraight;
  handles.buttonBuyRight = screens.board.buttonBuyRight;
  return screens;
}
