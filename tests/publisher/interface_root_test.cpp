/*
 * Builds a small interface tree under one root and checks lookup, showing and hiding by id, plus
 * the root's routes to analytics and audio. The tests use real nodes from the engine fixture, and
 * swap in an in-memory analytics back end where events are read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/node.h"
#include "platform/publisher/interface_root.h"
#include "platform/services/analytics.h"
#include "tests/support/engine_fixture.h"

namespace {

class InterfaceRoot : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    plat::Node& r = scene().CreateNode("ui");
    root = &r.AddComponent<plat::InterfaceRoot>();
    plat::Node& layer = scene().CreateNode("layer node", &r);
    // The id differs from the node's name on purpose, so a lookup that used the name instead would
    // be caught.
    layer.AddComponent<plat::InterfaceNode>().id = "Menu";
    layer.SetActive(false);  // hidden layers are found too
    scene().CreateNode("Wallet", &r).AddComponent<plat::InterfaceNode>();  // no id: its name
  }
  plat::InterfaceRoot* root = nullptr;
};

TEST_F(InterfaceRoot, FindsNodesByIdHiddenOnesIncluded) {
  EXPECT_EQ(plat::InterfaceRoot::Instance(), root);
  plat::InterfaceNode* n = nullptr;
  ASSERT_TRUE(root->TryGetInterfaceNode("Menu", n));
  EXPECT_EQ(n->node().name(), "layer node");
  EXPECT_TRUE(root->TryGetInterfaceNode("Wallet", n));
  // Once a node has an id its name no longer matches. The failed lookup also clears n, which still
  // pointed at the Wallet node.
  EXPECT_FALSE(root->TryGetInterfaceNode("layer node", n));
  EXPECT_EQ(n, nullptr);
}

TEST_F(InterfaceRoot, ShowAndHideByIdReportWhetherTheNodeExists) {
  EXPECT_TRUE(root->ShowNode("Menu"));
  plat::InterfaceNode* n = nullptr;
  root->TryGetInterfaceNode("Menu", n);
  EXPECT_TRUE(n->IsVisible());
  EXPECT_TRUE(root->HideNode("Menu"));
  EXPECT_FALSE(n->IsVisible());
  EXPECT_FALSE(root->ShowNode("Nope"));
  EXPECT_FALSE(root->HideNode("Nope"));
}

TEST_F(InterfaceRoot, ButtonClickGoesToAnalyticsAndSoundToTheAudioBackEnd) {
  auto analytics = std::make_shared<plat::MemoryAnalytics>();
  plat::Analytics::SetBackend(analytics);
  root->SendButtonClickAnalytics("SoundToggle", "OptionsWindow", "Sound");
  ASSERT_EQ(analytics->events().size(), 1u);
  EXPECT_EQ(analytics->events()[0].name, "ButtonClick:SoundToggle:OptionsWindow:Sound");
  auto clip = std::make_shared<plat::AudioClip>();
  clip->samples.assign(10, 0.f);
  // Of the two calls only this one counts as played; a null clip is accepted and ignored.
  root->PlayButtonSound(clip);
  root->PlayButtonSound(nullptr);
  EXPECT_EQ(static_cast<plat::SilentAudio&>(plat::Audio::Backend()).playedCount(), 1);
}

TEST_F(InterfaceRoot, DestroyedRootIsNoLongerTheInstance) {
  // The instance pointer must be cleared on destruction, or later callers would reach a dead
  // component.
  scene().DestroyImmediate(&root->node());
  EXPECT_EQ(plat::InterfaceRoot::Instance(), nullptr);
}

}  // namespace
