// Parameter register of orv: the named settings that "\p" stores, read by
// key.
#pragma once

#include "support/fixed_text.h"

namespace orv {

// value becomes the text stored under key (the key cut at 16 characters
// and compared with all 16, case-sensitive); blank when nothing is stored
// under it.
void texemlp(CTxt key, Txt value);

}  // namespace orv
