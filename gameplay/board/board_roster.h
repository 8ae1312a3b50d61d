#pragma once
// BoardRoster: the part of the merge board that bodies in play read: the units
// standing on the tiles, the enemies alive and the level being dug. Units,
// enemies, bombs and gems consult it while the board builds and owns them, so
// they include this small header rather than the board's, which includes theirs.
#include <vector>

class Unit;
class Enemy;
class Level;

struct BoardRoster {
  std::vector<Unit*> unitList;
  std::vector<Enemy*> enemyList;
  ::Level* _level = nullptr;

  ::Level* level() const { return _level; }

  // This thread's board (UnitsManager sets it when it wakes), or null when
  // no board is in play, as in tests that build a level on its own.
  static inline thread_local BoardRoster* Current = nullptr;
};
