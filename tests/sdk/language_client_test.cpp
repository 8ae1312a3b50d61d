/*
 * Checks that a language client looks up its id in the manager's table when it starts and writes
 * the text into its labels, with an empty text for an id outside the table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/node.h"
#include "platform/gui/label.h"
#include "sdk/localization/language_client.h"
#include "sdk/localization/language_manager.h"
#include "tests/sdk/sdk_test.h"

namespace {

using Quenvo::LanguageClient;

class LanguageClientTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    auto asset = std::make_shared<Quenvo::TextAsset>();
    // Row 0 is the header, so id 1 is the row of A with "Hello" and id 2 the row of B.
    asset->text = "Key,English\nA,Hello\nB,one_two_three";
    auto& n = scene().CreateNode("LanguageManager");
    // The manager's node is inactive until the table is assigned, so the manager wakes with its
    // text in place.
    n.SetActive(false);
    n.AddComponent<Quenvo::LanguageManager>().localizationText = asset;
    n.SetActive(true);
  }
};

TEST_F(LanguageClientTest, WritesItsTextIntoTheLabelFoundBelowItWhenItStarts) {
  auto& n = scene().CreateNode("Title");
  auto& label = scene().CreateNode("Text", &n).AddComponent<plat::Label>();
  auto& client = n.AddComponent<LanguageClient>();
  client.id = 1;
  EXPECT_EQ(label.text, "");
  Frames(1);
  EXPECT_EQ(label.text, "Hello");
  EXPECT_EQ(client.txt, &label);
}

TEST_F(LanguageClientTest, UnderscoresBecomeLineBreaksWhenAsked) {
  for (bool replace : {true, false}) {
    auto& n = scene().CreateNode("Caption");
    auto& label = n.AddComponent<plat::Label>();
    auto& client = n.AddComponent<LanguageClient>();
    client.id = 2;
    client.isReplaceUnderscores = replace;
    Frames(1);
    EXPECT_EQ(label.text, replace ? "one\ntwo\nthree" : "one_two_three");
  }
}

TEST_F(LanguageClientTest, BothLabelsReceiveTheTextAndANumberOutsideTheTableGivesNone) {
  auto& n = scene().CreateNode("Button");
  auto& first = n.AddComponent<plat::Label>();
  auto& second = scene().CreateNode("Shadow").AddComponent<plat::Label>();
  auto& client = n.AddComponent<LanguageClient>();
  // richText is set by hand while txt is left empty, so the client finds the label on its own node
  // for it and fills both.
  client.richText = &second;
  client.id = 1;
  Frames(1);
  EXPECT_EQ(first.text, "Hello");
  EXPECT_EQ(second.text, "Hello");
  // The old text shows that an unknown id clears the label instead of leaving it untouched.
  first.text = "keep";
  auto& other = scene().CreateNode("Other").AddComponent<LanguageClient>();
  other.txt = &first;
  other.id = 99;
  Frames(1);
  EXPECT_EQ(first.text, "");
}

}  // namespace
