#pragma once
// BrowserStorage: the persistent data folder of a page. The folder lives in
// memory and is mirrored in the browser's IndexedDB, so what the game writes
// there survives a reload.
//
//   Mount     puts the folder at `path` and starts reading back what an earlier
//             visit left there; ready() turns true once that is in memory.
//             Nothing may read the folder before.
//   Changed   SyncIfChanged(), called once per tick from before the folder is
//             ready, writes the folder back to IndexedDB when a file in it was
//             created, replaced, rewritten or removed since the last look (a
//             save is a temporary file renamed over the old one). One write
//             runs at a time; a change during a write is written after it.
//   Now       WriteNow() writes the folder at once, beside a write that is
//             still running: for a page that is going and may get no later turn.
//
// Each write is one IndexedDB transaction with every changed file: a page
// closed during a write leaves the folder as the last whole write left it.
//
// A browser without IndexedDB (some private modes) leaves failed() true and
// the folder in memory only: the game plays, and forgets on reload.
// Web back end (Emscripten builds only).
#include <string>

namespace plat {

class BrowserStorage {
 public:
  explicit BrowserStorage(std::string path);
  BrowserStorage(const BrowserStorage&) = delete;
  BrowserStorage& operator=(const BrowserStorage&) = delete;

  const std::string& path() const { return path_; }
  bool ready() const;
  bool failed() const;
  void SyncIfChanged();
  void WriteNow();
  // Writes to IndexedDB that have finished.
  int syncCount() const;
  // Whether a write is running or waiting to run.
  bool syncing() const;

 private:
  std::string path_;
  double lastStamp_ = -1.0;
};

}  // namespace plat
