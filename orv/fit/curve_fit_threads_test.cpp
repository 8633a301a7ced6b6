// The fits of many spectra on several threads against the same fits on one
// thread: what "cf" prints and the curve file it leaves, byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fit/curve_commands.h"
#include "fit/fit_settings.h"
#include "fit/models/catalogue.h"
#include "shell/formats/ascii96.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

using Values = std::vector<double>;

constexpr int kSpectra = 12;
constexpr int kPoints = 40;

Values grid() {
  Values x(kPoints);
  for (int i = 0; i < kPoints; ++i) x[i] = -3.0 + 6.0 * i / (kPoints - 1);
  return x;
}

// Start values of a model's parameters: the same for every row, so that
// each row meets ordinary and awkward values alike.
Values start_values(int nP) {
  Values p(nP);
  for (int k = 0; k < nP; ++k) p[k] = 0.6 + 0.15 * k;
  return p;
}

// A data file of kSpectra spectra: model ifu at the start values, its first
// `free` parameters moved a little from spectrum to spectrum, with a small
// deterministic noise; spectra whose model reports an error are flat.
int data_file(int ifu, int nP, int free, double noise = 0.01) {
  int j = 0, count = 0;
  Err error;
  olfcreate(j, count, "&noask", "&noask", error);
  olfcnup(j, "x", "E", "meV", error);
  olfcnup(j, "y", "S", "cts", error);
  olfcnup(j, "z1", "T", "K", error);
  const Values x = grid();
  Values y(kPoints), dy(kPoints, 0.05);
  for (int K = 1; K <= kSpectra; ++K) {
    Values p = start_values(nP);
    for (int k = 0; k < free; ++k) p[k] *= 1.0 + 0.04 * std::sin(K + 3.0 * k);
    Err model;
    cufuval(ifu, p.data(), x.data(), y.data(), kPoints, model);
    for (int i = 0; i < kPoints; ++i) {
      if (!model.ok() || !std::isfinite(y[i])) y[i] = 1.0;
      y[i] += noise * std::sin(7.3 * i + K);
    }
    const double z = K;
    olfputspe(j, K, 1, &z, kPoints, x.data(), y.data(), dy.data(), error);
  }
  olfclos(j, kSpectra, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

// "cc" of model ifu on D with the start values, all but the first `free`
// parameters fixed.
int curve_file(int D, int ifu, int nP, int free) {
  std::ostringstream typed;
  typed.precision(17);
  typed << ifu << "\n";
  for (double v : start_values(nP)) typed << v << "\n";
  for (int k = 0; k < 6; ++k) typed << "\n";
  int numbers[1] = {D};
  Err error;
  {
    ScriptedConsole console(typed.str());
    cucreate(1, numbers, error);
  }
  EXPECT_TRUE(error.ok()) << error.used();
  int fixed = 0;
  for (int k = free + 1; k <= nP; ++k) fixed |= 1 << k;
  int nK = 0;
  olfopen(numbers[0], 1, nK, error);
  iolfp(numbers[0], "@fixed", fixed, error);
  olfclos(numbers[0], 0, error);
  return numbers[0];
}

struct FitRun {
  std::string printed, curve;
  Err error;
};

// A fresh on-line memory with the data file and the curve file that
// `files` makes; returns the curve file.
using Files = int (*)();

// "cf" over all spectra of the curve that `files` makes afresh, with the
// thread count `threads` and the answers typed; then the curve file as
// ASCII-96 text.
FitRun fit_with(Files files, const char* threads, const std::string& typed) {
  empty_online_memory();
  const int C = files();
  setenv("ORV_FIT_THREADS", threads, 1);
  FitRun r;
  {
    ScriptedConsole console(typed);
    const int numbers[1] = {C};
    cufitcall(1, numbers, r.error);
    r.printed = console.output();
  }
  unsetenv("ORV_FIT_THREADS");
  std::ostringstream file;
  Err error;
  filewrite96(file, C, error);
  EXPECT_TRUE(error.ok()) << error.used();
  r.curve = file.str();
  return r;
}

// The files of the Gaussian, model 31, all three parameters free.
int gauss_files() { return curve_file(data_file(31, 3, 3), 31, 3, 3); }

// The Gaussian at its start values exactly: every fit ends at its start.
int exact_gauss_files() {
  return curve_file(data_file(31, 3, 0, 0.0), 31, 3, 3);
}

class FitThreads : public OnlineMemoryTest {
 protected:
  FitThreads() : saved_(fitset) {}
  ~FitThreads() override { fitset = saved_; }

  // "cf" as fit_with in a child process, so that runs compared start from
  // the same state of the run: the same call limit, kept from fit to fit.
  // The child first brings that limit down: it shrinks with each
  // successful fit, to no less than calls * dof, here 0, and fits that end
  // at their start succeed under any limit.
  FitRun fit_apart(Files files, const char* threads, const std::string& typed) {
    int pipe_ends[2];
    EXPECT_EQ(pipe(pipe_ends), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(pipe_ends[0]);
      const FitSettings kept = fitset;
      fitset.calls = 0;
      fitset.tolerance = 1e-3;
      for (int run = 0; run < 8; ++run)
        fit_with(exact_gauss_files, "1", "\n\n");
      fitset = kept;
      const FitRun r = fit_with(files, threads, typed);
      const std::string all = r.error.used() + '\0' + r.printed + '\0' + r.curve;
      for (size_t at = 0; at < all.size();) {
        const ssize_t n = write(pipe_ends[1], all.data() + at, all.size() - at);
        if (n <= 0) _exit(1);
        at += static_cast<size_t>(n);
      }
      _exit(0);
    }
    close(pipe_ends[1]);
    std::string all;
    char buffer[65536];
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
      all.append(buffer, static_cast<size_t>(n));
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    FitRun r;
    const size_t a = all.find('\0'), b = all.find('\0', a + 1);
    if (b == std::string::npos) return r;
    r.error.set(all.substr(0, a));
    r.printed = all.substr(a + 1, b - a - 1);
    r.curve = all.substr(b + 1);
    return r;
  }

  FitSettings saved_;
};

int row = 0;  // the model of row_files

// The files of model `row`, its first three parameters free.
int row_files() {
  Text<40> label;
  Text<80> formula, parnames, units;
  int nP = 0;
  cufutext(row, label, formula, parnames, units, nP);
  EXPECT_NE(label, "&undefined") << row;
  const int free = std::min(nP, 3);
  return curve_file(data_file(row, nP, free), row, nP, free);
}

// The Gaussian fitted over its 7 points from -0.5 to 0.5 only.
int narrow_gauss_files() {
  const int C = gauss_files();
  int nK = 0;
  Err error;
  Text<kUnitChars> unit;
  olfopen(C, 1, nK, error);
  rolfp(C, "fit-i", unit, -0.5, error);
  rolfp(C, "fit-f", unit, 0.5, error);
  olfclos(C, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return C;
}

// One row of every range of the catalogue: those that run apart and those
// that keep to one thread.
TEST_F(FitThreads, EveryCatalogueRangeFitsAsOnOneThread) {
  const int rows[] = {6,   31,  50,  63,  81,  121, 153, 201,
                      261, 302, 401, 500, 551, 577};
  for (int ifu : rows) {
    row = ifu;
    const FitRun one = fit_apart(row_files, "1", "\n\n");
    const FitRun many = fit_apart(row_files, "8", "\n\n");
    EXPECT_EQ(many.error.used(), one.error.used()) << ifu;
    EXPECT_EQ(many.printed, one.printed) << ifu;
    EXPECT_EQ(many.curve, one.curve) << ifu;
    if (cufuval_on_any_thread(ifu)) {
      EXPECT_NE(one.printed.find(" 12("), std::string::npos)
          << ifu << ": no fit of spectrum 12\n" << one.printed;
    }
  }
}

// Fits that the call limit ends ask for more calls in the order of the
// spectra, as on one thread; a spectrum whose fit fails ends the command
// there, and the spectra before it keep their new values.
TEST_F(FitThreads, QuestionsAndErrorsInTheOrderOfTheSpectra) {
  struct Case {
    const char* what;
    int calls;
    std::string typed;
  };
  std::string more, none;
  for (int i = 0; i < 200; ++i) {
    more += "25\n";
    none += "0\n";
  }
  const Case cases[] = {{"more calls", 1, "\n\n" + more},
                        {"tired", 1, "\n\n" + none}};
  for (const Case& c : cases) {
    fitset.calls = c.calls;
    fitset.tolerance = 1e-12;
    const std::string& typed = c.typed;
    const FitRun one = fit_apart(narrow_gauss_files, "1", typed);
    const FitRun many = fit_apart(narrow_gauss_files, "8", typed);
    EXPECT_EQ(many.printed, one.printed) << c.what;
    EXPECT_EQ(many.curve, one.curve) << c.what;
    EXPECT_NE(one.printed.find("fit not yet converged"), std::string::npos)
        << c.what << "\n" << one.printed;
  }
}

// The Gaussian's files, with a negative error in spectrum 7 and the fit
// weighted by the errors.
int files_with_a_bad_error() {
  const int D = data_file(31, 3, 3);
  Values x(kPoints), y(kPoints), dy(kPoints);
  int n = 0, nK = 0;
  Err error;
  olfgetxyd(D, 7, n, x.data(), y.data(), dy.data(), error);
  dy[5] = -1.0;
  olfopen(D, 1, nK, error);
  const double z = 7;
  olfputspe(D, 7, 1, &z, n, x.data(), y.data(), dy.data(), error);
  olfclos(D, kSpectra, error);
  const int C = curve_file(D, 31, 3, 3);
  olfopen(C, 1, nK, error);
  iolfp(C, "?weight-err-y", 1, error);
  olfclos(C, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return C;
}

// Spectrum 7 ends the command as on one thread, after six spectra fitted
// and stored.
TEST_F(FitThreads, AnErrorEndsTheCommandWhereOneThreadEndsIt) {
  const FitRun one = fit_apart(files_with_a_bad_error, "1", "\n\n");
  const FitRun many = fit_apart(files_with_a_bad_error, "8", "\n\n");
  EXPECT_EQ(one.error.used(), " Weighting with y-error not possible");
  EXPECT_EQ(many.error.used(), one.error.used());
  EXPECT_EQ(many.printed, one.printed);
  EXPECT_EQ(many.curve, one.curve);
  EXPECT_NE(one.printed.find(" Error during fit of spectrum      7"),
            std::string::npos)
      << one.printed;
}

}  // namespace
}  // namespace orv
