/*
 * Checks the Lorentzian catalogue rows by model number, through the helpers that evaluate a row at
 * one point or on a grid. Areas are compared with quadrature over the whole axis, and single
 * points with values worked out by hand. The elastic line of model 63 is tested on explicit grids,
 * because its height depends on the grid step and its search start carries over from call to call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fit/models/line_profiles.h"
#include "fit/models/model_test_support.h"

namespace orv {
namespace {

using model_test::value_at;
using model_test::Values;
using model_test::values_at;

// The integral of a model over the whole axis.
double area(int ifu, const Values& p) {
  return model_test::axis_integral(
      [&](double x) { return value_at(ifu, p, x); }, 1e-11);
}

TEST(LorentzModels, AreasByQuadrature) {
  // Areas add up whatever the sign of a width: model 62 gives 2.5 + 1.5 = 4 with a width of -2.
  // Model 63 shows only its Lorentzian part, 2 * 0.4 = 0.8, since the elastic line needs two
  // neighbouring grid points.
  EXPECT_NEAR(area(61, {2.5, 1, -0.3}), 2.5, 1e-7);
  EXPECT_NEAR(area(62, {2.5, 0.3, 1.5, -2, 1}), 4.0, 1e-7);
  EXPECT_NEAR(area(63, {2, 0.4, 1, 0.5, 0, 0}), 0.8, 1e-7);
}

TEST(LorentzModels, ClosedFormsAndEdges) {
  // Same rounded value as kPi in the models. A more exact pi would shift the peak of model 61 by
  // about 4e-12, beyond the tolerance of 1e-12.
  const double pi = 3.1415926536;
  model_test::expect_points(
      {
          {"61 peak", 61, {2, 1, 0.5}, 1, 2 / (pi * 0.5)},
          {"61 p3 = 0", 61, {2, 1, 0}, 1, 0},
          {"64 background + line",
           64,
           {2, 1, 1, 1, 1, 1, 0, 0, 0, 1},
           2,
           1 + 2 + 4 + 64 + 1},
          {"65 all widths 0", 65, {3, 1, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0}, 0.3, 3},
          {"65 one line, signs dropped", 65, {3, 1, -2, 0.5}, 1, 3 + 1 / 0.25},
          {"66", 66, {1, 2, 2, 1, 1, 3, 0, 1}, 4, 1 + 2 * (2 + 0.5) + 3 / 17.0},
          {"67 peak", 67, {2, 1, 0.5, 3.3}, 1, 2},
          {"67 power 2", 67, {2, 1, 1, 2}, 2, 2 * 0.25},
          {"68", 68, {1, 1, 1, 0, 1, 1, 1, 0, 0, 1}, 1, 1 + 1 + 1 + 3 / 2.0},
          {"69", 69, {1, 2, 0, 1, 3, 1, 2}, 1, 1 + 2 / (pi * 2) + 3},
          {"70 doublets",
           70,
           {1, 2, 0, 1, 1, 3, 2, 4, 2},
           1,
           1 + 2 / 2.0 + 2 / 1.0 + 3 / 5.0 + 3 / 13.0},
          {"71 peak", 71, {2, 1, 0.5}, 1, 2},
          {"72 at 0", 72, {2, 1.5, 0.5}, 0, 2.5},
          {"72", 72, {2, 1.5, 0.5}, 2, 2 * (1 - std::sin(3.0) / 3) + 0.5},
          {"73 at 0", 73, {2, 1.5, 0.4, 2.5, 0.5}, 0, 2.5},
          {"73",
           73,
           {2, 1.5, 0.4, 2.5, 0.5},
           2,
           2 * chain_structure(2, 1.5, 0.4, 2.5) + 0.5},
      },
      1e-12);
  // 67 with power 1 is 71.
  for (double x : {-1.0, 0.3, 2.0})
    EXPECT_NEAR(value_at(67, {2, 0.5, 0.7, 1}, x),
                value_at(71, {2, 0.5, 0.7}, x), 1e-14);
}

TEST(LorentzModels, ElasticLineOnTheGrid) {
  struct Case {
    double p5;
    Values expected;
  };
  // With p1 = 1 and p2 = 0 the Lorentzian vanishes and the whole weight 1 is elastic, so on a grid
  // of step 1 the expected values are the two shares themselves.
  const Case cases[] = {
      {1.25, {0, 0.75, 0.25, 0}},
      {0.0, {1, 0, 0, 0}},
      {2.5, {0, 0, 0.5, 0.5}},
      {-1, {0, 0, 0, 0}},  // left of the grid
      {3, {0, 0, 0, 0}},   // on the last point
      {7, {0, 0, 0, 0}},
      {1.25, {0, 0.75, 0.25, 0}},  // again, after the search start moved
  };
  for (const Case& c : cases) {
    const Values y = values_at(63, {1, 0, 0, 0, c.p5, 0}, {0, 1, 2, 3});
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(y[i], c.expected[i], 1e-15) << c.p5;
  }
  // On a finer grid the line keeps its weight (1 - p2) p1 and the
  // Lorentzian and background stay as they are.
  const Values x = model_test::grid(-2, 2, 401);
  // The elastic weight is (1 - 0.25) * 2 = 1.5, placed between the grid points 0.12 and 0.13.
  const Values p = {2, 0.25, 0, 0.3, 0.123, 0.5};
  const Values with = values_at(63, p, x);
  Values lorentzian = p;
  // Moving the elastic line to 100, beyond the last point, removes it, so the difference of the
  // two curves is the delta alone.
  lorentzian[4] = 100;
  const Values without = values_at(63, lorentzian, x);
  double extra = 0;
  // 0.01 is the grid step, 4 / 400; it cancels the division by the step in add_grid_delta.
  for (size_t i = 0; i < x.size(); ++i) extra += (with[i] - without[i]) * 0.01;
  EXPECT_NEAR(extra, 0.75 * 2, 1e-12);
}

}  // namespace
}  // namespace orv
