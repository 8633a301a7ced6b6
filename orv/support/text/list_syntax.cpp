// List syntax: decoding and encoding of number and flag lists.
#include "support/text/list_syntax.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "support/text/integer_fields.h"
#include "support/numerics/range_tests.h"

namespace orv {

namespace {

// Every list decoder reads numbers, letters in lower case, blanks dropped.
constexpr const char* kListDirectives = "nm_";
// A single range has few tokens: "123456789-123456789i1" and some room.
constexpr int kRangeTokens = 22;

std::string outside_message(int ji, int jmin, int jmax) {
  return "range starting with " + std::to_string(ji) + " outside allowed " +
         std::to_string(jmin) + "..." + std::to_string(jmax);
}

// The start of an item at token k: a number or "*".
bool item_start(const TokenRecord& t, int k, int jmin, int jmax, int& ji,
                int& jf, Err& error) {
  if (t.chars(k) == '*') {
    ji = jmin;
    jf = jmax;
    return true;
  }
  if (t.chars(k) != 'n') {
    error.set("expected number or \"*\" in range");
    return false;
  }
  int start = t.ints[k - 1];
  if (qioutside(start, jmin, jmax)) {
    error.set(outside_message(start, jmin, jmax));
    return false;
  }
  ji = jf = start;
  return true;
}

// The end of a range behind the "-" at token k.
bool item_end(const TokenRecord& t, int k, int last, bool after_star,
              int jmin, int jmax, int& jf, Err& error) {
  if (after_star) {
    error.set("format \"*-..\" is undefined");
    return false;
  }
  if (k == last) {
    error.set("range ended after \"-\"");
    return false;
  }
  if (t.chars(k + 1) == '*') {
    jf = jmax;
    return true;
  }
  if (t.chars(k + 1) != 'n') {
    error.set("expected number after \"-\"");
    return false;
  }
  if (qioutside(t.ints[k], jmin, jmax)) {
    error.set("range ends outside allowed integers");
    return false;
  }
  jf = t.ints[k];
  return true;
}

// The step behind the letter at token k. A letter behind the "i" counts as
// step 1 (its value); anything else that is not a number gives 0, which
// would make the expansion endless, so it is refused.
void item_step(const TokenRecord& t, int k, int last, int& step,
               Err& error) {
  if (!(t.kinds[k - 1] == "i")) {
    error.set("valid range followed by invalid letter");
  } else if (k == last) {
    error.set("range ended after \"i\"");
  } else if (t.ints[k] < 1) {
    error.set("range with step 0 is undefined");
  } else {
    step = t.ints[k];
  }
}

}  // namespace

void dppifs(int ia, int if_, int nc, const TokenRecord& t, int jmin,
            int jmax, int& ji, int& jf, int& step, Err& error) {
  if (nc < 1) {
    error.set("dppIFS/ nothing to decode");
    return;
  }
  if (ia < 1 || ia > if_ || if_ > nc || nc > TokenRecord::kMaxTokens) {
    std::cout << " ia if nc " << ia << " " << if_ << " " << nc << "\n";
    error.set("dppIFS/ invalid subrange of comp");
    return;
  }
  if (jmax < jmin) {
    error.set("dppIFS/ no integer subrange allowed");
    return;
  }
  step = 1;
  bool star = t.chars(ia) == '*';
  if (!item_start(t, ia, jmin, jmax, ji, jf, error) || ia == if_) return;
  int k = ia + 1;
  if (t.chars(k) == '-') {
    if (!item_end(t, k, if_, star, jmin, jmax, jf, error)) return;
    k += 2;
    if (k > if_) return;
    if (t.chars(k) != 'c') {
      error.set("range followed by invalid char");
      return;
    }
  } else if (t.chars(k) != 'c') {
    error.set("invalid character in range");
    return;
  }
  item_step(t, k, if_, step, error);
}

namespace {

// Cuts the tokens from first on into items at ",", and hands each item's
// first and last token to each() until it returns false. The search for
// the closing "," starts at an item's second token, so every item has at
// least one token, and an empty item fails in dppifs.
template <class Each>
void for_each_item(const TokenRecord& t, int first, Each each) {
  for (int ia = first;;) {
    int comma = 0;
    for (int k = ia + 1; k <= t.count && comma == 0; ++k)
      if (t.chars(k) == ',') comma = k;
    if (!each(ia, comma > 0 ? comma - 1 : t.count) || comma == 0) return;
    ia = comma + 1;
  }
}

void show_failed_list(const char* routine, CTxt text) {
  std::cout << routine << "/ \"" << text.used() << "\"\n";
}

}  // namespace

void decjlist(CTxt text, int capacity, int& count, int numbers[], int jmin,
              int jmax, Err& error) {
  count = 0;
  TokenRecord t;
  parser(text, t, TokenRecord::kMaxTokens, kListDirectives, error);
  if (!error.ok()) {
    error.set("Dec/JList" + error.used());
    return;
  }
  if (lenu(text) == 0) {
    error.set(" DecJList : empty list is now \"-\"");
    return;
  }
  if (t.count == 1 && t.chars(1) == '-') return;
  if (t.chars(1) == '/') {
    error.set("DecJList/ \"/\" not allowed");
    return;
  }
  for_each_item(t, 1, [&](int ia, int if_) {
    int ji = 0, jf = 0, step = 1;
    dppifs(ia, if_, t.count, t, jmin, jmax, ji, jf, step, error);
    if (!error.ok()) {
      show_failed_list("DecJList", text);
      return false;
    }
    for (long long j = ji; j <= jf; j += step) {
      if (count >= capacity) {
        error.set("list input/ calling routine expects less than " +
                  std::to_string(capacity) + " elements");
        return false;
      }
      numbers[count++] = static_cast<int>(j);
    }
    return true;
  });
}

void decnlist(CTxt text, bool flags[], int n, Err& error) {
  TokenRecord t;
  parser(text, t, TokenRecord::kMaxTokens, kListDirectives, error);
  if (!error.ok()) return;
  if (lenu(text) == 0) {
    error.set(" DecNList : empty list is now \"-\"");
    return;
  }
  bool switch_off = t.chars(1) == '/';
  std::fill(flags, flags + std::max(n, 0), switch_off);
  if (t.count == 1 && t.chars(1) == '-') return;
  for_each_item(t, switch_off ? 2 : 1, [&](int ia, int if_) {
    int ji = 0, jf = 0, step = 1;
    dppifs(ia, if_, t.count, t, 1, n, ji, jf, step, error);
    if (!error.ok()) {
      show_failed_list("DecNList", text);
      return false;
    }
    for (long long j = ji; j <= jf; j += step) flags[j - 1] = !switch_off;
    return true;
  });
}

void decnrange(CTxt text, int jmax, int& ji, int& jf, Err& error) {
  TokenRecord t;
  parser(text, t, kRangeTokens, kListDirectives, error);
  if (!error.ok()) return;
  int step = 1;
  dppifs(1, t.count, t.count, t, 1, jmax, ji, jf, step, error);
  if (!error.ok()) {
    show_failed_list("DecNRange", text);
  } else if (step != 1) {
    error.set("range with step=1 expected");
  } else if (jf < ji) {
    error.set("range ji-jf with ji<=jf expected");
  }
}

namespace {

bool continues(int before, int after) {
  return static_cast<long long>(before) + 1 == after;
}

}  // namespace

void encjlist(int count, const int numbers[], Txt text) {
  if (count < 0) {
    text.set("?");
    return;
  }
  if (count == 0) {
    text.set("-");
    return;
  }
  text.set(cl6(numbers[0]));
  for (int i = 1; i < count; ++i) {
    if (!continues(numbers[i - 1], numbers[i])) {
      append(text, ",");
    } else if (i + 1 < count && continues(numbers[i], numbers[i + 1])) {
      continue;  // inside a run: only its last number is written
    } else {
      append(text, "-");
    }
    append(text, cl6(numbers[i]));
  }
}

void expnlist(const bool flags[], int n, int numbers[], int& count) {
  count = 0;
  for (int i = 1; i <= n; ++i)
    if (flags[i - 1]) numbers[count++] = i;
}

}  // namespace orv
