#pragma once
// A small tmpfs mounted on a folder for the length of a test, to meet real
// storage faults: a file system that fills up, one that is read-only. Needs
// the right to mount (root in most containers); tests skip when it is refused.
#include <string>

namespace savetest {

class StorageMount {
 public:
  // Mounts a tmpfs of `bytes` on `folder` (created if missing). `error` says why when it fails.
  StorageMount(const std::string& folder, long bytes);
  ~StorageMount();
  StorageMount(const StorageMount&) = delete;
  StorageMount& operator=(const StorageMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }
  const std::string& folder() const { return folder_; }

  // Remounts read-only: every later write is refused with EROFS, whoever asks.
  bool MakeReadOnly();
  // Writes filler until the file system has no room left.
  void Fill();

 private:
  std::string folder_;
  bool mounted_ = false;
  std::string error_;
};

}  // namespace savetest
