// File names of orv: default extensions and the name handed to the system.
#pragma once

#include <string>

#include "support/text/fixed_text.h"

namespace orv {

// The default extension that adds none: the name is used as given.
inline constexpr const char* kNoExtension = "&noext";

// full becomes name with ".ext" added when name has no extension:
//   run -> run.i96        run.dat, ./run -> unchanged    ../run -> ../run.i96
//   [a.b]run -> [a.b]run.i96    run\ -> run (a trailing backslash asks for
//   no extension)
// A dot counts as the extension dot unless a backslash stands before it,
// it begins "..", or it lies within brackets "[...]". ext "&noext" keeps
// the name unchanged.
void filenamemake(Txt full, CTxt name, CTxt ext);

// The name a file is opened by: the used part of full, with a leading
// "~/" standing for the home directory ($HOME; kept as typed when HOME is
// not set).
std::string system_file_name(CTxt full);

}  // namespace orv
