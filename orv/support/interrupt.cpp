// Interrupts of orv: the SIGINT flag and the signal dispositions.
#include "support/interrupt.h"

#include <signal.h>

#include <atomic>

#include "support/termination.h"

namespace orv {

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free,
              "the signal handler may only touch a lock-free flag");

extern "C" void on_interrupt(int) { interrupted.store(true); }

}  // namespace

void install_signal_handling() {
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read of the terminal returns at once, so that the
  // line being typed is dropped and the prompt comes back.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  signal(SIGXFSZ, SIG_IGN);
  install_termination_handling();
}

bool interrupt_requested() { return interrupted.load(); }

void interruption_point() {
  if (interrupted.load()) throw Interrupted{};
}

void clear_interrupt() { interrupted.store(false); }

void request_interrupt() { interrupted.store(true); }

}  // namespace orv
