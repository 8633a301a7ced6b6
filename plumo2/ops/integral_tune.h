// Settings of numerical curve integration: the "cn" commands and the retired "cv" tuning commands.
#pragma once

#include <string>

namespace NCurveFile {

// Integration mode of every curve integral (the modes of mystd::Integrate);
// 4 at start. The tolerances numint_epsabs and numint_epsrel and the
// convolution mode numint_cvmode are declared with the curve files.
extern int numint_mode;

// "cn" + which: "?" lists the settings; "a", "r" ask the absolute and
// relative tolerance; "m", "v" list the modes and ask the integration and
// the convolution mode. Answers are stored without a range test; any other
// which does nothing.
void SetIntTuningPars(std::string which);
// "cv" + which: always the error "convolution tuning parameters not operational".
void SetConvTuningPars(std::string which);

}  // namespace NCurveFile
