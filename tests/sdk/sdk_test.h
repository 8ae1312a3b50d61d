#pragma once
// Fixture for SDK tests: a fresh engine on the driven clock, SDK statics reset
// around each case, analytics kept in memory, and a touch feed.
//
// Touches: Engine::Frame() calls Input::BeginFrame() before the input modules
// poll, which turns last frame's began/moved touches into stationary and drops
// ended/cancelled ones. So a test never writes the touch list directly before
// a frame; it queues finger events on `touches()` and the feed applies them in
// the next frame's PollInput, exactly where a device back end would:
//
//   touches().Down(0, {270, 800});
//   Frames(1);  // the controller sees finger 0 in its began phase
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/analytics.h"
#include "sdk/sdk_setup.h"
#include "tests/support/engine_fixture.h"

namespace sdktest {

class TouchFeed final : public plat::EngineModule {
 public:
  void Down(int finger, glm::vec2 pixel) {
    queued_.push_back([=](plat::Input& in) { in.FingerDown(finger, pixel); });
  }
  void Move(int finger, glm::vec2 pixel) {
    queued_.push_back([=](plat::Input& in) { in.FingerMove(finger, pixel); });
  }
  void Up(int finger, glm::vec2 pixel) {
    queued_.push_back([=](plat::Input& in) { in.FingerUp(finger, pixel); });
  }
  void Cancel(int finger) {
    queued_.push_back([=](plat::Input& in) { in.FingerCancel(finger); });
  }
  void PollInput(plat::Input& input) override {
    for (auto& f : queued_) f(input);
    queued_.clear();
  }

 private:
  std::vector<std::function<void(plat::Input&)>> queued_;
};

class SdkTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    Quenvo::SdkStatics::Reset();
    EngineTest::SetUp();
    touches_ = &engine().AddModule<TouchFeed>();
    analytics_ = std::make_shared<plat::MemoryAnalytics>();
    plat::Analytics::SetBackend(analytics_);
  }
  void TearDown() override {
    EngineTest::TearDown();
    Quenvo::SdkStatics::Reset();
  }

  TouchFeed& touches() { return *touches_; }
  plat::MemoryAnalytics& analytics() { return *analytics_; }

 private:
  TouchFeed* touches_ = nullptr;
  std::shared_ptr<plat::MemoryAnalytics> analytics_;
};

}  // namespace sdktest
