// Model catalogue: numeric tables, looked up with linear interpolation in
// x and z.
#include "fit/models/numeric_tables.h"

#include <iostream>
#include <string>
#include <vector>

#include "shell/formats/file_load.h"
#include "shell/memory/block_store.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/ml/parameter_register.h"

namespace orv {

namespace {

constexpr int kPathChars = 80;
constexpr int kMaxSpectra = 920;
constexpr std::size_t kLoaderNameChars = 40;

struct Curve {
  std::vector<double> x, y;
};

// What the last lookup used: the file, the name, the z interval and its two
// spectra.
struct TableCache {
  int file = 0;              // on-line file number, 0 before the first use
  std::string name;          // the table name asked for
  int m = 0;                 // spectrum index (from 1) of the lower curve
  std::vector<double> z;     // z of every spectrum
  Curve lower, upper;        // spectra m and m + 1
};
TableCache cache;

std::string fil_of(int j) {
  Text<64> fil;
  Err ignored;
  tolfg(j, "fil", fil, ignored);
  return fil.used();
}

bool names_table(int j, const std::string& name, const std::string& path) {
  if (j < 1 || j > memblockinq("nF")) return false;
  const std::string fil = fil_of(j);
  return fil == name || fil == path;
}

// The on-line file that holds the table: the one used last, else the first
// whose "fil" is the name; 0 when none is.
int find_table(const std::string& name, const std::string& path) {
  if (names_table(cache.file, name, path)) return cache.file;
  for (int j = 1; j <= memblockinq("nF"); ++j)
    if (fil_of(j) == name) return j;
  return 0;
}

// Every spectrum has 2 points or more and ascending abscissae.
void check_spectra(int j, int nK, Err& error) {
  std::vector<int> n(kMaxSpectra);
  int count = 0;
  olfgetnofk(j, count, n.data(), error);
  for (int K = 1; K <= nK && error.ok(); ++K) {
    if (n[K - 1] < 2) return error.set("Numeric table contains spectrum with n<2");
    std::vector<double> x(n[K - 1]);
    int got = 0;
    olfgetx(j, K, got, x.data(), error);
    for (int i = 1; i < got && error.ok(); ++i)
      if (!(x[i] > x[i - 1])) error.set("Numeric tables must be sorted");
  }
}

int load_table(const std::string& name, const std::string& path, Err& error) {
  std::cout << " .. loading numeric table\n";
  // The loader keeps the first 40 characters of a name; it would ask for
  // another name when that is not found, so it is looked for here first.
  const std::string loaded_name = path.substr(0, kLoaderNameChars);
  int code = 0;
  Err opening;
  openorvfile(Text<kPathChars>(loaded_name), code, opening);
  if (!opening.ok()) {
    std::cout << "Cannot find data file " << loaded_name << '\n';
    error.set("Cannot load numeric table");
    return 0;
  }
  const int before = memblockinq("nF");
  Text<kPathChars + 5> request("&int " + path);
  Err loading;
  fileload(request, loading);
  if (!loading.ok() || memblockinq("nF") == before) {
    if (!loading.ok()) std::cout << loading.used() << '\n';
    error.set("Cannot load numeric table");
    return 0;
  }
  const int j = memblockinq("nF");
  const std::string fil = fil_of(j);
  if (fil != name && fil != path) {
    std::cout << "load table : " << name << '\n'
              << "load path  : " << path << '\n'
              << "internal   : " << fil << '\n';
    error.set("PROGR ERR/ num-tab file-name inconsistent");
    return 0;
  }
  return j;
}

// Reads the z values of every spectrum of file j and checks the spectra.
void read_z(int j, Err& error) {
  std::vector<double> z(kMaxSpectra);
  int nK = 0;
  olfget1zofk(j, 1, nK, z.data(), error);
  z.resize(error.ok() ? nK : 0);
  check_spectra(j, nK, error);
  cache.z = error.ok() ? z : std::vector<double>();
}

Curve read_curve(int j, int K, Err& error) {
  int n = 0;
  olfgetn(j, K, n, error);
  Curve c{std::vector<double>(n > 0 ? n : 0), std::vector<double>(n > 0 ? n : 0)};
  if (n > 0) olfgetxy(j, K, n, c.x.data(), c.y.data(), error);
  return c;
}

// The curve at u: linear between neighbours, the end values outside.
double at(const Curve& c, double u) {
  if (u < c.x.front()) return c.y.front();
  if (u >= c.x.back()) return c.y.back();
  std::size_t lo = 0, hi = c.x.size() - 1;
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    (c.x[mid] <= u ? lo : hi) = mid;
  }
  const double t = (u - c.x[lo]) / (c.x[hi] - c.x[lo]);
  return c.y[lo] + t * (c.y[hi] - c.y[lo]);
}

// The index m (from 1) of the last z not above the requested, within
// 1 .. nZ - 1, searched from the previous m.
int interval_of(double z, int previous) {
  const int nZ = static_cast<int>(cache.z.size());
  int m = previous < 1 || previous > nZ ? 1 : previous;
  while (m > 1 && cache.z[m - 1] > z) --m;
  while (m < nZ && cache.z[m] <= z) ++m;
  if (m > nZ - 1) m = nZ - 1;
  return m < 1 ? 1 : m;
}

// The directory and the name, joined by "/" unless the directory ends in
// one. A leading "./" is left out: it names the working directory, and its
// dot would count as the extension dot, so that ".i96" were not added.
std::string table_path(const std::string& name) {
  Text<kPathChars> dir;
  texemlp("dir-num", dir);
  std::string path = dir.used();
  while (path.rfind("./", 0) == 0) path.erase(0, 2);
  if (!path.empty() && path.back() != '/') path += '/';
  return path + name;
}

}  // namespace

int exttabxz(CTxt table, const double x[], int i1, int i2, double z, double x0,
             double sx, double y0, double sy, double y[], Err& error) {
  if (!error.ok()) return 0;
  const std::string name = table.used();
  const std::string path = table_path(name);
  if (path.size() > static_cast<std::size_t>(kPathChars)) {
    error.set("Cannot load numeric table");
    return 0;
  }
  int j = find_table(name, path);
  const bool fresh = j != cache.file || name != cache.name;
  if (j == 0) {
    j = load_table(name, path, error);
    if (!error.ok()) return 0;
  }
  if (fresh || j != cache.file || cache.z.empty()) {
    cache = TableCache{};
    read_z(j, error);
    if (!error.ok()) return 0;
    if (cache.z.size() < 2) {
      error.set("Numeric table contains spectrum with n<2");
      return 0;
    }
    cache.file = j;
    cache.name = name;
  }
  const int m = interval_of(z, cache.m);
  if (m != cache.m) {
    cache.lower = read_curve(j, m, error);
    cache.upper = read_curve(j, m + 1, error);
    if (!error.ok()) {
      cache = TableCache{};
      return 0;
    }
    cache.m = m;
  }
  const double z0 = cache.z[m - 1], z1 = cache.z[m];
  const double w = z1 == z0 ? 0.0 : (z - z0) / (z1 - z0);
  for (int i = i1; i <= i2; ++i) {
    const double u = (x[i] - x0) * sx;
    const double f0 = at(cache.lower, u), f1 = at(cache.upper, u);
    y[i] = y0 + sy * (f0 + w * (f1 - f0));
  }
  return m;
}

}  // namespace orv
