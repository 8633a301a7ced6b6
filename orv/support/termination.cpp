// Ending by SIGTERM or SIGHUP: the table of files to remove and the handler.
#include "support/termination.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace orv {

namespace {

constexpr int kSlots = 16;
constexpr std::size_t kPathChars = 4096;

enum SlotState : int { kFree, kFilling, kArmed };

// One registered name. The handler reads the name only of an armed slot.
struct Slot {
  std::atomic<int> state{kFree};
  char path[kPathChars];
};
static_assert(std::atomic<int>::is_always_lock_free,
              "the signal handler may only touch lock-free states");

Slot slots[kSlots];

void remove_armed() {
  for (Slot& s : slots)
    if (s.state.load(std::memory_order_acquire) == kArmed) unlink(s.path);
}

// SA_RESETHAND has put back the default action, which ends orv once the
// signal raised again is delivered on the handler's return.
extern "C" void on_termination(int signal_number) {
  remove_armed();
  raise(signal_number);
}

int claim(const std::string& path) {
  if (path.empty() || path.size() >= kPathChars) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].state.store(kArmed, std::memory_order_release);
    return i;
  }
  return -1;
}

}  // namespace

void install_termination_handling() {
  struct sigaction action {};
  action.sa_handler = on_termination;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGTERM);
  sigaddset(&action.sa_mask, SIGHUP);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

RemovedAtTermination::RemovedAtTermination(const std::string& path)
    : slot_(claim(path)) {}

RemovedAtTermination::RemovedAtTermination(
    RemovedAtTermination&& other) noexcept
    : slot_(other.slot_) {
  other.slot_ = -1;
}

RemovedAtTermination& RemovedAtTermination::operator=(
    RemovedAtTermination&& other) noexcept {
  if (this != &other) {
    release();
    slot_ = other.slot_;
    other.slot_ = -1;
  }
  return *this;
}

void RemovedAtTermination::release() {
  if (slot_ < 0) return;
  slots[slot_].state.store(kFree, std::memory_order_release);
  slot_ = -1;
}

}  // namespace orv
