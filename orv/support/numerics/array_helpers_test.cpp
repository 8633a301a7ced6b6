/*
 * Checks the strided copies, sums and fills, the extreme value scans and the grid step on arrays
 * small enough to work out by hand. Indices passed to the routines are 1-based, while the vectors
 * are written out from element 0. Whole arrays are mostly compared, so a write to a wrong element
 * shows as well as a missing one. The death tests expect a step of 0 to end the process with code
 * 1.
 */
#include "support/numerics/array_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orv {
namespace {

TEST(ArrayHelpers, IcopyCountIgnoresStrides) {
  std::vector<int> in{1, 2, 3, 4, 5, 6};
  std::vector<int> out(8, 0);
  // The count is 4 - 2 + 1 = 3, so with stride 2 the writes reach elements 2, 4 and 6, beyond i2.
  icopy(out.data(), 2, 4, 2, in.data(), 1, 2);  // three elements
  EXPECT_EQ(out, (std::vector<int>{0, 1, 0, 3, 0, 5, 0, 0}));
  icopy(out.data(), 3, 2, 1, in.data(), 1, 1);  // i2 < i1: none
  EXPECT_EQ(out, (std::vector<int>{0, 1, 0, 3, 0, 5, 0, 0}));
}

TEST(ArrayHelpers, RcopyCountFromTruncatedQuotient) {
  std::vector<double> in{10, 20, 30, 40, 50};
  std::vector<double> out(5, 0);
  rcopy(out.data(), 1, 5, 2, in.data(), 2, 1);  // k = 0 .. 2
  EXPECT_EQ(out, (std::vector<double>{20, 0, 30, 0, 40}));
  std::vector<double> one(3, 0);
  rcopy(one.data(), 1, 0, 2, in.data(), 5, 1);  // -1 / 2 truncates to 0
  EXPECT_EQ(one, (std::vector<double>{50, 0, 0}));
  std::vector<double> none(3, 0);
  rcopy(none.data(), 3, 0, 2, in.data(), 1, 1);  // -3 / 2 is -1: nothing
  EXPECT_EQ(none, (std::vector<double>{0, 0, 0}));
  std::vector<double> rev(5, 0);
  // The quotient (1 - 5) / -1 = 4 gives five elements; the target runs down while the source runs
  // up.
  rcopy(rev.data(), 5, 1, -1, in.data(), 1, 1);  // reversed copy
  EXPECT_EQ(rev, (std::vector<double>{50, 40, 30, 20, 10}));
}

TEST(ArrayHelpers, QcopyIntsAndFlags) {
  std::vector<int> in{1, 2, 3};
  std::vector<int> out(3, 0);
  qcopy(out.data(), 3, 1, -1, in.data(), 1, 1);
  EXPECT_EQ(out, (std::vector<int>{3, 2, 1}));
  bool fin[3] = {true, false, true};
  // Starts as the opposite of fin, so a flag that was not copied fails the check.
  bool fout[3] = {false, true, false};
  qcopy(fout, 1, 3, 1, fin, 1, 1);
  EXPECT_TRUE(fout[0] && !fout[1] && fout[2]);
}

TEST(ArrayHelpers, SectionSums) {
  // With powers of two each choice of elements has its own sum, so a wrong result tells which were
  // taken.
  std::vector<int> a{1, 2, 4, 8, 16};
  EXPECT_EQ(isum(a.data(), 5, 1, 1), 0);
  EXPECT_EQ(isum(a.data(), 5, 1, -2), 16 + 4 + 1);
  EXPECT_EQ(isum(a.data(), 2, 5, 2), 2 + 8);
  EXPECT_EQ(isum(a.data(), 3, 3, -1), 4);
  EXPECT_EQ(isum(a.data(), 1, 5, -1), 0);
  std::vector<double> r{0.5, 1.5, 2.5};
  EXPECT_EQ(rsum(r.data(), 1, 3, 1), 4.5);
  // A step longer than the section still takes its first element.
  EXPECT_EQ(rsum(r.data(), 1, 3, 5), 0.5);
  EXPECT_EQ(rsum(r.data(), 3, 1, 1), 0.0);
  bool f[4] = {true, false, true, true};
  EXPECT_EQ(iqsum(f, 4), 3);
  EXPECT_EQ(iqsum(f, 0), 0);
  EXPECT_EQ(iqsum(f, -2), 0);
}

TEST(ArrayHelpers, SectionFill) {
  std::vector<double> r(6, 0);
  // Fills elements 6, 4 and 2; the end at 1 is not hit exactly.
  rset(r.data(), 6, 1, -2, 9);
  EXPECT_EQ(r, (std::vector<double>{0, 9, 0, 9, 0, 9}));
  rset(r.data(), 2, 1, 1, 7);  // empty section
  EXPECT_EQ(r, (std::vector<double>{0, 9, 0, 9, 0, 9}));
  std::vector<int> q(4, 0);
  qset(q.data(), 1, 4, 3, 5);
  EXPECT_EQ(q, (std::vector<int>{5, 0, 0, 5}));
  bool f[3] = {false, false, false};
  qset(f, 1, 3, 1, true);
  EXPECT_TRUE(f[0] && f[1] && f[2]);
}

TEST(ArrayHelpers, MinMaxKeepsFirstIndexOfTies) {
  // The value 1 stands at 2 and 4, the value 7 at 3 and 5; the earlier index must win.
  std::vector<int> a{3, 1, 7, 1, 7};
  int mn, mx, imn, imx;
  iminmax(a.data(), 5, mn, mx, imn, imx);
  EXPECT_EQ(mn, 1);
  EXPECT_EQ(imn, 2);
  EXPECT_EQ(mx, 7);
  EXPECT_EQ(imx, 3);
  iminmax(a.data(), 0, mn, mx, imn, imx);
  EXPECT_EQ(mn, 3);
  EXPECT_EQ(mx, 3);
  EXPECT_EQ(imn, 1);
  EXPECT_EQ(imx, 1);
  std::vector<double> r{2, -1, 5, -1, 5};
  double rmn, rmx;
  rminmax(r.data(), 5, rmn, rmx, imn, imx);
  EXPECT_EQ(rmn, -1);
  EXPECT_EQ(imn, 2);
  EXPECT_EQ(rmx, 5);
  EXPECT_EQ(imx, 3);
  // A NaN first element is replaced as maximum, not as minimum.
  std::vector<double> n{std::nan(""), 4, 2};
  rminmax(n.data(), 3, rmn, rmx, imn, imx);
  EXPECT_TRUE(std::isnan(rmn));
  EXPECT_EQ(rmx, 4);
  EXPECT_EQ(imx, 2);
}

TEST(ArrayHelpers, LocalStep) {
  // The gaps are 1, 2 and 4: the ends return 1 and 4, the inner points the means 1.5 and 3.
  std::vector<double> x{0, 1, 3, 7};
  EXPECT_EQ(rstepat(x.data(), 4, 1), 1.0);
  EXPECT_EQ(rstepat(x.data(), 4, 2), 1.5);
  EXPECT_EQ(rstepat(x.data(), 4, 3), 3.0);
  EXPECT_EQ(rstepat(x.data(), 4, 4), 4.0);
  EXPECT_EQ(rstepat(x.data(), 1, 1), 0.0);
}

TEST(ArrayHelpersDeath, ZeroStepIsAProgramError) {
  std::vector<double> r(3, 0);
  std::vector<int> q(3, 0);
  // Each crash happens in a child process, so the arrays here stay usable for the next call.
  EXPECT_EXIT(rcopy(r.data(), 1, 3, 0, r.data(), 1, 1),
              testing::ExitedWithCode(1), "");
  EXPECT_EXIT(qcopy(q.data(), 1, 3, 0, q.data(), 1, 1),
              testing::ExitedWithCode(1), "");
  EXPECT_EXIT(isum(q.data(), 1, 3, 0), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(rsum(r.data(), 1, 3, 0), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(rset(r.data(), 1, 3, 0, 1.0), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(qset(q.data(), 1, 3, 0, 1), testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace orv
