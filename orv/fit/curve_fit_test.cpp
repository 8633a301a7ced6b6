/*
 * Runs curve fits end to end and checks the parameters, their errors, the printed text and the
 * error messages. Spectra go into a data file of the on-line memory; curve_for makes a curve file
 * from it by answering the questions of the create command, and fit runs the fit command and reads
 * the result back from that same curve file. Its first spectrum holds the parameters as y and
 * their errors as dy, start values before a fit and results after it, so settings such as the fit
 * range must be stored before the fit is run. Tolerance, call limit and monitor switches live in
 * the global fitset, which the fixture saves and restores around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fit/curve_commands.h"
#include "fit/spectrum_file_test.h"
#include "fit/fit_settings.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

using Values = std::vector<double>;

// A certified problem of NIST's nonlinear regression reference datasets.
struct Nist {
  Values start1, start2, certified, sd;  // b1, b2, ...
  double rss = 0, residual_sd = 0;
  Values x, y;
};

// Scans the text header line by line until the "Data:" heading, then reads number pairs to the end
// of the file. A file that cannot be opened does not stop the test here: both expectations fail
// and an empty Nist is returned.
Nist read_nist(const std::string& name) {
  std::ifstream in(std::string(WORKBENCH_SOURCE_DIR) + "/tests/data/nist/" +
                   name + ".dat");
  EXPECT_TRUE(in) << name;
  Nist n;
  bool data = false;
  for (std::string line; std::getline(in, line);) {
    std::istringstream s(line);
    std::string first, eq;
    // Tested first, so that once the table has begun no row is taken for a header line. Rows give
    // y before x, and a line without two numbers is skipped.
    if (data) {
      double y, x;
      if (s >> y >> x) {
        n.y.push_back(y);
        n.x.push_back(x);
      }
    } else if (s >> first >> eq && first == "Data:" && eq == "y") {
      // The second word must be "y" because the header has other lines that begin with "Data:" and
      // describe the variables; starting there would read prose as the table.
      data = true;
    } else if (first.size() >= 2 && first[0] == 'b' &&
               std::isdigit(static_cast<unsigned char>(first[1])) && eq == "=") {
      double a, b, c, d;
      // The columns of a parameter line are first start, second start, certified value and its
      // standard deviation. One push to each vector per line keeps index k meaning b(k+1) in all
      // four.
      s >> a >> b >> c >> d;
      n.start1.push_back(a);
      n.start2.push_back(b);
      n.certified.push_back(c);
      n.sd.push_back(d);
    } else if (line.rfind("Residual Sum of Squares:", 0) == 0) {
      // 24 is the length of the label just matched, as 28 is for the next one; std::stod skips the
      // blanks that follow and throws if no number comes.
      n.rss = std::stod(line.substr(24));
    } else if (line.rfind("Residual Standard Deviation:", 0) == 0) {
      n.residual_sd = std::stod(line.substr(28));
    }
  }
  EXPECT_FALSE(n.x.empty()) << name;
  return n;
}

std::string lines(const Values& values) {
  std::ostringstream s;
  // 17 significant digits bring a double back unchanged from its text, so the typed start values
  // are exactly those the test computed.
  s.precision(17);
  for (double v : values) s << v << '\n';
  return s.str();
}

// "cc" for model ifu with the start values p, then "@fixed".
int curve_for(int data, int ifu, const Values& p, int fixed) {
  {
    // The answers are the model number, one line per parameter, then empty lines for the questions
    // that remain.
    ScriptedConsole console(std::to_string(ifu) + "\n" + lines(p) +
                            "\n\n\n\n\n\n");
    int numbers[1] = {data};
    Err error;
    // numbers goes in with the data file and comes back with the new curve file in the same place,
    // so everything below works on the curve.
    cucreate(1, numbers, error);
    EXPECT_TRUE(error.ok()) << error.used();
    int nK = 0;
    olfopen(numbers[0], 1, nK, error);
    // Stored after creation as a bit mask in which bit k holds parameter k, counted from 1: 4
    // holds p2 alone, 6 holds p1 and p2.
    iolfp(numbers[0], "@fixed", fixed, error);
    olfclos(numbers[0], 0, error);
    return numbers[0];
  }
}

// What a fit leaves behind. The error is that of the fit command itself, so a refused fit can
// still be examined together with the parameters the curve file then contains.
struct Fitted {
  Values p, dy;
  // The x of the curve's first channel. After an unweighted fit it is the residual sum of squares
  // divided by the degrees of freedom.
  double x1 = 0;
  std::string printed;
  Err error;
};

Fitted fit(int curve) {
  // The single empty line accepts the data file that the command offers.
  ScriptedConsole console("\n");
  Fitted r;
  const int numbers[1] = {curve};
  cufitcall(1, numbers, r.error);
  r.printed = console.output();
  Values x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  int n = 0;
  // Separate from r.error, so that reading the curve back cannot overwrite the outcome of the fit.
  Err error;
  olfgetxyd(curve, 1, n, x.data(), y.data(), dy.data(), error);
  r.p.assign(y.begin(), y.begin() + n);
  r.dy.assign(dy.begin(), dy.begin() + n);
  r.x1 = x[0];
  return r;
}

// The tight tolerance and generous call limit let the fits reach the certified digits. A test may
// change fitset freely, since the destructor puts it back even when an ASSERT leaves the test
// early.
class CurveFit : public OnlineMemoryTest {
 protected:
  CurveFit() : saved_(fitset) {
    fitset.tolerance = 1e-10;
    fitset.calls = 10000;
  }
  ~CurveFit() override { fitset = saved_; }
  FitSettings saved_;
};

// How a model of the catalogue takes a NIST model: its number, "@fixed",
// the start values from b, and which parameter is which b_k (0 for none).
struct Mapping {
  const char* name;
  int ifu;
  // Bit 0 is unused: 304 = 16 + 32 + 256 holds p4, p5 and p8 and leaves five of eight parameters
  // free.
  int fixed;
  std::function<Values(const Values& b)> start;
  std::function<Values(const Values& p)> b_of;  // back to b1, b2, ...
  // Only a b that is itself a parameter has an entry; one computed from parameters, such as 1 /
  // p2, has no stored error to compare and gets 0.
  std::vector<int> parameter_of_b;              // p index (1-based) or 0
};

// Each dataset is fitted from both published starts, and both must reach the same certified
// values. The data file is shared by the two fits, but each gets a new curve.
TEST_F(CurveFit, NistReferenceDatasetsFromBothStarts) {
  const Mapping cases[] = {
      {"DanWood", 11, 0, [](const Values& b) { return Values{b[0], b[1]}; },
       [](const Values& p) { return Values{p[0], p[1]}; }, {1, 2}},
      {"Misra1a", 24, 8178,
       [](const Values& b) {
         // The rate b2 enters as its inverse in p2 and the amplitude b1 as p3. 8178 has bits 1 and
         // 4 to 12 set, so just these two are free and the rest stay at 0.
         Values p(12, 0.0);
         p[1] = 1 / b[1];
         p[2] = b[0];
         return p;
       },
       [](const Values& p) { return Values{p[2], 1 / p[1]}; }, {3, 0}},
      {"Misra1d", 6, 442,
       [](const Values& b) {
         // b1 b2 x / (1 + b2 x) written as a quotient of polynomials, with p1 to p4 above and p5
         // to p8 below. The constant 1 in p5 is held, as a common factor above and below would
         // otherwise be undetermined. 442 leaves p2 and p6 free.
         return Values{0, b[0] * b[1], 0, 0, 1, b[1], 0, 0};
       },
       [](const Values& p) { return Values{p[1] / p[5], p[5]}; }, {0, 6}},
      {"Kirby2", 6, 304,
       [](const Values& b) {
         return Values{b[0], b[1], b[2], 0, 1, b[3], b[4], 0};
       },
       [](const Values& p) { return Values{p[0], p[1], p[2], p[5], p[6]}; },
       {1, 2, 3, 6, 7}},
      {"Thurber", 6, 32,
       [](const Values& b) {
         return Values{b[0], b[1], b[2], b[3], 1, b[4], b[5], b[6]};
       },
       [](const Values& p) {
         return Values{p[0], p[1], p[2], p[3], p[5], p[6], p[7]};
       },
       {1, 2, 3, 4, 6, 7, 8}},
      {"Hahn1", 6, 32,
       [](const Values& b) {
         return Values{b[0], b[1], b[2], b[3], 1, b[4], b[5], b[6]};
       },
       [](const Values& p) {
         return Values{p[0], p[1], p[2], p[3], p[5], p[6], p[7]};
       },
       {1, 2, 3, 4, 6, 7, 8}},
      {"Lanczos3", 24, 8064,
       [](const Values& b) {
         // p1 is the sum of the three amplitudes, the value at x = 0, so b1 has to be recovered as
         // p1 - p3 - p5. Only b3 and b5 are parameters in their own right and have their errors
         // checked.
         return Values{b[0] + b[2] + b[4], 1 / b[1], b[2], 1 / b[3], b[4],
                       1 / b[5], 0, 0, 0, 0, 0, 0};
       },
       [](const Values& p) {
         return Values{p[0] - p[2] - p[4], 1 / p[1], p[2], 1 / p[3], p[4],
                       1 / p[5]};
       },
       {0, 0, 3, 0, 5, 0}},
  };
  for (const Mapping& c : cases) {
    const Nist nist = read_nist(c.name);
    const int data = spectrum_file(nist.x, nist.y);
    for (const Values* start : {&nist.start1, &nist.start2}) {
      const std::string what =
          std::string(c.name) + (start == &nist.start1 ? " start 1" : " start 2");
      const Values p0 = c.start(*start);
      int free = 0;
      // Counts the clear bits from 1 to the number of parameters; the degrees of freedom below
      // depend on it.
      for (size_t k = 1; k <= p0.size(); ++k) free += (c.fixed >> k & 1) == 0;
      const int curve = curve_for(data, c.ifu, p0, c.fixed);
      const Fitted r = fit(curve);
      ASSERT_TRUE(r.error.ok()) << what << ": " << r.error.used();
      EXPECT_NE(r.printed.find("success"), std::string::npos)
          << what << "\n" << r.printed;
      const Values b = c.b_of(r.p);
      for (size_t k = 0; k < b.size(); ++k)
        EXPECT_NEAR(b[k], nist.certified[k], 1e-6 * std::fabs(nist.certified[k]))
            << what << " b" << k + 1;
      const int dof = static_cast<int>(nist.x.size()) - free;
      // Multiplying by the degrees of freedom undoes the division in x1 and gives the certified
      // sum again.
      EXPECT_NEAR(r.x1 * dof, nist.rss, 1e-6 * nist.rss) << what;
      for (size_t k = 0; k < c.parameter_of_b.size(); ++k) {
        const int ip = c.parameter_of_b[k];
        if (ip == 0) continue;
        // The curve's dy is larger than the certified deviation by sqrt(2) times the residual
        // deviation: with 0.1 and a certified 2 it is about 0.283.
        const double expected = std::sqrt(2.0) * nist.residual_sd * nist.sd[k];
        EXPECT_NEAR(r.dy[ip - 1], expected, 1e-3 * expected)
            << what << " dy of b" << k + 1;
      }
    }
  }
}

// Sets the integer parameters and the fit range of curve j.
void set_curve(int j, std::initializer_list<std::pair<const char*, int>> ints,
               double fit_i = 0, double fit_f = 0) {
  Err error;
  int nK = 0;
  olfopen(j, 1, nK, error);
  for (const auto& [label, value] : ints) iolfp(j, label, value, error);
  rolfp(j, "fit-i", " ", fit_i, error);
  rolfp(j, "fit-f", " ", fit_f, error);
  olfclos(j, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
}

std::string text_of(int j, const char* label) {
  Text<64> text;
  Err error;
  tolfg(j, label, text, error);
  return text.used();
}

Values ramp_x() {
  Values x;
  for (int i = 0; i < 10; ++i) x.push_back(i);
  return x;
}
// 2 + 3x at x = 0 to 9, whose mean is 2 + 3 * 4.5 = 15.5; the tests rely on these numbers.
Values ramp_y() {
  Values y;
  for (int i = 0; i < 10; ++i) y.push_back(2 + 3 * i);
  return y;
}

TEST_F(CurveFit, StraightLineIsFittedExactly) {
  const int data = spectrum_file(ramp_x(), ramp_y());
  {
    // Names the data file, because the description checked below quotes that name.
    Err error;
    int nK = 0;
    olfopen(data, 1, nK, error);
    tolfp(data, "fil", "ramp", error);
    olfclos(data, 0, error);
  }
  const int curve = curve_for(data, 1, {1.5, -2}, 0);
  const Fitted r = fit(curve);
  ASSERT_TRUE(r.error.ok()) << r.error.used();
  EXPECT_NE(r.printed.find("success"), std::string::npos) << r.printed;
  EXPECT_NEAR(r.p[0], 2.0, 1e-12);
  EXPECT_NEAR(r.p[1], 3.0, 1e-12);
  EXPECT_LT(r.x1, 1e-20);
  EXPECT_EQ(text_of(curve, "fit-range&weight"), "fit to ramp- over 0..0");
  // Refits the same curve, already at its solution, with other weighting switches; only the change
  // of wording from "fit" to "LSfit" is checked.
  set_curve(curve, {{"?weight-stp-x", 1}, {"?weight-err-y", 0},
                    {"?weight-log-y", 1}});
  fit(curve);
  EXPECT_EQ(text_of(curve, "fit-range&weight"), "LSfit to ramp- over 0..0");
}

// Each case spoils one thing about an otherwise good straight-line fit, on a fresh curve so that
// no setting carries over. "three points" is the exception that must pass: 0.5 to 3.5 takes in x =
// 1, 2 and 3, one more than the two free parameters, and earns just a warning.
TEST_F(CurveFit, RefusedFits) {
  struct Case {
    const char* what;
    std::initializer_list<std::pair<const char*, int>> ints;
    double fit_i, fit_f;
    const char* typed;     // after the data-file question
    const char* message;   // the error text, "" for none
    const char* printed;   // a line the fit prints, or ""
  };
  const Case cases[] = {
      {"empty range", {}, 20, 30, "", " No points in fitrange 20 .. 30", ""},
      {"reversed range", {}, 2, 1, "", " No points in fitrange 2 .. 1", ""},
      {"three points", {}, 0.5, 3.5, "", "", " WARNING/ fitting only 3 points"},
      {"all fixed", {{"@fixed", 6}}, 0, 0, "", " All parameters are fixed", ""},
      {"zero errors", {{"?weight-err-y", 1}}, 0, 0, "",
       " There are not more datapoints than free parameters",
       " WARNING/ there are     10 channels with error = 0"},
      {"no value case", {{"fu#", 15}}, 0, 0, "",
       "fit stopped/ CuFuVal/ ifc o.o.r.", ""},
      {"data file 0", {}, 0, 0, "", " ", ""},
  };
  const int data = spectrum_file(ramp_x(), ramp_y());
  for (const Case& k : cases) {
    const int curve = curve_for(data, 1, {1.5, -2}, 0);
    set_curve(curve, k.ints, k.fit_i, k.fit_f);
    // An empty line accepts the offered data file, while 0 declines it.
    const std::string typed =
        std::string(k.what) == "data file 0" ? "0\n" : "\n";
    ScriptedConsole console(typed + k.typed);
    Err error;
    const int numbers[1] = {curve};
    cufitcall(1, numbers, error);
    const std::string out = console.output();
    // "" means that the fit must succeed. The single blank expected for "data file 0" is not
    // empty, so that case is still compared as an error.
    if (*k.message == 0) {
      EXPECT_TRUE(error.ok()) << k.what << ": " << error.used();
    } else {
      EXPECT_EQ(error, CTxt(k.message)) << k.what << ": " << error.used();
    }
    // Searching for "" succeeds at position 0, so cases without an expected line pass here.
    EXPECT_NE(out.find(k.printed), std::string::npos) << k.what << "\n" << out;
  }
  Err error;
  // The data file itself is passed in place of a curve, which the command must refuse by number.
  const int numbers[1] = {data};
  cufitcall(1, numbers, error);
  EXPECT_EQ(error.used(), " file " + std::to_string(data) + "  is no curve");
}

TEST_F(CurveFit, MoreCallsOrTired) {
  fitset.calls = 1;  // too few calls for the exponential from far away
  const Values x = ramp_x();
  Values y;
  for (double t : x) y.push_back(5 * std::exp(-0.3 * t));
  const int data = spectrum_file(x, y);
  const int curve = curve_for(data, 21, {1, 3}, 0);
  {
    // The first line accepts the data file, the second asks for 0 more calls. Giving up in this
    // way is not an error, hence the check that error is ok.
    ScriptedConsole console("\n0\n");
    Err error;
    const int numbers[1] = {curve};
    cufitcall(1, numbers, error);
    const std::string out = console.output();
    EXPECT_TRUE(error.ok()) << error.used();
    EXPECT_NE(out.find("  1 : fit not yet converged"), std::string::npos) << out;
    EXPECT_NE(out.find(" How many more calls"), std::string::npos);
    EXPECT_NE(out.find("tired"), std::string::npos) << out;
  }
  {
    // fitset.calls is still 1, so the question is expected again; this time 10000 further calls
    // let the fit finish at the 5 and 0.3 the data were made with.
    ScriptedConsole console("\n10000\n");
    Err error;
    const int numbers[1] = {curve};
    cufitcall(1, numbers, error);
    EXPECT_NE(console.output().find("success"), std::string::npos);
  }
  Values cx(kMaxChannels), cy(kMaxChannels);
  int n = 0;
  Err error;
  olfgetxy(curve, 1, n, cx.data(), cy.data(), error);
  EXPECT_NEAR(cy[0], 5, 1e-8);
  EXPECT_NEAR(cy[1], 0.3, 1e-9);
}

TEST_F(CurveFit, MonitorMatricesAndDegenerateSingularValues) {
  const int data = spectrum_file(ramp_x(), ramp_y());
  // Model 23 with p2 = 0 held: p3 has no effect, its column of J is 0.
  const int curve = curve_for(data, 23, {1, 0, 1}, 4);
  // These switches add the monitor and matrix output searched for below; the fixture turns them
  // back afterwards.
  fitset.monitor_frequency = 1;
  fitset.monitor_kind = 4;
  fitset.display_matrices = 1;
  const Fitted r = fit(curve);
  ASSERT_TRUE(r.error.ok()) << r.error.used();
  for (const char* line :
       {" >>>   0/  3(", "      i         X         Y         R    dR/dP1",
        " >>>>     (", " >>>>>                 i              X",
        " One singular value of the Jacobian is degenerate\n",
        "  >  Singular values of the Jacobian :\n", "  >> "})
    EXPECT_NE(r.printed.find(line), std::string::npos) << line << "\n"
                                                       << r.printed;
  // The mean of the data, and no error for the parameter without effect.
  EXPECT_NEAR(r.p[0], 15.5, 1e-9);
  EXPECT_EQ(r.dy[1], 0.0);
}

// A closed file of one spectrum with errors, as spectrum_file makes it.
int spectrum_file_with_errors(const Values& x, const Values& y,
                              const Values& dy) {
  const int j = spectrum_file(x, y);
  Err error;
  int nK = 0;
  // Reopens the finished file and writes spectrum 1 again with the same x and y, now with errors.
  olfopen(j, 1, nK, error);
  olfputxyd(j, 1, int(x.size()), x.data(), y.data(), dy.data(), error);
  olfclos(j, 1, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

TEST_F(CurveFit, PointsThatAreNotNumbersAreLeftOut) {
  // A line through 12 noisy points; one channel's x, y or dy is not a
  // number. The fit equals that of the spectrum without the channel; dy
  // counts only when the fit weights with it.
  const double nan = std::nan(""), inf = INFINITY;
  struct Case {
    const char* what;
    int column;  // 0 x, 1 y, 2 dy
    double bad;
    int err_y;
    bool left_out;
  };
  const Case cases[] = {
      {"y not a number", 1, nan, 0, true},
      {"y infinite", 1, -inf, 0, true},
      {"x not a number", 0, nan, 0, true},
      {"dy not a number, weighted", 2, nan, 1, true},
      {"dy not a number, unweighted", 2, nan, 0, false},
  };
  Values x, y, dy;
  for (int i = 0; i < 12; ++i) {
    x.push_back(i);
    // The sine keeps the points off the line, so the sum of squares and the errors are not near
    // zero and comparing them means something.
    y.push_back(2 + 3 * i + 0.2 * std::sin(7.0 * i));
    dy.push_back(0.1 + 0.01 * i);
  }
  const int bad = 4;
  for (const Case& k : cases) {
    Values columns[3] = {x, y, dy};
    // Spoils channel 4 in one column only; the reference below is built from the untouched
    // vectors.
    columns[k.column][bad] = k.bad;
    // Without the channel, or unchanged where it is not left out.
    Values reference[3] = {x, y, dy};
    if (k.left_out)
      for (Values& c : reference) c.erase(c.begin() + bad);
    const int with = curve_for(
        spectrum_file_with_errors(columns[0], columns[1], columns[2]), 1,
        {1.5, -2}, 0);
    const int without = curve_for(
        spectrum_file_with_errors(reference[0], reference[1], reference[2]), 1,
        {1.5, -2}, 0);
    set_curve(with, {{"?weight-err-y", k.err_y}});
    set_curve(without, {{"?weight-err-y", k.err_y}});
    const Fitted a = fit(with), b = fit(without);
    ASSERT_TRUE(a.error.ok()) << k.what << ": " << a.error.used();
    const bool warned =
        a.printed.find(" WARNING/ left out 1 points that are not numbers\n") !=
        std::string::npos;
    EXPECT_EQ(warned, k.left_out) << k.what << "\n" << a.printed;
    EXPECT_NE(a.printed.find("success"), std::string::npos) << a.printed;
    // Compared without tolerance: leaving a point out must give the very same arithmetic as never
    // having had it. A result that is not a number would fail too, as it never equals itself.
    EXPECT_EQ(a.p, b.p) << k.what;
    EXPECT_EQ(a.dy, b.dy) << k.what;
    EXPECT_EQ(a.x1, b.x1) << k.what;
  }
}

TEST_F(CurveFit, SumOfSquaresNotANumberIsNoSuccess) {
  // Model 146 with TD = 0 divides 0 by 0: the fit ends with an error and
  // the curve keeps its start values, no errors and its x.
  Values x, y;
  for (int i = 1; i <= 10; ++i) {
    x.push_back(10.0 * i);
    y.push_back(20.0);
  }
  const int curve = curve_for(spectrum_file(x, y), 146, {0, 1, 100}, 4);
  Values before_x(kMaxChannels), before_y(kMaxChannels), before_dy(kMaxChannels);
  int n = 0;
  Err error;
  // Taken before the fit, since a fit stores its results in this same spectrum.
  olfgetxyd(curve, 1, n, before_x.data(), before_y.data(), before_dy.data(),
            error);
  const Fitted r = fit(curve);
  EXPECT_EQ(r.error.used(), "fit stopped/ sum of squares is not a number");
  EXPECT_NE(r.printed.find(" Error during fit of spectrum      1\n"),
            std::string::npos)
      << r.printed;
  EXPECT_EQ(r.printed.find("success"), std::string::npos) << r.printed;
  EXPECT_EQ(r.p, Values(before_y.begin(), before_y.begin() + n));
  EXPECT_EQ(r.dy, Values(before_dy.begin(), before_dy.begin() + n));
  EXPECT_EQ(r.x1, before_x[0]);
}

TEST_F(CurveFit, ParametersWithoutEffectAtTheStartAreNamed) {
  // Model 31 p1 exp(-((x - p3) / p2)^2) with p2 = 0: the guarded quotient
  // makes it p1 everywhere, whatever p2 and p3; model 23 with p2 = 0 held
  // leaves p3 without effect. With a width of 1 every parameter counts.
  Values x, y;
  for (int i = 0; i < 21; ++i) {
    x.push_back(-5 + 0.5 * i);
    y.push_back(4 * std::exp(-std::pow((x.back() - 0.5) / 1.5, 2)));
  }
  const int data = spectrum_file(x, y);
  struct Case {
    int ifu;
    Values p;
    int fixed;
    // The complete expected warnings in order of parameter; "" demands that there be none.
    const char* lines;
  };
  const Case cases[] = {
      {31, {3, 0, 0.5}, 0,
       " WARNING/ the model does not change with p2 (b) at its start\n"
       " WARNING/ the model does not change with p3 (d) at its start\n"},
      {23, {1, 0, 1}, 4,
       " WARNING/ the model does not change with p3 (k) at its start\n"},
      {31, {3, 1, 0}, 0, ""},
  };
  for (const Case& k : cases) {
    const Fitted r = fit(curve_for(data, k.ifu, k.p, k.fixed));
    ASSERT_TRUE(r.error.ok()) << r.error.used();
    std::string warnings;
    std::istringstream lines(r.printed);
    for (std::string line; std::getline(lines, line);)
      if (line.find(" WARNING/ the model") != std::string::npos)
        warnings += line.substr(line.find(" WARNING/")) + "\n";
    EXPECT_EQ(warnings, k.lines) << k.ifu << "\n" << r.printed;
  }
}

TEST_F(CurveFit, WorkSpaceLimit) {
  // 16384 points and 8 free parameters need 8 (4 + 6) + 16384 (8 + 2) =
  // 163920 places, 4 more than the minimiser's work space.
  Values x(kMaxChannels), y(kMaxChannels, 1.0);
  for (int i = 0; i < kMaxChannels; ++i) x[i] = i;
  // Eight start values and an empty mask make all 8 parameters free, and every channel holds a
  // point. Both counts enter the 163920 expected below, which therefore changes with kMaxChannels.
  const int curve = curve_for(spectrum_file(x, y), 3, Values(8, 1.0), 0);
  const Fitted r = fit(curve);
  EXPECT_EQ(r.error.used(), "Preparing for E04FCF : nRwork too large");
  EXPECT_NE(r.printed.find("nFitPP nCFit nRwork MRwork\n"), std::string::npos);
  EXPECT_NE(r.printed.find("163920    163916"), std::string::npos) << r.printed;
}

}  // namespace
}  // namespace orv
