/*
 * Keeps one table of builders per thread, created on first use, so a builder registered on one
 * thread isn't found from another.
 */
#include "gameplay/terrain/level_content_builders.h"

std::map<std::string, LevelContentBuilders::Builder>& LevelContentBuilders::Table() {
  thread_local std::map<std::string, Builder> table;
  return table;
}

void LevelContentBuilders::Register(const std::string& kind, Builder builder) { Table()[kind] = std::move(builder); }

void LevelContentBuilders::Unregister(const std::string& kind) { Table().erase(kind); }

// The pointer leads into the table itself and dangles once the kind is unregistered.
const LevelContentBuilders::Builder* LevelContentBuilders::Find(const std::string& kind) {
  auto it = Table().find(kind);
  return it == Table().end() ? nullptr : &it->second;
}
