#pragma once
// ShootingBeat: when the two sides of a shooting level fire. While a run is
// in progress every unit still standing fires (Unit::Shoot) on the units'
// beat, as its attack animation's event would, and every live enemy attacks
// (Enemy::AttackUnits) on the enemies' beat.
//
// A beat is a bar of moments, in seconds of game time after the run started,
// that repeats for as long as the run lasts; the bar is as long as its latest
// moment. {1.5} fires at 1.5, 3, 4.5 ...; {0.5, 0.8} at 0.5, 0.8, 1.3, 1.6 ...;
// a moment at 0 fires when the run starts (once when it is the bar's only moment).
// A side fires at most once a frame; a bar shorter than a frame loses the rest.
//
// It also closes the run for the balls: a ball that comes out of the pool
// while no run is in progress goes straight back.
#include <cstddef>
#include <vector>

#include "platform/core/component.h"

class Unit;

class ShootingBeat : public plat::Component {
 public:
  // The shooting level being played; the last one built wins.
  static inline thread_local ShootingBeat* Instance = nullptr;

  static constexpr float kDefaultUnitBeat = 1.f;
  static constexpr float kDefaultEnemyBeat = 2.5f;
  // Effects made with the level (EffectPool), from the peaks of the shipped
  // levels with a full board (BM_ShippedRun), with room to spare: an enemy
  // shows three popups (more for the frame of a burst of hits, while the
  // oldest go) and fires one shot at each of up to 18 units a volley, about
  // two volleys flying at once; up to 10 explosions of one tier at once.
  static constexpr int kExplosionsPerTier = 16;
  static constexpr int kPopupsPerEnemy = 6;
  static constexpr int kShotsPerEnemy = 48;

  // Sorted and without repeats once set; an empty list takes the default beat.
  void SetUnitMoments(std::vector<float> moments);
  void SetEnemyMoments(std::vector<float> moments);
  const std::vector<float>& unitMoments() const { return units_.moments; }
  const std::vector<float>& enemyMoments() const { return enemies_.moments; }

  bool runInProgress() const { return running_; }
  // Seconds of game time since the run started.
  float runTime() const { return time_; }
  // Volleys fired on each side's beat since the run started.
  int unitVolleys() const { return unitVolleys_; }
  int enemyVolleys() const { return enemyVolleys_; }

  // One volley of each side, now.
  void UnitsShoot();
  void EnemiesAttack();
  // A unit an enemy ball has knocked out can no longer be picked; it stays
  // down, and silent, until the board is reset.
  static bool IsStanding(const Unit& unit);

  void GameManager_OnGameStart();
  void GameManager_OnGameEnd(bool success);

 protected:
  void Awake() override;
  void WarmEffects();
  void Update() override;
  void OnDestroy() override;

 private:
  struct Track {
    std::vector<float> moments;
    float barStart = 0.f;
    std::size_t next = 0;
    bool firstBar = true;
    bool done = false;
    void Rewind();
    // Whether a moment has come due by `now`; passes over every moment due
    // by then so that a side fires once however long the frame.
    bool Due(float now);
    void Step();
  };
  static void SetMoments(Track& track, std::vector<float> moments, float fallback);
  Track units_;
  Track enemies_;
  float time_ = 0.f;
  int unitVolleys_ = 0;
  int enemyVolleys_ = 0;
  bool running_ = false;
  bool subscribed_ = false;
};
