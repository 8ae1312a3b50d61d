#pragma once
// Why the save file could not be read or written, and the one line the player
// is shown about it. The game plays on in every case; the line only says what
// will not be kept.
#include <string>
#include <system_error>

namespace Quenvo {

enum class SaveProblem {
  None,
  DiskFull,     // the write ran out of space
  ReadOnly,     // the storage refuses every write
  CannotWrite,  // anything else that stopped a write (a folder where a file goes, an I/O error)
  CannotOpen,   // a save file exists but could not be opened or read; it is left untouched
  CorruptKept,  // a save file was read, could not be understood, and was moved aside
  RepairedKept,  // a save file held values the game cannot use; they were mended and the file copied aside
  Repaired,      // as RepairedKept, but no copy could be made
  NoDataFolder,  // there is no folder for saved data, or it cannot be made: nothing is read or written
};

struct SaveProblems {
  // The write problem an operating-system error stands for.
  static SaveProblem FromWriteError(const std::error_code& code);
  // The notice shown for `problem` (empty for None).
  static std::string Notice(SaveProblem problem);
};

}  // namespace Quenvo
