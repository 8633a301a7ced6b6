// Platform layer: what orv asks of the machine (clock, date, bell records,
// CPU accounting, powers that never fail).
//
// The clock routines return fixed values, not the machine's, so every date
// and time text of orv is the same on every run.
#pragma once

#include <array>
#include <iosfwd>

#include "support/text/fixed_text.h"

namespace orv {

// Bell settings, preset before start and never changed.
struct Terminal {
  int bell_mode = 0;     // 0: each ring is one line of NUL and BEL
  int bell_divisor = 1;  // rings = count / divisor; <= 0 silences the bell
};
extern Terminal terminal;

// Implementation tag; "X11 " makes a crash report pause for RETURN and
// makes clearscroll send nothing.
extern Text<4> impltn;

double cpuseconds();                               // always 0
void sysdat(int& day, int& month, int& year);      // always 12, 12, 2000
void systim(Txt hour, Txt minute, Txt second);     // "0 ", "0 ", "12"

// ---- CPU accounting per program unit (units 1 to 100) ----

struct CpuZz {
  std::array<double, 100> cpu{};     // cpu[u - 1]: seconds spent in unit u
  std::array<Text<40>, 100> names;   // names[u - 1]: "?" while unnamed
  CpuZz();
};
extern CpuZz cpuzz;

// The accounting listing runs only while this is 1; it starts at 0.
extern int system;

// State of chaunit between calls; all 0 at start (accounting paused).
struct CpuSwitch {
  double last_time = 0;  // cpuseconds at the last switch
  int next = 0;          // the unit switched to by the last call
  int previous = 0;      // the unit before the current one (for -1)
  int current = 0;       // the unit being charged; 0 pauses
};
extern CpuSwitch cpuswitch;

// Charges the time since the last switch to the current unit and switches
// to unit (-1: back to the previous unit, 0: pause). The first switch to
// a unit names it; a unit outside 1 .. 100, or a new name for a named unit,
// is a program error (crash report).
void chaunit(int unit, CTxt name);

// Stops the accounting and, when unit >= 1, lists the time of every named
// unit, their sum and the total on out (the stream open on unit). Does
// nothing unless system is 1.
void listcps(int unit, std::ostream& out);

// ---- Powers that never fail ----

// x^y: dexp1(y ln x) for x > 0 (0 below e^-40, e^40 above); for x <= 0
// and a whole y > 0, repeated multiplication; 0 otherwise.
double dpow0(double x, double y);
// x^n: 0 for x = 0; else the sign of x^n times dexp1(n ln |x|).
double dpowi(double x, int n);

}  // namespace orv
