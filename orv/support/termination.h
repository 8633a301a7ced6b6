// Ending by SIGTERM or SIGHUP: the files of a write in progress go first.
//
// Both signals end orv as they did before its handlers were installed;
// on the way out the handler removes every file that is registered here:
// the temporary file of a write that has not yet replaced its target, and
// the empty placeholder of a target that did not exist. The handler makes
// only async-signal-safe calls, so the names are kept in a fixed table.
#pragma once

#include <string>

namespace orv {

// Installs the handlers of SIGTERM and SIGHUP for the run.
void install_termination_handling();

// A file removed should orv end by SIGTERM or SIGHUP while this lives,
// until it is released. A name too long for the table, or a full table,
// leaves the file unregistered (it then stays at such an end).
class RemovedAtTermination {
 public:
  RemovedAtTermination() = default;
  explicit RemovedAtTermination(const std::string& path);
  ~RemovedAtTermination() { release(); }
  RemovedAtTermination(RemovedAtTermination&& other) noexcept;
  RemovedAtTermination& operator=(RemovedAtTermination&& other) noexcept;
  RemovedAtTermination(const RemovedAtTermination&) = delete;
  RemovedAtTermination& operator=(const RemovedAtTermination&) = delete;

  // The file is no longer removed at such an end.
  void release();
  // The file is in the table.
  bool registered() const { return slot_ >= 0; }

 private:
  int slot_ = -1;  // the entry in the table; -1 none
};

}  // namespace orv
