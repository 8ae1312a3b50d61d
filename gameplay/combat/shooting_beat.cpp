#include "gameplay/combat/shooting_beat.h"

#include <algorithm>
#include <cmath>

#include "gameplay/board/board_roster.h"
#include "gameplay/combat/ball.h"
#include "gameplay/combat/enemy.h"
#include "gameplay/units/unit.h"
#include "platform/core/clock.h"
#include "platform/physics/collider.h"
#include "sdk/events/game_manager.h"
#include "sdk/pools/pool_manager.h"

using Quenvo::GameManager;

void ShootingBeat::Awake() {
  Instance = this;
  // A shooting level is built before its run: every ball the run fires is made now.
  if (Quenvo::PoolManager::Instance) Quenvo::PoolManager::Instance->WarmPool(Ball::kPoolName, Ball::kWarmPoolSize);
  if (units_.moments.empty()) SetUnitMoments({});
  if (enemies_.moments.empty()) SetEnemyMoments({});
  // Subscribed on waking, not at the first frame: a level rebuilt by a reset
  // can be started before it has run a frame.
  GameManager::OnGameStart.Subscribe(this, &ShootingBeat::GameManager_OnGameStart);
  GameManager::OnGameEnd.Subscribe(this, &ShootingBeat::GameManager_OnGameEnd);
  subscribed_ = true;
}

void ShootingBeat::OnDestroy() {
  if (subscribed_) {
    GameManager::OnGameStart.Unsubscribe(this);
    GameManager::OnGameEnd.Unsubscribe(this);
    subscribed_ = false;
  }
  if (Instance == this) Instance = nullptr;
}

void ShootingBeat::SetMoments(Track& track, std::vector<float> moments, float fallback) {
  if (moments.empty()) moments.push_back(fallback);
  std::sort(moments.begin(), moments.end());
  moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
  track.moments = std::move(moments);
  track.Rewind();
}

void ShootingBeat::SetUnitMoments(std::vector<float> moments) { SetMoments(units_, std::move(moments), kDefaultUnitBeat); }
void ShootingBeat::SetEnemyMoments(std::vector<float> moments) {
  SetMoments(enemies_, std::move(moments), kDefaultEnemyBeat);
}

void ShootingBeat::Track::Rewind() {
  barStart = 0.f;
  next = 0;
  firstBar = true;
  done = moments.empty();
}

void ShootingBeat::Track::Step() {
  if (++next < moments.size()) return;
  const float bar = moments.back();
  next = 0;
  firstBar = false;
  barStart += bar;
  if (bar <= 0.f) done = true;
}

bool ShootingBeat::Track::Due(float now) {
  bool due = false;
  while (!done) {
    // A moment at 0 of a repeated bar is the end of the bar before it.
    if (!firstBar && moments[next] <= 0.f) {
      Step();
      continue;
    }
    if (barStart + moments[next] > now) break;
    due = true;
    Step();
    // Whole bars that fit in what is left of the frame are passed over at once.
    const float bar = moments.back();
    if (!done && next == 0 && bar > 0.f && barStart + bar <= now)
      barStart += std::floor((now - barStart) / bar) * bar;
  }
  return due;
}

bool ShootingBeat::IsStanding(const Unit& unit) { return !unit.inputCollider || unit.inputCollider->enabled(); }

void ShootingBeat::UnitsShoot() {
  if (!BoardRoster::Current) return;
  for (Unit* unit : BoardRoster::Current->unitList)
    if (unit && IsStanding(*unit)) unit->Shoot();
}

void ShootingBeat::EnemiesAttack() {
  if (!BoardRoster::Current) return;
  // By index: an attack never changes the list, but the list is the board's.
  auto& enemies = BoardRoster::Current->enemyList;
  for (std::size_t i = 0; i < enemies.size(); ++i)
    if (Enemy* enemy = enemies[i]; enemy && !enemy->isDead) enemy->AttackUnits();
}

void ShootingBeat::Update() {
  if (!running_) return;
  time_ += plat::Time::deltaTime();
  if (units_.Due(time_)) {
    ++unitVolleys_;
    UnitsShoot();
  }
  if (enemies_.Due(time_)) {
    ++enemyVolleys_;
    EnemiesAttack();
  }
}

void ShootingBeat::GameManager_OnGameStart() {
  time_ = 0.f;
  unitVolleys_ = enemyVolleys_ = 0;
  units_.Rewind();
  enemies_.Rewind();
  running_ = true;
}

void ShootingBeat::GameManager_OnGameEnd(bool) { running_ = false; }
