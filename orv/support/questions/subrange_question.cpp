// Subrange question: the default text, the pieces between "&" and the
// ascending check.
#include "support/questions/subrange_question.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "support/crash.h"
#include "support/text/integer_fields.h"
#include "support/text/messages.h"
#include "support/text/nice_number.h"
#include "support/text/number_extraction.h"
#include "support/questions/text_question.h"

namespace orv {

namespace {

constexpr int kMostNumbers = 32;  // numbers taken out of one answer

// "0 1.5 & 3 4": the subranges of the n values.
Text<80> default_text(const double values[], int n) {
  std::string s;
  for (int i = 0; i + 1 < n; i += 2) {
    if (i > 0) s += " & ";
    s += nice_text(values[i]) + " " + nice_text(values[i + 1]);
  }
  return Text<80>(s);
}

void print_help(int maxn) {
  std::cout << " INPUT HELP/\n";
  say2("    Specify up to " + cl3(maxn / 2).str(),
       " subranges, separated by a '&' character");
  std::cout << "    Specify a subrange by two real numbers, separated by a "
               "comma or a blank\n";
}

// The numbers of an answer and its contracted shape; a trailing "&"
// stands for one more subrange that keeps its values.
struct Pieces {
  Text<80> work;
  int count = 0;
  double found[kMostNumbers] = {};
};

Pieces take_apart(CTxt answer) {
  Pieces p;
  p.work.set(answer.sub(1, 80));
  findr(p.work, kMostNumbers, p.count, p.found, 0);
  kontrakt(p.work);
  int used = lenu(p.work);
  if (used > 0 && used < p.work.len() && p.work(used) == '&') {
    p.work(used + 1) = ',';
  }
  return p;
}

// Reads the pieces into the values; false (after its message) when the
// answer is refused and the question must start again.
bool read_pieces(Pieces& p, double values[], int maxn, int& n) {
  int next = 0;  // the next number of the answer to use
  int k = 0;
  do {
    ++k;
    Text<8> piece;
    takevordel(p.work, piece, "&");
    if (2 * k > maxn) {
      std::cout << " Too many subranges given\n";
      return false;
    }
    double& lower = values[2 * k - 2];
    double& upper = values[2 * k - 1];
    bool old = 2 * k <= n;
    if (piece == "##" || piece == "#,#") {
      lower = p.found[next++];
      upper = p.found[next++];
    } else if (piece == ",#" && old) {
      upper = p.found[next++];
    } else if (piece == "#," && old) {
      lower = p.found[next++];
    } else if (!((lenu(piece) == 0 || piece == ",") && old)) {
      std::cout << " Illegal subrange : " << piece.str() << '\n';
      return false;
    }
  } while (lenu(p.work) > 0);
  n = 2 * k;
  return true;
}

bool ascending(const double values[], int n) {
  for (int i = 1; i < n; ++i) {
    if (!(values[i - 1] < values[i])) return false;
  }
  return true;
}

}  // namespace

void raskonoff(CTxt prompt, Txt answer, double values[], int maxn, int& n) {
  for (;;) {
    if (n % 2 != 0) {
      gong(3);
      std::cout << " rAskOnOff/ invalid default\n";
      n = 0;
    }
    fragehd(prompt, answer, default_text(values, n));
    if (answer == "?") {
      print_help(maxn);
      continue;
    }
    // The answer is read into a copy, so that a refused one is not
    // offered back as the default.
    Pieces p = take_apart(answer);
    std::vector<double> read(values, values + maxn);
    int count = n;
    if (!read_pieces(p, read.data(), maxn, count)) continue;
    if (ascending(read.data(), count)) {
      std::copy(read.begin(), read.end(), values);
      n = count;
      return;
    }
    gong(3);
    std::cout << "Values must be in ascending order\n";
  }
}

}  // namespace orv
