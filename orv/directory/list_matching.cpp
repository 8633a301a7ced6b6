// Spectrum and file correspondence: matching two lists of numbers within
// a tolerance, with a dialog where the match is not clear.
#include <cmath>
#include <iostream>
#include <set>
#include <vector>

#include "directory/correspondence.h"
#include "support/text/general_form.h"
#include "support/numerics/array_helpers.h"
#include "support/numerics/sorted_grid.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

// The number of the entry of f2 nearest to v, the higher on equal
// distance.
int nearest(const double* f2, int N2, double v) {
  int best = 1;
  for (int j = 2; j <= N2; ++j)
    if (std::fabs(f2[j - 1] - v) <= std::fabs(f2[best - 1] - v)) best = j;
  return best;
}

double spacing(const double* f1, int N1, const double* f2, int N2, int i,
               int partner) {
  if (N1 == 1) return std::fabs(rstepat(f2, N2, partner));
  if (i == 1) return std::fabs(f1[1] - f1[0]);
  if (i == N1) return std::fabs(f1[N1 - 1] - f1[N1 - 2]);
  return std::fabs(f1[i] - f1[i - 2]) * 0.5;
}

// Nearest entries, negative where not clear; true when all are clear.
bool match_nearest(const double* f1, int N1, const double* f2, int N2,
                   int* index, double tolerance) {
  bool all_clear = true;
  for (int i = 1; i <= N1; ++i) {
    const int m = nearest(f2, N2, f1[i - 1]);
    const double d = spacing(f1, N1, f2, N2, i, m);
    const bool clear = d >= 1e-14 && std::fabs(f1[i - 1]) * tolerance <= d &&
                       std::fabs(f1[i - 1] - f2[m - 1]) <= d * tolerance;
    index[i - 1] = clear ? m : -m;
    all_clear = all_clear && clear;
  }
  return all_clear;
}

std::string value_field(double v) { return general_form(v, 12, 5); }

std::string f2_line(const double* f2, int j) {
  return " f2(" + cr4(j).str() + ")=" + value_field(f2[j - 1]);
}

std::string used_part(const std::string& s) {
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

// Lists the unclear entries, each group of entries of f1 with one nearest
// entry in a window of f2 around it.
void show_unclear(const double* f1, int N1, const double* f2, int N2,
                  const int* index) {
  std::vector<std::pair<int, int>> groups;  // first and last entry of f1
  for (int i = 1; i <= N1; ++i) {
    if (index[i - 1] >= 0) continue;
    if (!groups.empty() && groups.back().second == i - 1 &&
        index[i - 2] == index[i - 1])
      groups.back().second = i;
    else
      groups.push_back({i, i});
  }
  std::set<int> shown;
  for (size_t g = 0; g < groups.size(); ++g) {
    const int first = groups[g].first, last = groups[g].second;
    const int m = -index[first - 1];
    const int next =
        g + 1 < groups.size() ? -index[groups[g + 1].first - 1] : 0;
    for (int j = std::max(1, m - 2); j <= std::min(N2, m + 2); ++j) {
      if (j == next && j != m) break;
      if (!shown.insert(j).second) continue;
      std::string line = f2_line(f2, j);
      if (j == m) {
        line = used_part(line) + " <-- f1(" + cr4(first).str() +
               ")=" + value_field(f1[first - 1]);
        if (last > first)
          line = used_part(line) + " ... f1(" + cr4(last).str() +
                 ")=" + value_field(f1[last - 1]) + " ???";
        else
          line = used_part(line) + " ???";
      }
      std::cout << used_part(line) << '\n';
    }
  }
}

// Asks the partner of every unclear entry; false on the escape 0.
bool match_by_hand(const double* f1, int N1, int N2, int* index) {
  for (int i = 1; i <= N1; ++i) {
    if (index[i - 1] >= 0) continue;
    const std::string prompt = " Correspondence for f1(" + cl6(i).used() +
                               ")=" + value_field(f1[i - 1]);
    const int partner = iaskdm(prompt, -index[i - 1], 0, N2);
    if (partner == 0) return false;
    index[i - 1] = partner;
  }
  return true;
}

}  // namespace

void getindex(CTxt label, const double* f1, int N1, const double* f2, int N2,
              int* index, double& tolerance, Err& error) {
  for (;;) {
    if (tolerance < 0) {
      if (N1 != N2)
        return error.set(label.used() +
                         " different number of entries (n1,n2 = " +
                         cl6(N1).used() + "," + cl6(N2).used() + ")");
      for (int i = 1; i <= N1; ++i) index[i - 1] = i;
      return;
    }
    bool identical = N1 == N2;
    for (int i = 1; i <= N1 && identical; ++i)
      identical = f1[i - 1] == f2[i - 1];
    if (identical) {
      for (int i = 1; i <= N1; ++i) index[i - 1] = i;
      return;
    }
    if (N2 > 1 && std::abs(irsorted(f2, N2)) != 2)
      return error.set(label.used() + "/ f2 not sorted");
    if (match_nearest(f1, N1, f2, N2, index, tolerance)) return;
    std::cout << label.used() << "/ correspondence not clear\n";
    show_unclear(f1, N1, f2, N2, index);
    switch (iaskm("Escape(0) Accept(1) Set tol(2) By hand(3) One-to-one(4) ?",
                  0, 4)) {
      case 0:
        return error.set(" ");
      case 1:
        for (int i = 1; i <= N1; ++i) index[i - 1] = std::abs(index[i - 1]);
        return;
      case 2:
        tolerance = raskdlu(" tolerance", tolerance, 0.0, 1e8);
        break;
      case 3:
        if (!match_by_hand(f1, N1, N2, index)) error.set(" ");
        return;
      default:
        tolerance = -1;
        break;
    }
  }
}

}  // namespace orv
