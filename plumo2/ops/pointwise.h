// Pointwise operations of plumo2: new x, y or z values from an expression, listings and deletions by a condition.
#pragma once

#include <string>

namespace NOperate {

// "ox", "oy", "oz<iz>" with llabel "x", "y", "z<iz>": replaces those
// values of every scan of the selected files (in place under "=").
void Pointwise(std::string llabel);
// "oz+": a new z coordinate with one computed value per scan.
void NewZ();
// "dp" (subcmd "xyd") and "dy" ("y"): the points where a condition holds.
void Show(std::string subcmd);
// "md" (askdelete true) and "mr": results without the points or curve
// scans where the condition holds, or with only those.
void Select(bool askdelete);

}  // namespace NOperate
