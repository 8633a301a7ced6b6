#include "support/interrupt.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <istream>
#include <streambuf>
#include <string>

#include "support/console.h"
#include "support/ml/line_reader.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

// Typed text in pieces: between two pieces the read fails once, as a read
// of the terminal does when Ctrl-C breaks it (the signal raising the flag).
class BrokenReads : public std::streambuf {
 public:
  explicit BrokenReads(std::initializer_list<std::string> pieces)
      : pieces_(pieces) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (next_ >= pieces_.size()) return traits_type::eof();
    if (broken_) {
      broken_ = false;
      raise(SIGINT);
      return traits_type::eof();
    }
    broken_ = true;
    std::string& piece = pieces_[next_++];
    setg(piece.data(), piece.data(), piece.data() + piece.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::vector<std::string> pieces_;
  size_t next_ = 0;
  bool broken_ = false;
};

class Interrupt : public testing::Test {
 protected:
  Interrupt() {
    install_signal_handling();
    clear_interrupt();
  }
  ~Interrupt() override { clear_interrupt(); }
};

TEST_F(Interrupt, SignalRaisesTheFlagAndAPointThrowsOnce) {
  EXPECT_NO_THROW(interruption_point());
  raise(SIGINT);
  EXPECT_TRUE(interrupt_requested());
  EXPECT_THROW(interruption_point(), Interrupted);
  clear_interrupt();
  EXPECT_NO_THROW(interruption_point());
}

// What was typed of a line before Ctrl-C is dropped; the reading goes on
// with the next line, and the stream is not taken to have ended.
TEST_F(Interrupt, BrokenReadDropsTheLineTypedSoFar) {
  BrokenReads pieces{"fl ru", "df\n"};
  std::istream in(&pieces);
  set_console_input(in);
  std::string line = "x";
  EXPECT_TRUE(read_console_line(line));
  EXPECT_EQ(line, "");
  EXPECT_TRUE(interrupt_requested());
  clear_interrupt();
  EXPECT_TRUE(read_console_line(line));
  EXPECT_EQ(line, "df");
  EXPECT_FALSE(read_console_line(line)) << "the real end of the input";
  set_console_input(std::cin);
}

// The line reader answers the broken read with Interrupted, for the
// command loop; the same holds for a macro line waiting on the task stack.
TEST_F(Interrupt, LineReaderStopsAtAnInterrupt) {
  ScriptedConsole console;
  BrokenReads pieces{"1.5", "2\n"};
  std::istream in(&pieces);
  set_console_input(in);
  Line answer;
  EXPECT_THROW(lies(" Value", answer), Interrupted);
  clear_interrupt();
  lies(" Value", answer);
  EXPECT_EQ(answer.used(), "2");

  const Line task[] = {Line("df")};
  ASSERT_TRUE(queue_at_tail(task));
  start_tasks();
  request_interrupt();
  EXPECT_THROW(lies(" Value", answer), Interrupted);
  EXPECT_EQ(ml.nTask, 1) << "the macro line stays for the loop to drop";
  set_console_input(std::cin);
}

}  // namespace
}  // namespace orv
