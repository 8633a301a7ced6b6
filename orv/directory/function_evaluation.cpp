// Function evaluation for operations: values, descriptions and the number
// of arguments of the numbered functions.
#include "directory/function_evaluation.h"

#include "directory/beta_scaling.h"
#include "directory/neutron_kinematics.h"
#include "support/crash.h"
#include "support/numerics/function_library.h"

namespace orv {

namespace {

// The descriptions of 81 to 87.
const char* const kKinematics[] = {
    "q(2th=p1;E0=p2)",  "tof(w=p1;E0=p2)", "w(tof=p1;E0=p2)",
    "Dki(w=p1;E0=p2)",  "2th(q=p1;E0=p2)", "a_mct(lambda=p1)",
    "b_mct(lambda=p1)",
};

// n must be 81 to 87, as the caller ensures; default stands for 87. yq_of_0 and th2_of_q0 take the
// incident energy first, so p1 and p2 are swapped for 81 and 85.
double kinematic_value(int n, double p1, double p2, Err& error) {
  double a = 0, b = 0;
  switch (n) {
    case 81:
      return yq_of_0(p2, p1);
    case 82:
      return tau_of_w(p1, p2);
    case 83:
      return w_of_tau(p1, p2, error);
    case 84:
      return dki_of_w(p1, p2, error);
    case 85:
      return th2_of_q0(p2, p1);
    case 86:
      goetzeexp(p1, a, b);
      return a;
    default:
      goetzeexp(p1, a, b);
      return b;
  }
}

}  // namespace

void orvfuval(int n, double& y, double& dy, double p1, double dp1, double p2,
              double dp2, Err& error) {
  // The range checks come before the error test, so a wrong number stops the program even while an
  // error is pending.
  if (n < 0) absturz("OrvFuVal", "function no. < 0");
  if (n == 80 || n > 87) absturz("OrvFuVal", "function no. > max");
  if (!error.ok()) return;
  if (n <= 79) return fuval(n, y, dy, p1, dp1, p2, dp2);
  y = kinematic_value(n, p1, p2, error);
  // dp1 and dp2 are not propagated through the kinematics.
  dy = 0.0;
}

void orvfutxt(int n, Txt text, CTxt name1, CTxt name2) {
  if (n < 0) absturz("OrvFuTxt", "function no. < 0");
  if (n <= 79) return futxt(n, text, name1, name2);
  if (n < 81 || n > 87) return text.set("&undefined");
  // The returns above leave only 81 to 87, which map to entries 0 to 6 of kKinematics.
  text.set(fuputnames(kKinematics[n - 81], name1, name2));
}

// The count follows the number range, not the description: 86 uses only p1 but gives 2. A negative
// n ends in the crash of orvfutxt.
int orvfunarg(int n) {
  Text<40> text;
  orvfutxt(n, text, "p1", "p2");
  if (text == "&undefined") return 0;
  return n >= 50 ? 2 : 1;
}

}  // namespace orv
