// Calculator of plumo2: the command "." that prints values of expressions.
#pragma once

namespace NCalc {

// With an expression behind ".", prints its value once per selected file;
// otherwise asks "calc> " until "q".
void Calculator();

}  // namespace NCalc
