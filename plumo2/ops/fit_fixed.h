// Fixed fit parameters of plumo2: "cx" chooses which parameters the fit holds in which scans.
#pragma once

namespace NCurveFile {

// "cx": asks "Change fix status" and applies the blank-separated
// instructions <ip>+, <ip>- and <ip>=<j-list> to every selected curve file.
void SetFixed();

}  // namespace NCurveFile
