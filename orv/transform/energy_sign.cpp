// "_pm": the energy sign convention of each file ("@sam-erg-gain" 1: a
// positive energy transfer is a gain of the sample, -1 a loss) and its
// detailed-balance flag "?det-bal-sym", settled in place; on request the
// energy axis is inverted and the convention flipped with it.
#include <iostream>

#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "support/questions/yes_no_question.h"
#include "transform/axis_transforms.h"
#include "transform/spectrum_rewrite.h"

namespace orv {

namespace {

// The answers for the previous file of this command, the defaults of the
// next one.
struct Answers {
  int gain = 0;
  int invert = 0;
  int symmetrised = 0;
};

// The first file of a command asks without default, later ones offer the
// previous answer.
int ask(bool first, CTxt first_prompt, CTxt later_prompt, int& previous) {
  previous = first ? qask(first_prompt) : qaskd(later_prompt, previous);
  return previous;
}

void settle_file(int j, bool first, Answers& a, Err& error) {
  int jout = 0, nK = 0, nKout = 0;
  olfheaddup(j, 1, jout, nK, nKout, error);
  Text<24> x_name, x_unit;
  olfcnug(j, "x", x_name, x_unit, error);
  if (!error.ok()) return;
  if (!(x_name == "w" || x_name == "f")) {
    if (!qask(" x-coordinate is " + x_name.used() + " - Continue ?"))
      return error.set(" ");
  }
  int sign = iolfgdef(j, "@sam-erg-gain", 0, error);
  if (!error.ok()) return;
  bool invert = false;
  if (sign != 1 && sign != -1) {
    const int gain = ask(
        first,
        " Sign convention yet undefined:  does E>0 mean sample energy gain ?",
        " Sign convention yet undefined:  does E>0 mean sample energy gain",
        a.gain);
    sign = gain ? 1 : -1;
  } else {
    std::cout << (sign == 1 ? " E>0 means sample energy gain\n"
                            : " E>0 means sample energy loss\n");
    invert = ask(first, " Invert axis ?", " Invert axis", a.invert);
    if (invert) sign = -sign;
  }
  iolfp(j, "@sam-erg-gain", sign, error);
  if (!error.ok()) return;

  Err probe;
  const bool symmetrised = qolfg(j, "?det-bal-sym", probe);
  if (absent_to_default(probe)) {
    const char* prompt = "Declare the spectra as det-bal symmetrized ?";
    iolfp(j, "?det-bal-sym", ask(first, prompt, prompt, a.symmetrised),
          error);
  } else if (probe.ok()) {
    std::cout << (symmetrised ? " data are det-bal symmetrized\n"
                              : " data aren't det-bal symmetrized\n");
  } else {
    error = probe;
  }
  if (!error.ok()) return;
  if (invert)
    rewrite_spectra(
        j, j, nK,
        [](int n, double* x, double*, double*, Err&) {
          for (int i = 0; i < n; ++i) x[i] = -x[i];
        },
        error);
  if (error.ok()) olfclos(j, nK, error);
}

}  // namespace

void segconv(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  Answers answers;
  for (int f = 0; f < count && error.ok(); ++f)
    settle_file(numbers[f], f == 0, answers, error);
}

}  // namespace orv
