// Model catalogue: the making of the numeric KWW tables from the transforms
// of kww_fourier.
#include "fit/models/kww_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "fit/models/kww_transform.h"
#include "shell/formats/ascii96.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"

namespace orv {

namespace {

// The interpolation error allowed at a midpoint, as a part of the largest
// value: below the 1e-4 promised, as the midpoint need not be the worst.
constexpr double kMidpointTolerance = 2.5e-5;
constexpr int kMaxDepth = 24;

// x as the file keeps it: 8 significant digits ("g16.8"). The nodes are
// taken as written, so that each value belongs to the abscissa stored.
double as_written(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7e", x);
  return std::strtod(text, nullptr);
}

// The transform at the nodes of one beta, remembered by u.
class NodeSet {
 public:
  explicit NodeSet(double beta) : beta_(beta) {}
  std::complex<double> at(double u) {
    auto it = f_.find(u);
    if (it == f_.end()) it = f_.emplace(u, kww_fourier(u, beta_)).first;
    return it->second;
  }
  const std::map<double, std::complex<double>>& nodes() const { return f_; }

 private:
  double beta_;
  std::map<double, std::complex<double>> f_;
};

// The three quantities u Ks, u Kc and Kc at u.
std::array<double, 3> quantities(double u, std::complex<double> f) {
  return {u * f.imag(), u * f.real(), f.real()};
}

struct Scales {
  std::array<double, 3> max{};  // largest |value| of each quantity
  double im_re_max = 0.0;       // largest u Kc while r rises
};

// Whether linear interpolation between a and b misses the midpoint value
// of a quantity (also of u Kc over r) by more than the tolerance.
bool needs_split(NodeSet& set, double a, double m, double b,
                 const Scales& scales) {
  const auto qa = quantities(a, set.at(a)), qb = quantities(b, set.at(b)),
             qm = quantities(m, set.at(m));
  for (int k = 0; k < 3; ++k)
    if (std::fabs(qm[k] - (qa[k] + qb[k]) / 2.0) >
        kMidpointTolerance * scales.max[k])
      return true;
  // u Kc over r = u Ks, where r rises across the interval.
  if (qa[0] < qm[0] && qm[0] < qb[0]) {
    const double t = (qm[0] - qa[0]) / (qb[0] - qa[0]);
    const double line = qa[1] + t * (qb[1] - qa[1]);
    if (std::fabs(qm[1] - line) > kMidpointTolerance * scales.im_re_max)
      return true;
  }
  return false;
}

void refine(NodeSet& set, double a, double b, const Scales& scales,
            int depth) {
  const double m = as_written((a + b) / 2.0);
  if (depth >= kMaxDepth || m <= a || m >= b) return;
  if (!needs_split(set, a, m, b, scales)) return;
  refine(set, a, m, scales, depth + 1);
  refine(set, m, b, scales, depth + 1);
}

// u = 0 and 1e-8 .. 1e8 at ten nodes per decade.
std::vector<double> coarse_nodes() {
  std::vector<double> u = {0.0};
  for (int k = -80; k <= 80; ++k)
    u.push_back(as_written(std::pow(10.0, k / 10.0)));
  return u;
}

Scales scales_of(NodeSet& set) {
  Scales s;
  double r_last = -1.0;
  for (const auto& [u, f] : set.nodes()) {
    const auto q = quantities(u, f);
    for (int k = 0; k < 3; ++k) s.max[k] = std::max(s.max[k], std::fabs(q[k]));
    if (q[0] <= r_last) break;
    r_last = q[0];
    s.im_re_max = std::max(s.im_re_max, std::fabs(q[1]));
  }
  return s;
}

// The curve of an even (sign 1) or odd (sign -1) quantity over -u and u.
KwwCurve mirrored(const std::vector<double>& u, const std::vector<double>& q,
                  double sign) {
  KwwCurve c;
  for (std::size_t i = u.size(); i-- > 1;) {
    c.x.push_back(-u[i]);
    c.y.push_back(sign * q[i]);
  }
  c.x.insert(c.x.end(), u.begin(), u.end());
  c.y.insert(c.y.end(), q.begin(), q.end());
  return c;
}

}  // namespace

std::vector<double> kww_table_betas() {
  std::vector<double> betas;
  for (int k = 4; k <= 40; ++k) betas.push_back(k * 0.05);
  return betas;
}

KwwCurves kww_curves(double beta) {
  NodeSet set(beta);
  const std::vector<double> coarse = coarse_nodes();
  for (double u : coarse) set.at(u);
  const Scales scales = scales_of(set);
  for (std::size_t i = 0; i + 1 < coarse.size(); ++i)
    refine(set, coarse[i], coarse[i + 1], scales, 0);

  std::vector<double> u, real, imag, sqw;
  KwwCurves curves;
  // r stays strictly ascending as the file writes it.
  double r_last = -1.0;
  for (const auto& [node, f] : set.nodes()) {
    const auto q = quantities(node, f);
    u.push_back(node);
    real.push_back(q[0]);
    imag.push_back(q[1]);
    sqw.push_back(q[2]);
    KwwCurve& c = curves.im_re;
    const double r = as_written(q[0]);
    // Taken only while every earlier node was taken and r rises.
    if (r > r_last && c.x.size() == u.size() - 1) {
      c.x.push_back(r);
      c.y.push_back(q[1]);
      r_last = r;
    }
  }
  curves.real = mirrored(u, real, 1.0);
  curves.imag = mirrored(u, imag, -1.0);
  curves.sqw = mirrored(u, sqw, 1.0);
  return curves;
}

void write_kww_tables(const std::string& dir, Err& error) {
  const char* names[] = {"kww_real", "kww_imag", "kww_sqw", "kww_im_re"};
  const char* xnames[] = {"u", "u", "u", "u Ks"};
  const char* ynames[] = {"u Ks", "u Kc", "Kc", "u Kc"};
  std::vector<KwwCurves> all;
  const std::vector<double> betas = kww_table_betas();
  for (double beta : betas) all.push_back(kww_curves(beta));
  for (int t = 0; t < 4 && error.ok(); ++t) {
    int j = 0, count = 0;
    olfcreate(j, count, "&noask", "&noask", error);
    olfcnup(j, "x", xnames[t], " ", error);
    olfcnup(j, "y", ynames[t], " ", error);
    olfcnup(j, "z1", "beta", " ", error);
    for (std::size_t K = 0; K < betas.size() && error.ok(); ++K) {
      const KwwCurve* c[] = {&all[K].real, &all[K].imag, &all[K].sqw,
                             &all[K].im_re};
      const std::vector<double> dy(c[t]->x.size(), 0.0);
      olfputspe(j, static_cast<int>(K) + 1, 1, &betas[K],
                static_cast<int>(c[t]->x.size()), c[t]->x.data(),
                c[t]->y.data(), dy.data(), error);
    }
    olfclos(j, static_cast<int>(betas.size()), error);
    const std::string path = dir + "/" + names[t] + ".i96";
    const std::string part = path + ".part";
    {
      std::ofstream out(part);
      if (!out) error.set("Cannot write numeric table");
      if (error.ok()) filewrite96(out, j, error);
    }
    if (error.ok() && std::rename(part.c_str(), path.c_str()) != 0)
      error.set("Cannot write numeric table");
    if (!error.ok()) std::remove(part.c_str());
    Err drop;
    memblockput(j, 0, 0, nullptr, drop);
  }
}

}  // namespace orv
