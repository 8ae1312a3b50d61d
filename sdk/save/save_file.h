#pragma once
// Whole-file writes that a crash cannot tear: the new contents go to a
// temporary file in the same folder, are flushed to the disk, and only then
// replace the old file by a rename. At every moment the path holds either the
// complete old contents or the complete new ones.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Quenvo {

class SaveFile {
 public:
  // The points a write passes through, in order.
  enum class Step {
    TempOpened,       // the temporary file exists and is empty
    TempHalfWritten,  // half of the bytes are in the temporary file
    TempWritten,      // all bytes written and synced; the old file is untouched
    Replaced,         // the rename has put the new file in place
  };

  // Seam for tests: called at every step; throwing from it stops the write
  // there, as a crash or a full disk would.
  static inline thread_local std::function<void(Step)> stepHook;

  // Throws std::system_error naming the path when the platform refuses; the
  // file at `path` is then exactly what it was before the call.
  static void WriteAtomically(const std::string& path, std::string_view contents);

  // Seam for tests: called before a save file is opened for reading; throwing
  // a std::system_error from it stands for a file that cannot be opened.
  static inline thread_local std::function<void(const std::string&)> readHook;

  // The whole contents of the file at `path`. Throws std::system_error naming
  // the path when it cannot be opened or read (a folder in its place, no
  // permission, an I/O error).
  // Reading stops once more than `limit` bytes are in: a file that size is
  // not a save, and reading all of a huge one could exhaust the memory.
  static std::string ReadWhole(const std::string& path, std::size_t limit = static_cast<std::size_t>(-1));

  // The temporary file a write of `path` uses.
  static std::string TempPathFor(const std::string& path) { return path + ".tmp"; }

  // Moves an unreadable file out of the way so that the next write cannot
  // destroy it: to "<path>.corrupt", or "<path>.corrupt.N" with the first N
  // that is free. Returns the new path, or an empty string when it could not.
  static std::string MoveAside(const std::string& path);

  // Copies a file that was read but had to be repaired to the first free name
  // MoveAside would use, leaving the file itself in place (the game still
  // needs it until the repaired record is written). Returns the copy's path,
  // or an empty string when no copy could be made.
  static std::string CopyAside(const std::string& path);
};

}  // namespace Quenvo
