#include "fit/call_limit.h"

#include <gtest/gtest.h>

#include <limits>

namespace orv {
namespace {

const int kIntMax = std::numeric_limits<int>::max();

// After a success the limit shrinks by 14 % or by 20 calls, whichever is
// less, never below calls * dof of the fit; at 10000 calls for each of
// 16,384 points the product and the 86 % of it are taken in 64 bits.
TEST(CallLimit, AfterSuccess) {
  struct Case {
    int limit, calls_dof, expected;
  };
  const Case cases[] = {
      {100, 0, 86},        // 14 % is less than 20 calls
      {100000, 50, 99980}, // 20 calls are less than 14 %
      {1000, 990, 990},    // never below calls * dof
      {163840000, 163840000, 163840000},
      {163840000, 1000, 163839980},
      {kIntMax, 0, kIntMax - 20},
  };
  for (const Case& c : cases)
    EXPECT_EQ(limit_after_success(c.limit, c.calls_dof), c.expected)
        << c.limit << " " << c.calls_dof;
}

TEST(CallLimit, CallsForAFitAndMoreCallsAreHeldAtTheLargestInt) {
  EXPECT_EQ(calls_for_fit(100, 7), 700);
  EXPECT_EQ(calls_for_fit(10000, 16384), 163840000);
  EXPECT_EQ(calls_for_fit(kIntMax, 2), kIntMax);
  EXPECT_EQ(limit_with_more(100, 50), 150);
  EXPECT_EQ(limit_with_more(163840000, kIntMax), kIntMax);
  EXPECT_EQ(limit_with_more(kIntMax - 5, 5), kIntMax);
}

}  // namespace
}  // namespace orv
