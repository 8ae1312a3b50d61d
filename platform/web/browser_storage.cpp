#ifdef __EMSCRIPTEN__
#include "platform/web/browser_storage.h"

#include <emscripten.h>

#include <utility>

// The page keeps the folder's state in Module.browserStorage: phase 0
// loading, 1 ready, 2 failed; the writes running, and whether a change waits
// for them. Each write is one IndexedDB transaction holding every file that
// changed, so a page closed in the middle of one leaves the last whole write.
EM_JS(void, web_storage_mount, (const char* pathPtr), {
  const path = UTF8ToString(pathPtr);
  const state = {phase: 0, running: 0, again: false, writes: 0, path: path};
  const start = function() {
    state.running++;
    state.again = false;
    FS.syncfs(false, function(err) {
      if (err) console.warn('writing the persistent folder failed:', err);
      else state.writes++;
      state.running--;
      if (state.again && state.running === 0) start();
    });
  };
  // After a change: one write at a time, a change during it written after it.
  state.write = function() {
    if (state.phase !== 1) return;
    if (state.running > 0) state.again = true;
    else start();
  };
  // The page is going: write now, beside any write still running, since no
  // later moment may come. (Writing a file that did not change again is harmless.)
  state.writeNow = function() {
    if (state.phase === 1) start();
  };
  Module['browserStorage'] = state;
  // Without IndexedDB (some private modes) IDBFS would stop the program; the
  // folder stays in memory instead, and the game forgets on reload.
  let idb = null;
  try {
    idb = window.indexedDB;
  } catch (e) {
  }
  if (!idb) {
    console.warn('persistent folder unavailable: no IndexedDB');
    FS.mkdirTree(path);
    state.phase = 2;
    return;
  }
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.warn('persistent folder unavailable:', e);
    state.phase = 2;
    return;
  }
  FS.syncfs(true, function(err) {
    if (err) console.warn('reading the persistent folder failed:', err);
    state.phase = err ? 2 : 1;
  });
});

EM_JS(int, web_storage_phase, (), { return Module['browserStorage'] ? Module['browserStorage'].phase : 0; });
EM_JS(int, web_storage_writes, (), { return Module['browserStorage'] ? Module['browserStorage'].writes : 0; });
EM_JS(int, web_storage_busy, (), {
  const state = Module['browserStorage'];
  return state && (state.running > 0 || state.again) ? 1 : 0;
});

// The newest change time in the folder: its own (entries added, renamed or
// removed) and each file's (contents rewritten in place).
EM_JS(double, web_storage_stamp, (), {
  const state = Module['browserStorage'];
  let stamp = 0;
  try {
    stamp = FS.lookupPath(state.path).node.timestamp;
    for (const name of FS.readdir(state.path)) {
      if (name === '.' || name === '..') continue;
      const node = FS.lookupPath(state.path + '/' + name).node;
      if (node.timestamp > stamp) stamp = node.timestamp;
    }
  } catch (e) {
  }
  return stamp;
});

EM_JS(void, web_storage_write, (int now), {
  const state = Module['browserStorage'];
  if (now) state.writeNow();
  else state.write();
});

namespace plat {

BrowserStorage::BrowserStorage(std::string path) : path_(std::move(path)) { web_storage_mount(path_.c_str()); }

bool BrowserStorage::ready() const { return web_storage_phase() != 0; }
bool BrowserStorage::failed() const { return web_storage_phase() == 2; }
int BrowserStorage::syncCount() const { return web_storage_writes(); }
bool BrowserStorage::syncing() const { return web_storage_busy() != 0; }

// Called every tick from before the folder is ready, so the first look, which
// takes what was read back as the baseline, comes before the game writes anything.
void BrowserStorage::SyncIfChanged() {
  if (web_storage_phase() != 1) return;
  const double stamp = web_storage_stamp();
  if (lastStamp_ < 0.0) {
    lastStamp_ = stamp;  // what was just read back needs no write
    return;
  }
  if (stamp == lastStamp_) return;
  lastStamp_ = stamp;
  web_storage_write(0);
}

void BrowserStorage::WriteNow() {
  if (web_storage_phase() != 1) return;
  lastStamp_ = web_storage_stamp();
  web_storage_write(1);
}

}  // namespace plat
#endif  // __EMSCRIPTEN__
