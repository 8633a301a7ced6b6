// Writes the four numeric KWW tables into the directory of its argument;
// the build runs it for share/.
#include <iostream>

#include "fit/models/kww_tables.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: orv_kww_tables <directory>\n";
    return 2;
  }
  orv::Err error;
  orv::write_kww_tables(argv[1], error);
  if (!error.ok()) {
    std::cerr << error.used() << '\n';
    return 1;
  }
  return 0;
}
