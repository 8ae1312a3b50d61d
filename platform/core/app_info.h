#pragma once
// Application services: the persistent data folder and the version string.
#include <string>

namespace plat {

struct AppInfo {
  std::string persistentDataPath;  // folder for the save file and reports; created on demand
  std::string version = "1.0.0";
  std::string productName = "Burrowers";
  std::string assetsPath = "assets";
  // Testers' tools (the debug console) are built in: debug builds, or a
  // player build started with --debug. Never in what a player gets.
  bool testerTools = false;
  // False when nothing is shown (headless runs): work done only for the
  // player's eye, such as keeping texts from overlapping, can be left out.
  bool drawsFrames = true;
};

// Creates the folder (and parents); returns false when that is impossible.
bool EnsureDirectory(const std::string& path);
// Joins two path parts with exactly one separator.
std::string JoinPath(const std::string& a, const std::string& b);
bool FileExists(const std::string& path);

}  // namespace plat
