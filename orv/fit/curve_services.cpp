// Curve services: the installed model functions and the curve points.
#include "fit/curve_services.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/numerics/function_library.h"
#include "support/questions/integer_question.h"

namespace orv {

namespace {

// The map is a local static, built at the first call, so install_model also works when called
// during the static initialization of another file.
std::map<int, ModelFunction>& models() {
  static std::map<int, ModelFunction> installed;
  return installed;
}

// The tabulated parameters of cufpfprep and the grid of cuconvprep.
struct CurveState {
  std::vector<double> table_x, table_y;
  // A copy of the points; its size is also the count that cuconvval evaluates.
  std::vector<double> grid;
  int last_resolution = 0;
};
CurveState state;

}  // namespace

void install_model(int model, ModelFunction f) {
  if (f == nullptr) {
    models().erase(model);
  } else {
    models()[model] = f;
  }
}

int jcuconvask(int qcu, int qconv) {
  if (qcu == 0 || qconv == 0) return 0;
  state.last_resolution = iaskd(" Convolute with file (0=no convolution)",
                                state.last_resolution);
  return state.last_resolution;
}

void cufpfprep(int parfile, int K, Err& error) {
  if (parfile == 0) return;
  // olfgetxy gets bare pointers and no capacity, so both vectors have full channel length before
  // the read and are cut to the n values found only after it succeeds.
  state.table_x.assign(kMaxChannels, 0.0);
  state.table_y.assign(kMaxChannels, 0.0);
  int n = 0;
  olfgetxy(parfile, K, n, state.table_x.data(), state.table_y.data(), error);
  if (!error.ok()) return;
  state.table_x.resize(n);
  state.table_y.resize(n);
}

void cuconvprep(const double* x, int n, int resfile, int /*resspectrum*/,
                Err& error) {
  // A bad count ends in absturz, while a resolution file is an ordinary error that leaves the
  // previous grid in place.
  if (n < 1 || n > kMaxChannels) absturz("CuConvPrep", "n o.o.r.");
  if (resfile != 0) return error.set("&undefined");
  state.grid.assign(x, x + n);
}

void cuconvval(int model, const double* p, double* y, Err& error) {
  // y needs room for as many values as the last cuconvprep was given.
  cufuval(model, p, state.grid.data(), y, static_cast<int>(state.grid.size()),
          error);
}

void cufuval(int model, const double* p, const double* x, double* y, int n,
             Err& error) {
  // find is used because operator[] would insert a null function for an unknown number.
  const auto found = models().find(model);
  if (found == models().end()) return error.set("&undefined");
  found->second(p, x, y, n, error);
}

void cunice(int model, const double* p, int resfile, int resspectrum,
            int parfile, int parspectrum, const CurveAxes& axes, int npts,
            double /*tolerance*/, int nmax, int& n, double* x, double* y,
            double* dy, Err& error) {
  // n stays 0 on every error return and gets the count only once all values are computed.
  n = 0;
  if (axes.qlogx && !(axes.xlow > 0 && axes.xhigh > 0))
    return error.set("Negative plotrange <-> log mode");
  cufpfprep(parfile, parspectrum, error);
  if (!error.ok()) return;
  // At least two points keep count - 1 from being zero below; the inner max keeps the upper bound
  // of clamp from falling under its lower one.
  const int count = std::clamp(npts, 2, std::max(2, nmax));
  for (int i = 0; i < count; ++i) {
    const double f = static_cast<double>(i) / (count - 1);
    // From 1 to 1000 with 4 points, f is 0, 1/3, 2/3, 1: the logarithmic axis gives 1, 10, 100,
    // 1000, the linear one 1, 334, 667, 1000.
    const double v =
        axes.qlogx ? axes.xlow * std::pow(axes.xhigh / axes.xlow, f)
                   : axes.xlow + f * (axes.xhigh - axes.xlow);
    double unused = 0.0;
    x[i] = v;
    if (axes.ifux != 0) fuinv(axes.ifux, x[i], unused, v, 0.0, axes.fargx, 0.0);
  }
  cuconvprep(x, count, resfile, resspectrum, error);
  if (!error.ok()) return;
  cuconvval(model, p, y, error);
  if (!error.ok()) return;
  std::fill(dy, dy + count, 0.0);
  n = count;
}

}  // namespace orv
