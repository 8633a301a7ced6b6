// File names of orv: the extension scan and the home directory.
#include "support/files/file_names.h"

#include <cstdlib>

namespace orv {

namespace {

// True when name(1..used) holds an extension dot.
bool has_extension_dot(CTxt name, int used) {
  for (int p = 1; p <= used; ++p) {
    char c = name(p);
    if (c == '[') {
      int close = jpos1(name.sub(p + 1, used), "]");
      if (close <= used - p) p += close;  // continue behind the "]"
    } else if (c == '.') {
      if (p > 1 && name(p - 1) == '\\') continue;
      if (p < used && name(p + 1) == '.') {
        ++p;
        continue;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

void filenamemake(Txt full, CTxt name, CTxt ext) {
  int used = lenu(name);
  if (used > 0 && name(used) == '\\') {
    full.set(name.sub(1, used - 1));
  } else if (ext == kNoExtension || has_extension_dot(name, used)) {
    full.set(name);
  } else {
    full.set(name.sub(1, used).str() + "." + ext.str());
  }
}

std::string system_file_name(CTxt full) {
  std::string name = full.used();
  const char* home = std::getenv("HOME");
  if (name.starts_with("~/") && home != nullptr && *home != '\0') {
    return home + name.substr(1);
  }
  return name;
}

}  // namespace orv
