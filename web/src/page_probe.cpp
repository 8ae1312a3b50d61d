/*
 * Counts game events and frame times and hands them to JavaScript as one JSON text. A new
 * PageProbe makes itself the current one and subscribes to the GameManager events, and FrameDone
 * feeds the work and interval samples. burrowers_state asks the current probe for StateJson, which
 * reads the engine, the storage and the save record at that moment. With no probe alive the
 * exported functions still work: one reports the loading phase, the other does nothing.
 */
#include "web/src/page_probe.h"

#include <emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "gameplay/board/units_manager.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_event_system.h"
#include "platform/web/browser_storage.h"
#include "sdk/events/game_manager.h"
#include "sdk/save/save_manager.h"

using Quenvo::GameManager;

namespace {

PageProbe* current = nullptr;

bool Within(const plat::Node* n, const plat::Node* ancestor) {
  for (; n; n = n->parent())
    if (n == ancestor) return true;
  return false;
}

// Walks the tree depth first, parents before children. An inactive or destroyed node ends the walk
// for its whole subtree.
void CollectButtons(plat::Node& n, std::vector<plat::Button*>& out) {
  if (n.IsDestroyed() || !n.activeInHierarchy()) return;
  if (auto* b = n.GetComponent<plat::Button>(); b && b->isActiveAndEnabled() && b->interactable) out.push_back(b);
  for (plat::Node* c : n.children()) CollectButtons(*c, out);
}

nlohmann::json Buttons(plat::Engine& engine) {
  nlohmann::json list = nlohmann::json::array();
  std::vector<plat::Button*> buttons;
  for (plat::Node* root : engine.scene().roots()) CollectButtons(*root, buttons);
  plat::UIEventSystem* events = plat::UIEventSystem::Find();
  const float w = static_cast<float>(std::max(1, engine.screenWidth()));
  const float h = static_cast<float>(std::max(1, engine.screenHeight()));
  for (plat::Button* b : buttons) {
    const auto* rt = b->node().GetComponent<plat::RectTransform>();
    if (!rt) continue;
    const plat::UIRect r = rt->pixelRect();
    // The raycast may return a graphic in a child of the button, such as its caption, so the hit
    // is tested by ancestry and not by equality.
    const plat::Graphic* top = events ? events->Raycast(r.center()) : nullptr;
    list.push_back({{"name", b->node().name()},
                    {"x", r.x / w},
                    {"y", r.y / h},
                    {"w", r.width / w},
                    {"h", r.height / h},
                    {"hit", top && Within(&top->node(), &b->node())}});
  }
  return list;
}

}  // namespace

// The handlers capture `this`, so the destructor has to unsubscribe them before the probe goes
// away.
PageProbe::PageProbe(plat::Engine& engine, const plat::BrowserStorage& storage) : engine_(engine), storage_(storage) {
  current = this;
  GameManager::OnGameStart.Subscribe(this, [this] { ++started_; });
  GameManager::OnGameEnd.Subscribe(this, [this](bool success) {
    ++ended_;
    if (success) ++won_;
  });
  GameManager::OnGameReset.Subscribe(this, [this](bool) { ++reset_; });
}

PageProbe::~PageProbe() {
  GameManager::OnGameStart.Unsubscribe(this);
  GameManager::OnGameEnd.Unsubscribe(this);
  GameManager::OnGameReset.Unsubscribe(this);
  // A newer probe may have taken the place already; only the probe still registered clears it.
  if (current == this) current = nullptr;
}

PageProbe* PageProbe::Current() { return current; }

void PageProbe::Series::Add(double v) {
  // Writes in a ring: sample number 4096, counting from 0, lands in slot 0 over the oldest one.
  values[count % kSamples] = static_cast<float>(v);
  ++count;
}

void PageProbe::Series::Summary(double& mean, double& p95, double& max) const {
  // Until the ring is full only the first `count` slots hold samples; after that all of them do.
  // Their order in time is lost, which mean, percentile and maximum don't need.
  const std::size_t n = std::min(count, kSamples);
  mean = p95 = max = 0.0;
  if (n == 0) return;
  std::vector<float> sorted(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
  std::sort(sorted.begin(), sorted.end());
  double sum = 0.0;
  for (float v : sorted) sum += v;
  mean = sum / static_cast<double>(n);
  // With n = 100 this picks index 95, the 96th smallest; with n = 1 it picks index 0.
  p95 = sorted[std::min(n - 1, n * 95 / 100)];
  max = sorted.back();
}

void PageProbe::FrameDone(double workMs, double intervalMs, double nowMs) {
  if (frame_++ == 0) firstFrameMs_ = nowMs;
  work_.Add(workMs);
  // The caller passes 0 for the first frame, which has no predecessor; leaving it out keeps it
  // from pulling the mean down.
  if (intervalMs > 0.0) interval_.Add(intervalMs);
}

void PageProbe::ResetFrameStats() {
  // Clearing the counts is enough, since Summary reads no slot past them and Add starts again at
  // slot 0.
  work_.count = 0;
  interval_.count = 0;
}

std::string PageProbe::StateJson() const {
  nlohmann::json s;
  s["phase"] = phase_;
  s["frame"] = frame_;
  s["firstFrameMs"] = firstFrameMs_ < 0.0 ? nlohmann::json(nullptr) : nlohmann::json(firstFrameMs_);
  s["screen"] = {{"w", engine_.screenWidth()}, {"h", engine_.screenHeight()}};
  const plat::ScreenInsets& inset = engine_.safeAreaInsets();
  s["safeArea"] = {{"top", inset.top}, {"bottom", inset.bottom}, {"left", inset.left}, {"right", inset.right}};
  s["storage"] = {{"ready", storage_.ready()}, {"failed", storage_.failed()}, {"writes", storage_.syncCount()}, {"syncing", storage_.syncing()}};
  if (const auto& record = Quenvo::SaveManager::saveContainer) {
    const auto& p = record->progression;
    s["save"] = {{"level", p.level}, {"tutorialStep", p.tutorialStep}, {"coins", p.coins}, {"units", p.unitList.size()}};
  } else {
    s["save"] = nullptr;
  }
  s["runs"] = {{"started", started_}, {"ended", ended_}, {"won", won_}, {"reset", reset_}};
  s["buttons"] = frame_ > 0 ? Buttons(engine_) : nlohmann::json::array();
  double mean = 0.0, p95 = 0.0, max = 0.0;
  nlohmann::json frames;
  // Frames since the last reset, which can exceed 4096, while the figures below cover at most the
  // latest 4096 samples.
  frames["count"] = work_.count;
  work_.Summary(mean, p95, max);
  frames["workMs"] = {{"mean", mean}, {"p95", p95}, {"max", max}};
  interval_.Summary(mean, p95, max);
  frames["intervalMs"] = {{"mean", mean}, {"p95", p95}, {"max", max}};
  s["frames"] = frames;
  return s.dump();
}

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* burrowers_state() {
  // Static so that the returned pointer outlives the call. The next call overwrites the text, so
  // the caller has to copy it before then.
  static std::string text;
  text = current ? current->StateJson() : std::string("{\"phase\":\"loading\"}");
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void burrowers_reset_frame_stats() {
  if (current) current->ResetFrameStats();
}

}  // extern "C"
