#pragma once
// A game scene on a fresh engine, played through the driver.
#include <memory>

#include "app/game_driver.h"
#include "tests/support/engine_fixture.h"

class GameTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    driver_ = std::make_unique<GameDriver>(engine());
    game().Frames(1);  // the managers start: the board is rebuilt, the level built
  }
  void TearDown() override {
    driver_.reset();
    EngineTest::TearDown();
  }
  GameDriver& game() { return *driver_; }

 private:
  std::unique_ptr<GameDriver> driver_;
};
