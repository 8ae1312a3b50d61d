/*
 * Mounts a size-limited tmpfs on a folder for the life of the object, so tests meet real storage
 * errors from the kernel; a failed mount leaves mounted_ false and a message in error_.
 */
#include "tests/save/storage_mount.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/mount.h>
#include <unistd.h>

namespace savetest {

StorageMount::StorageMount(const std::string& folder, long bytes) : folder_(folder) {
  std::filesystem::create_directories(folder_);
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
    mounted_ = true;
  } else {
    error_ = std::string("cannot mount a tmpfs on ") + folder_ + ": " + std::strerror(errno) +
             " (needs the right to mount, e.g. root)";
  }
}

StorageMount::~StorageMount() {
  // MNT_DETACH takes the mount out of the tree at once, even while a file below it is open, where
  // a plain unmount would fail with EBUSY.
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

bool StorageMount::MakeReadOnly() {
  // A remount replaces the mount flags, so nosuid and nodev are given again or they would be
  // dropped.
  return mounted_ && ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                             nullptr) == 0;
}

void StorageMount::Fill() {
  const std::string path = folder_ + "/filler";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  char block[4096] = {};
  while (::write(fd, block, sizeof block) > 0) {
  }
  // The last partial block: write byte by byte until nothing more fits.
  while (::write(fd, block, 1) > 0) {
  }
  ::close(fd);
}

}  // namespace savetest
