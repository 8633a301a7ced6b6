// Messages of orv: say, sage and the progress counter.
#include "support/text/messages.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "support/text/integer_fields.h"
#include "support/ml/line_reader.h"

namespace orv {

namespace {

// Prints messages and progress lines on std::cout. The say functions join their parts in a local
// Line and hand it to print_line, which writes only the used part, so trailing blanks are lost.
// sage passes its text to lies instead, and counter builds its own line.
void print_line(CTxt text) { std::cout << text.used() << '\n'; }

}  // namespace

void say2(CTxt a, CTxt b) {
  Line text;
  compose2(text, a, b);
  print_line(text);
}

void say3(CTxt a, CTxt b, CTxt c) {
  Line text;
  compose3(text, a, b, c);
  print_line(text);
}

void say4(CTxt a, CTxt b, CTxt c, CTxt d) {
  Line text;
  compose4(text, a, b, c, d);
  print_line(text);
}

void say5(CTxt a, CTxt b, CTxt c, CTxt d, CTxt e) {
  Line text;
  compose5(text, a, b, c, d, e);
  print_line(text);
}

void sage(CTxt text) {
  Text<4> message_mode("&noq");
  lies(text, message_mode);
}

void counter(int i, int step, int total, CTxt text) {
  if (i == 1) std::cout << '\n';
  std::string shown = text.sub(1, 60).used();
  // A step below 1 would make i % step divide by zero.
  step = std::max(step, 1);
  if (total > 0) {
    // A total below two steps prints no progress. The last pass is shown even off the step: step 4
    // of 10 gives 4, 8, 10.
    if (2 * step <= total && (i == total || i % step == 0)) {
      Text<10> pass;
      Text<10> all;
      int width = ndigits(total);
      convicr(i, pass.sub(1, width));
      convicr(total, all.sub(1, width));
      std::cout << pass.sub(1, width).view() << '/' << all.sub(1, width).view()
                << ' ' << shown << '\n';
    }
  } else if (i % step == 0) {
    Text<11> pass;
    // One extra column puts a blank before the number.
    int width = std::abs(ndigits(i)) + 1;
    convicr(i, pass.sub(1, width));
    std::cout << pass.sub(1, width).view() << "/ " << shown << '\n';
  }
  cursor(1, 0, -1);
}

void cursor(int, int, int) {}

}  // namespace orv
