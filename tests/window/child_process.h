#pragma once
// ChildProcess: a program the test starts and owns. It is started without a
// shell (arguments go as they are), its output goes to a file the test can
// show when something fails, and it is killed and reaped when the object dies,
// so a failing test leaves nothing running.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace windowtest {

class ChildProcess {
 public:
  // Starts `argv[0]` (looked up on PATH) with `env` added to this process's
  // environment. `extraFd`, when not negative, stays open in the child under
  // the same number. False, with the reason in error(), when it cannot start.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& outputPath,
             int extraFd = -1);
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The exit status once it has exited (a signal gives 128 + its number), or
  // nullopt if it is still running after `seconds` of wall time.
  std::optional<int> WaitFor(double seconds);
  bool Running();
  // Asks it to end (SIGTERM) so it can clean up, and kills it after `seconds`.
  void Stop(double seconds);
  void Kill();
  const std::string& error() const { return error_; }
  // The child's output so far, for failure messages.
  std::string Output() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string outputPath_;
  std::string error_;
};

// Runs a short command to its end; its exit status, or -1 when it cannot start or overruns.
int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env, double seconds,
             std::string* output = nullptr);

}  // namespace windowtest
