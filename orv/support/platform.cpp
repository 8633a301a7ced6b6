// Platform layer: fixed clock, the preset platform records, the CPU
// accounting per program unit and the safe powers.
#include "support/platform.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "support/crash.h"
#include "support/text/integer_fields.h"
#include "support/numerics/safe_math.h"

namespace orv {

Terminal terminal;
Text<4> impltn("X11 ");

double cpuseconds() { return 0.0; }

void sysdat(int& day, int& month, int& year) {
  day = 12;
  month = 12;
  year = 2000;
}

void systim(Txt hour, Txt minute, Txt second) {
  hour.set("0 ");
  minute.set("0 ");
  second.set("12");
}

// ---- CPU accounting ----

CpuZz::CpuZz() {
  for (auto& name : names) name.set("?");
}

CpuZz cpuzz;
int system = 0;
CpuSwitch cpuswitch;

namespace {

bool unnamed(CTxt name) { return name == "?"; }

// Names the unit at its first use; a named unit keeps its name.
void check_name(int unit, int given, CTxt name) {
  Text<40>& stored = cpuzz.names[unit - 1];
  if (unnamed(stored)) {
    stored.set(name);
    return;
  }
  if (given > 0 && !(name.sub(1, 40) == stored)) {
    std::cout << " old name : " << stored.used() << "\n";
    std::cout << " new name : " << name.sub(1, 40).used() << "\n";
    absturz("ChaUnit", "Name geaendert: ");
  }
}

// Fixed-point field of w columns with d decimals, all stars when the
// value does not fit (as a Fortran F edit descriptor writes it).
std::string f_field(double v, int w, int d) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%*.*f", w, d, v);
  std::string s(buf);
  return static_cast<int>(s.size()) > w ? std::string(w, '*') : s;
}

}  // namespace

void chaunit(int unit, CTxt name) {
  CpuSwitch& s = cpuswitch;
  if (s.current != 0) cpuzz.cpu[s.current - 1] += cpuseconds() - s.last_time;
  s.next = unit == -1 ? s.previous : unit;
  s.previous = s.current;
  s.current = s.next;
  if (s.next == 0) return;
  if (s.next < 1 || s.next > 100) {
    std::cout << " iuralt ialt ineu ineuIn : " << s.previous << " "
              << s.current << " " << s.next << " " << unit << "\n";
    absturz("ChaUnit", "new unit number out of range");
  }
  check_name(s.next, unit, name);
  s.last_time = cpuseconds();
}

void listcps(int unit, std::ostream& out) {
  if (system != 1) return;
  chaunit(0, " ");
  double total = cpuseconds();
  if (unit < 1) return;
  out << "\n CPU-Zeit-Verbrauch : \n\n";
  double sum = 0;
  for (int u = 1; u <= 100; ++u) {
    const Text<40>& name = cpuzz.names[u - 1];
    if (unnamed(name)) continue;
    double cpu = cpuzz.cpu[u - 1];
    out << " Im Programmteil " << cr2(u).str() << " = "
        << name.sub(1, 17).str() << " : " << f_field(cpu, 8, 2) << "\n";
    sum += cpu;
  }
  const std::string pad(17, ' ');
  out << "\n Summe                " << pad << " : " << f_field(sum, 8, 2)
      << "\n Total                " << pad << " : " << f_field(total, 8, 2)
      << "\n\n";
}

// ---- Powers ----

double dpow0(double x, double y) {
  if (x > 0.0) return dexp1(y * std::log(x));
  if (y > 0.0 && y <= double(INT_MAX) && y == std::trunc(y)) {
    int n = static_cast<int>(y);
    double p = 1.0;
    for (int k = 0; k < n; ++k) p *= x;
    return p;
  }
  return 0.0;
}

double dpowi(double x, int n) {
  if (x == 0.0) return 0.0;
  double sign = (x < 0.0 && n % 2 != 0) ? -1.0 : 1.0;
  return sign * dexp1(n * std::log(std::fabs(x)));
}

}  // namespace orv
