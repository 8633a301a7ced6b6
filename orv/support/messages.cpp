// Messages of orv: say, sage and the progress counter.
#include "support/messages.h"

#include <iostream>

#include "support/line_reader.h"

namespace orv {

namespace {

// Ends the line with '\n' rather than std::endl, so printing does not itself force a flush.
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

// The text goes out as the prompt of lies(), with the answer preset to "&noq"; whatever comes back
// in it is dropped.
void sage(CTxt text) {
  Text<4> message_mode("&noq");
  lies(text, message_mode);
}

// Does nothing, whatever the arguments.
void cursor(int, int, int) {}

}  // namespace orv
