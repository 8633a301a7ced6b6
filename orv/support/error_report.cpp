// Error reporting of orv: fehlergong and the entry check.
#include "support/error_report.h"

#include <iostream>

#include "support/crash.h"
#include "support/ml/line_reader.h"
#include "support/ml/ml_commands.h"

namespace orv {

void fehlergong(Txt error, int n) {
  if (lenu(error) == 0) {
    std::cout << '\n';
  } else {
    gong(n);
    std::cout << error.used() << '\n';
    // The message stands behind "\reset" as a comment; the reply is not used.
    Line reset("\\reset % Fehler: " + error.used());
    Line reply;
    exeml(reset, reply);
  }
  error.set("&ff");
}

bool qerrentry(CTxt routine, Txt error) {
  if (error == "&ff") return false;
  std::cout << " old error = " << error.used() << '\n';
  gong(1);
  error.set("Error on entry in module " + routine.used());
  return true;
}

}  // namespace orv
