/*
 * Calls the SDK's services through their public entry points and checks what arrives at a
 * recording back end: haptic pulses, analytics events, sounds played and addresses opened. A save
 * manager is created for each fixture case because the services consult its static record, so
 * tests flip settings or change the level by editing that record. Time is driven by frames, which
 * makes repeat intervals and level durations predictable. Some cases replace a back end to reach
 * the default analytics file or the fallback audio output.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/audio_clips.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/services/url_opener.h"
#include "sdk/save/save_manager.h"
#include "sdk/services/analytics_manager.h"
#include "sdk/services/default_frame_rate.h"
#include "sdk/services/haptic_manager.h"
#include "sdk/services/manager.h"
#include "sdk/services/monetization_manager.h"
#include "sdk/services/rewarded_video_service.h"
#include "sdk/services/sound_manager.h"
#include "tests/sdk/sdk_test.h"

namespace {

using namespace Quenvo;

class ServicesTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // Creates the record that record() dereferences unchecked and that the services read their
    // switches and level from.
    scene().CreateNode("SaveManager").AddComponent<SaveManager>();
  }
  SaveContainer& record() { return *SaveManager::saveContainer; }
};

// --- haptics ---------------------------------------------------------------

class HapticsTest : public ServicesTest {
 protected:
  // Reads the recording back end, so these cases rely on no other haptics back end being
  // installed.
  const std::deque<plat::HapticPulse>& pulses() { return plat::Haptics::Recorder()->pulses(); }
};

TEST_F(HapticsTest, CallHapticPlaysThePatternOnlyWithVibrationOn) {
  HapticManager::CallHaptic(HapticTypes::LightImpact);
  ASSERT_EQ(pulses().size(), 1u);
  EXPECT_EQ(pulses()[0].pattern, plat::HapticPattern::LightImpact);
  record().settings.isVibrationsOn = false;
  HapticManager::CallHaptic(HapticTypes::HeavyImpact);
  EXPECT_EQ(pulses().size(), 1u);
  record().settings.isVibrationsOn = true;  // read at every call
  HapticManager::CallHaptic(HapticTypes::Success);
  EXPECT_EQ(pulses().back().pattern, plat::HapticPattern::Success);
}

TEST_F(HapticsTest, RepeatPulsesOnlyWhenMoreThanTheDelayHasPassed) {
  // Frames of 1/8 s are exact in binary, so 0.5 s is reached exactly.
  for (int frame = 1; frame <= 12; ++frame) {
    // The frame adds the remaining 1/60 s, giving steps of 0.125 s.
    engine().AdvanceClock(0.125 - 1.0 / 60.0);
    Frames(1);
    HapticManager::CallHapticOnRepeat(HapticTypes::Selection, 0.5f);
  }
  std::vector<float> times;
  for (auto& p : pulses()) times.push_back(p.time);
  // 0.125 > 0 + 0.5? no ... 0.625 yes; then 1.125 is exactly 0.5 later: no; 1.25 yes.
  EXPECT_EQ(times, (std::vector<float>{0.625f, 1.25f}));
  // Equals the time of the last pulse. The loop ends at 1.5 s, and a third pulse would need a time
  // later than 1.25 + 0.5 = 1.75.
  EXPECT_EQ(HapticManager::lastTimeUsed, 1.25f);
}

TEST_F(HapticsTest, RepeatTimeMovesOnWithVibrationOff) {
  record().settings.isVibrationsOn = false;
  Run(1.0);
  // 1.0 is later than 0 + 0.5, so the call is due: the time moves on although the setting
  // suppresses the pulse.
  HapticManager::CallHapticOnRepeat(HapticTypes::Warning, 0.5f);
  EXPECT_NEAR(HapticManager::lastTimeUsed, 1.f, 1e-4f);
  record().settings.isVibrationsOn = true;
  Run(0.25);
  HapticManager::CallHapticOnRepeat(HapticTypes::Warning, 0.5f);  // no extra pulse right after switching on
  EXPECT_TRUE(pulses().empty());
  // Now 1.75 s, later than 1.0 + 0.5. The call at 1.25 s was too early and left the stored time
  // unchanged.
  Run(0.5);
  HapticManager::CallHapticOnRepeat(HapticTypes::Warning, 0.5f);
  EXPECT_EQ(pulses().size(), 1u);
}

TEST_F(HapticsTest, RepeatFollowsGameTime) {
  plat::Time::setTimeScale(0.f);
  // At scale 0 the game clock stays at 0, and 0 is never later than 0 + 0.5 however long the real
  // clock runs.
  Run(2.0);
  HapticManager::CallHapticOnRepeat(HapticTypes::Failure, 0.5f);
  EXPECT_TRUE(pulses().empty());
}

// --- analytics -------------------------------------------------------------

using plat::AnalyticsEvent;

TEST_F(ServicesTest, AnalyticsIsSentUpToLevelThirtyAndNotAtThirtyOne) {
  // Three calls are made per level, one of each kind, so the count shows that all of them obey the
  // same limit: level 30 still sends, level 31 sends nothing.
  const struct {
    int level;
    std::size_t events;
  } cases[] = {{1, 3}, {30, 3}, {31, 0}, {500, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.level);
    // Events add up within the test, so each round has to begin with an empty list.
    analytics().Clear();
    record().progression.level = k.level;
    AnalyticsManager::NewProgressionEvent(ProgressionStatus::Fail, "Boss");
    AnalyticsManager::NewDesignEvent("Shop:Open");
    AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Start);
    EXPECT_EQ(analytics().events().size(), k.events);
  }
}

TEST_F(ServicesTest, LevelReportsCarryTheNameAndTheWholeSecondsOfTheLevel) {
  record().progression.level = 7;
  // Play time before the start must not count. Start reports 0 and restarts the duration;
  // otherwise Complete would report 15 instead of 12.
  Run(3.0);
  AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Start);
  Run(12.9);
  AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Complete);
  const auto& e = analytics().events();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].kind, AnalyticsEvent::Kind::Progression);
  EXPECT_EQ(e[0].status, plat::AnalyticsStatus::Start);
  EXPECT_EQ(e[0].name, "Level7");
  EXPECT_EQ(e[0].score, 0);
  EXPECT_EQ(e[1].status, plat::AnalyticsStatus::Complete);
  EXPECT_EQ(e[1].name, "Level7");
  // 12.9 s is cut to whole seconds, not rounded to 13.
  EXPECT_EQ(e[1].score, 12);
  // Complete zeroes the duration after reporting it, ready for the next level.
  EXPECT_EQ(record().progression.levelDuration, 0.f);
}

TEST_F(ServicesTest, FailKeepsTheDurationRunningAndAboveThirtyNothingIsTouched) {
  record().progression.level = 3;
  Run(2.5);
  AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Fail);
  EXPECT_EQ(analytics().events().back().score, 2);
  // Fail reports the 2 whole seconds of 2.5 but leaves the counter alone, unlike Start and
  // Complete.
  EXPECT_NEAR(record().progression.levelDuration, 2.5f, 1e-4f);
  record().progression.level = 31;
  // Above the limit these two calls must also skip their usual reset of the duration, so the check
  // covers the record as well as the events sent.
  AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Start);
  AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Complete);
  EXPECT_NEAR(record().progression.levelDuration, 2.5f, 1e-4f);
  EXPECT_EQ(analytics().events().size(), 1u);
}

TEST_F(ServicesTest, ManagerInitialiseStartsAnalyticsAndTheRestDoNothing) {
  Manager::Initialize();
  ASSERT_EQ(analytics().events().size(), 1u);
  EXPECT_EQ(analytics().events()[0].kind, AnalyticsEvent::Kind::Initialize);
  EXPECT_FALSE(Manager::CallCrossPromoSuccesfully());
  // Nothing is asserted about these calls; they only have to return normally.
  MonetizationManager::Initialize();
  MonetizationManager::ShowInterstitialAd();
  MonetizationManager::ShowRewardedAd();
  MonetizationManager::ShowBannerAd(true);
}

TEST_F(ServicesTest, DefaultAnalyticsAppendsOneJsonObjectPerLine) {
  // Removes the in-memory back end installed by the fixture, so the default one, which writes to a
  // file in the data folder, takes over.
  plat::Analytics::SetBackend(nullptr);
  record().progression.level = 2;
  AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Start);
  AnalyticsManager::NewDesignEvent("Merge:2");
  plat::Analytics::Backend().DesignEvent("ButtonBuyStraightUnit:2", 4.5f);
  std::ifstream in(dataDir() + "/analytics.jsonl");
  std::vector<nlohmann::json> lines;
  // The back end is still in use while the file is read, so each event must have reached the file
  // by the time its call returned. A line that is not a complete JSON object makes parse throw.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["type"], "progression");
  EXPECT_EQ(lines[0]["status"], "Start");
  EXPECT_EQ(lines[0]["name"], "Level2");
  EXPECT_EQ(lines[0]["score"], 0);
  EXPECT_EQ(lines[1]["name"], "Merge:2");
  // An event sent without a value omits the key rather than writing 0, so a reader can tell the
  // two apart.
  EXPECT_FALSE(lines[1].contains("value"));
  EXPECT_EQ(lines[2]["value"], 4.5);
}

// --- rewarded video ----------------------------------------------------------

TEST_F(ServicesTest, RewardedVideoDeliversEveryEventInOrderBeforeReturning) {
  RewardedVideoService service;
  std::vector<std::string> got;
  // Only its address is used, as the identity of the subscriber.
  int me = 0;
  // Builds a handler that logs its label and the placement. The label is kept as a bare pointer,
  // which works because the callers pass string literals.
  const auto note = [&](const char* what) { return [&got, what](const std::string& p) { got.push_back(std::string(what) + ":" + p); }; };
  service.OnRewardedVideoAdClicked.Subscribe(&me, note("clicked"));
  service.OnRewardedVideoAdOpened.Subscribe(&me, note("opened"));
  service.OnRewardedVideoAdStarted.Subscribe(&me, note("started"));
  service.OnRewardedVideoAdShowingChanged.Subscribe(&me, [&](bool s) { got.push_back(s ? "showing:true" : "showing:false"); });
  service.OnRewardedVideoAdRewarded.Subscribe(&me, [&](const std::string& r, int n, const std::string& p) {
    got.push_back("rewarded:" + r + "," + std::to_string(n) + "," + p);
  });
  service.OnRewardedVideoAdClosed.Subscribe(&me, note("closed"));
  service.OnRewardedVideoAdShowFailed.Subscribe(&me, note("failed"));
  service.OnRewardedVideoAdSuggested.Subscribe(&me, note("suggested"));
  EXPECT_TRUE(service.ShowRewardedVideo("double_coins"));
  // The exact list also proves what is absent: neither failed nor suggested fires. The reward
  // arrives while the ad still counts as showing, and showing:false comes after closed.
  EXPECT_EQ(got, (std::vector<std::string>{"clicked:double_coins", "opened:double_coins", "started:double_coins",
                                           "showing:true", "rewarded:double_coins,1,double_coins", "closed:double_coins",
                                           "showing:false"}));
  EXPECT_EQ(service.CurrentRewardedVideoAdPlacement(), "double_coins");
  EXPECT_TRUE(service.IsRewardedVideoAdAvailable());
  EXPECT_FALSE(service.IsRewardedVideoAdShowing());
  got.clear();
  service.InformAdVideoSuggested("skin");
  EXPECT_EQ(got, std::vector<std::string>{"suggested:skin"});
  // A service without subscribers must still complete the whole sequence and report success.
  EXPECT_TRUE(RewardedVideoService().ShowRewardedVideo("nobody listens"));
}

// --- sound -------------------------------------------------------------------

class RecordingAudio final : public plat::AudioBackend {
 public:
  // Clip name and volume of each play, in call order. A null clip is logged with an empty name.
  std::vector<std::pair<std::string, float>> plays;
  void PlayOneShot(const plat::AudioClipPtr& clip, float volume) override { plays.emplace_back(clip ? clip->name : "", volume); }
  void SetMasterVolume(float) override {}
  float MasterVolume() const override { return 1.f; }
  bool IsSilent() const override { return true; }
};

class SoundTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // These clips carry a name and no samples, which is enough because the recorder looks at
    // nothing else.
    auto clip = [](const char* name) {
      auto c = std::make_shared<plat::AudioClip>();
      c->name = name;
      return c;
    };
    auto table = std::make_shared<SoundSettings>();
    // Button appears twice with another entry between, so playing must search the whole table and
    // not stop at the first match. The lower-case entry shows that names are compared with case.
    table->Li_SoundEffects = {Effect("Button", clip("click"), 0.8f), Effect("Coin", clip("coin"), 1.f),
                              Effect("Button", clip("thock"), 0.5f), Effect("button", clip("lower"), 1.f)};
    auto& n = scene().CreateNode("SoundManager");
    manager_ = &n.AddComponent<SoundManager>();
    manager_->soundSettings = table;
    // The manager gets a plain pointer to a member of the fixture. The engine is torn down in
    // TearDown, before the fixture's members are destroyed, so the pointer stays valid for the
    // manager's life.
    manager_->AuS_SoundsEffects = &audio_;
  }
  static SoundEffect Effect(const char* name, plat::AudioClipPtr clip, float volume) {
    SoundEffect e;
    e.s_SoundEffectName = name;
    e.Audio_Clip = std::move(clip);
    e.volume = volume;
    return e;
  }
  RecordingAudio audio_;
  SoundManager* manager_ = nullptr;
};

TEST_F(SoundTest, EveryEntryOfTheNamePlaysAtItsVolume) {
  manager_->PlaySoundUIButton();
  // Both entries play in table order, each with its own volume; "lower" is missing because its
  // name differs in case.
  EXPECT_EQ(audio_.plays, (std::vector<std::pair<std::string, float>>{{"click", 0.8f}, {"thock", 0.5f}}));
}

TEST_F(SoundTest, SoundOffPlaysNothingAndSwitchingOnWorksAtOnce) {
  record().settings.isSoundsOn = false;
  manager_->PlaySoundUIButton();
  EXPECT_TRUE(audio_.plays.empty());
  record().settings.isSoundsOn = true;
  manager_->PlaySoundUIButton();
  // The first call left nothing queued: the two plays are the two Button entries of the second
  // call.
  EXPECT_EQ(audio_.plays.size(), 2u);
}

TEST_F(SoundTest, UnknownNamesAreSilent) {
  SoundManager::PlaySoundEffect("Nope");
  SoundManager::PlaySoundEffect("");
  EXPECT_TRUE(audio_.plays.empty());
}

TEST_F(SoundTest, ASecondManagerRemovesOnlyItself) {
  auto& n = scene().CreateNode("Second");
  n.AddComponent<SoundManager>();
  // Gives the second manager's removal a frame to take effect before the node is inspected.
  Frames(1);
  EXPECT_EQ(SoundManager::Instance, manager_);
  EXPECT_EQ(n.GetComponent<SoundManager>(), nullptr);
  // Only the duplicate component goes. The node stays, as it may carry other components.
  EXPECT_FALSE(n.IsDestroyed());
}

TEST_F(SoundTest, WithNoSourceSetTheEnginesBackEndPlays) {
  // With no source of its own, the manager has to fall back to the back end installed below. Coin
  // has one entry, hence a count of 1.
  manager_->AuS_SoundsEffects = nullptr;
  auto silent = std::make_shared<plat::SilentAudio>();
  plat::Audio::SetBackend(silent);
  SoundManager::PlaySoundEffect("Coin");
  EXPECT_EQ(silent->playedCount(), 1);
}

// --- frame rate and URL --------------------------------------------------------

TEST_F(ServicesTest, DefaultFrameRateIsSixtyFiveAndTheLoadHookKeepsALaterChoice) {
  // No rate has been chosen yet at this point, so the hook applies its own.
  DefaultFrameRate::RunAtLoad();
  EXPECT_EQ(plat::Time::targetFrameRate(), 65);
  plat::Time::setTargetFrameRate(60);
  // Running the hook again must not undo the 60 chosen in between.
  DefaultFrameRate::RunAtLoad();
  EXPECT_EQ(plat::Time::targetFrameRate(), 60);
}

TEST_F(ServicesTest, UrlRequestsAreRecordedUntilASystemOpenerIsInstalled) {
  // The recorder reports success and keeps the address, so a caller sees the same result as for an
  // opened page.
  EXPECT_TRUE(plat::Url::Open("https://example.invalid/store"));
  EXPECT_EQ(plat::Url::Recorder()->opened(), std::vector<std::string>{"https://example.invalid/store"});
}

}  // namespace
