/*
 * Launches a program with posix_spawnp, sends its output to a file and follows it by pid until its
 * exit status is known. Start sets the pid, WaitFor polls it, and Running, Stop and Kill build on
 * that poll. A child can be reaped only once, so the decoded status stays in status_; once it is
 * set, no more signals go to a pid the system may have reused.
 */
#include "tests/window/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace windowtest {
namespace {

// A child killed by SIGKILL (9) gives 128 + 9 = 137, as a shell would report it.
int DecodeStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

}  // namespace

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const std::string& outputPath, int extraFd) {
  outputPath_ = outputPath;
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  for (const std::string& add : env) {
    // The key keeps its '=', so DISPLAY=:5 replaces an inherited DISPLAY=:0 but leaves a longer
    // name such as DISPLAYS=1 alone.
    const std::string key = add.substr(0, add.find('=') + 1);
    std::erase_if(envStrings, [&](const std::string& s) { return s.rfind(key, 0) == 0; });
    envStrings.push_back(add);
  }
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // These pointers look into envStrings, which must not change from here until the spawn.
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Sharing one open file, and so one offset, keeps stdout and stderr from overwriting each other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // dup2 onto itself clears close-on-exec, so the descriptor survives into the child.
  if (extraFd >= 0) posix_spawn_file_actions_adddup2(&actions, extraFd, extraFd);
  // The error number comes back as the result, so strerror takes rc and not errno.
  const int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    pid_ = -1;
    error_ = "cannot start '" + argv[0] + "': " + std::strerror(rc);
    return false;
  }
  return true;
}

ChildProcess::~ChildProcess() { Kill(); }

std::optional<int> ChildProcess::WaitFor(double seconds) {
  if (status_ || pid_ < 0) return status_;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int raw = 0;
    const pid_t done = waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
      status_ = DecodeStatus(raw);
      return status_;
    }
    // Tested after waitpid, so a wait of 0 seconds still polls once, which Running depends on.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool ChildProcess::Running() { return pid_ >= 0 && !WaitFor(0.0); }

void ChildProcess::Stop(double seconds) {
  if (!Running()) return;
  kill(pid_, SIGTERM);
  if (!WaitFor(seconds)) Kill();
}

void ChildProcess::Kill() {
  if (!Running()) return;
  kill(pid_, SIGKILL);
  int raw = 0;
  if (waitpid(pid_, &raw, 0) == pid_) status_ = DecodeStatus(raw);
}

std::string ChildProcess::Output() const {
  std::ifstream in(outputPath_);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env, double seconds,
             std::string* output) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("burrowers-cmd-" + std::to_string(getpid()) + ".out")).string();
  ChildProcess p;
  if (!p.Start(argv, env, path)) {
    if (output) *output = p.error();
    return -1;
  }
  const std::optional<int> status = p.WaitFor(seconds);
  // The status was taken before this, so an overrun returns -1 and not 137. Reaping the child
  // first also means it has stopped writing when the file is read and removed.
  p.Kill();
  if (output) *output = p.Output();
  std::filesystem::remove(path);
  return status.value_or(-1);
}

}  // namespace windowtest
