/*
 * Replaces, reads and sets aside files through POSIX calls. WriteAtomically opens, fills, syncs
 * and closes a temporary file, renames it over the target and then syncs the folder; that order
 * keeps the old contents in place until the new ones are on the disk. CopyAside and MoveAside
 * search the same numbered names, but answer failure with an empty string where the other two
 * throw std::system_error. Reach calls the step hook between the stages of a write.
 */
#include "sdk/save/save_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace Quenvo {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
  throw std::system_error(err, std::generic_category(), what + " " + path);
}

void Reach(SaveFile::Step step) {
  if (SaveFile::stepHook) SaveFile::stepHook(step);
}

void WriteAll(int fd, const char* data, std::size_t size, const std::string& path) {
  while (size > 0) {
    // write may take fewer bytes than asked, so the loop moves on by n; a call interrupted by a
    // signal before writing anything is repeated.
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write", path, errno);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// The rename is only durable once the folder's entry is on the disk too.
void SyncFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  // Best effort: the file already has its new name, so a folder that cannot be opened or synced is
  // not reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void SaveFile::WriteAtomically(const std::string& path, std::string_view contents) {
  const std::string temp = TempPathFor(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create", temp, errno);
  try {
    Reach(Step::TempOpened);
    // For 7 bytes, 3 are written before the hook and 4 after it.
    const std::size_t half = contents.size() / 2;
    WriteAll(fd, contents.data(), half, temp);
    Reach(Step::TempHalfWritten);
    WriteAll(fd, contents.data() + half, contents.size() - half, temp);
    if (::fsync(fd) != 0) Fail("cannot flush", temp, errno);
    const int closing = fd;
    // Cleared before the close, so that a failing close does not lead the handler to close the
    // same descriptor twice.
    fd = -1;
    if (::close(closing) != 0) Fail("cannot close", temp, errno);
  } catch (...) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  // The descriptor is closed by now, so a failure here has only the temporary file to remove; the
  // old file is untouched.
  try {
    Reach(Step::TempWritten);
    if (::rename(temp.c_str(), path.c_str()) != 0) Fail("cannot replace", path, errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  SyncFolderOf(path);
  Reach(Step::Replaced);
}

std::string SaveFile::ReadWhole(const std::string& path, std::size_t limit) {
  if (readHook) readHook(path);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open", path, errno);
  std::string contents;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may change errno.
      const int err = errno;
      ::close(fd);
      Fail("cannot read", path, err);
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<std::size_t>(n));
    if (contents.size() > limit) break;  // the caller sees more than the limit and refuses it
  }
  ::close(fd);
  return contents;
}

std::string SaveFile::CopyAside(const std::string& path) {
  std::string contents;
  try {
    contents = ReadWhole(path);
  } catch (const std::system_error&) {
    return {};
  }
  // Tries 1000 names: .corrupt, then .corrupt.1 up to .corrupt.999.
  for (int n = 0; n < 1000; ++n) {
    const std::string target = path + ".corrupt" + (n == 0 ? std::string() : "." + std::to_string(n));
    // O_EXCL: an earlier copy under this name is never written over.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      // A taken name moves the search on to the next number; any other error ends it.
      if (errno == EEXIST) continue;
      return {};
    }
    try {
      WriteAll(fd, contents.data(), contents.size(), target);
      if (::fsync(fd) != 0) Fail("cannot flush", target, errno);
    } catch (const std::system_error&) {
      ::close(fd);
      ::unlink(target.c_str());
      return {};
    }
    if (::close(fd) != 0) {
      ::unlink(target.c_str());
      return {};
    }
    SyncFolderOf(target);
    return target;
  }
  return {};
}

std::string SaveFile::MoveAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (int n = 0; n < 1000; ++n) {
    const std::string target = path + ".corrupt" + (n == 0 ? std::string() : "." + std::to_string(n));
    if (fs::exists(target, ec)) continue;
    // link + unlink never replaces an existing file, unlike rename.
    if (::link(path.c_str(), target.c_str()) == 0) {
      ::unlink(path.c_str());
      SyncFolderOf(path);
      return target;
    }
    // The name can be taken between the check above and the link, so the next one is tried.
    if (errno == EEXIST) continue;
    fs::rename(path, target, ec);  // file systems without hard links
    if (!ec) return target;
    return {};
  }
  return {};
}

}  // namespace Quenvo
