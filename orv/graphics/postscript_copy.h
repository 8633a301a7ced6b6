// PostScript copy: "gs", "gp" and "ga" write the graphic register into a
// plot file headed by the definition file that the setup key names
// ("fil-gra-def.ps", "fil-gra-ful.ps", "fil-gra-app.ps").
// The command table (commands/command_table.cpp) calls it.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// args: the file name, or blank for the next "l<n>". An empty register is
// the error "graphic register is empty", and no file is made.
void grasoftcopy(CTxt args, CTxt key, Err& error);

}  // namespace orv
