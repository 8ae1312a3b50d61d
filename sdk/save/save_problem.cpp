/*
 * Sorts the error of a failed write into a few kinds and gives each kind its line of text for the
 * player. Both functions are plain lookups that keep no state; when a line is shown is left to the
 * caller.
 */
#include "sdk/save/save_problem.h"

#include <cerrno>

namespace Quenvo {

SaveProblem SaveProblems::FromWriteError(const std::error_code& code) {
  // An error number means something only within its category: the same value from another category
  // could be an unrelated error, so it is reported as CannotWrite without a look at the number.
  if (code.category() == std::generic_category() || code.category() == std::system_category()) {
    switch (code.value()) {
      case ENOSPC:
      case EDQUOT:
      case EFBIG:
        return SaveProblem::DiskFull;
      case EROFS:
      case EACCES:
      case EPERM:
        return SaveProblem::ReadOnly;
      default:
        break;
    }
  }
  return SaveProblem::CannotWrite;
}

std::string SaveProblems::Notice(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::None:
      return {};
    case SaveProblem::DiskFull:
      return "Progress can't be saved: the disk is full";
    case SaveProblem::ReadOnly:
      return "Progress can't be saved: the storage is read-only";
    case SaveProblem::CannotWrite:
      return "Progress can't be saved: the save file can't be written";
    case SaveProblem::CannotOpen:
      return "Your saved game can't be opened; it is kept as it is and this game won't be saved";
    case SaveProblem::CorruptKept:
      return "Your saved game could not be read; a copy was kept";
    case SaveProblem::RepairedKept:
      return "Your saved game had damaged values; they were mended and a copy was kept";
    case SaveProblem::Repaired:
      return "Your saved game had damaged values; they were mended";
    case SaveProblem::NoDataFolder:
      return "Progress can't be saved: there is no folder to keep it in";
  }
  return {};
}

}  // namespace Quenvo
