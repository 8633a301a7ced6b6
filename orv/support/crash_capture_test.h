// Test support for crash reports: lets a death test see what the report
// prints and gives it the line it waits for.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace orv {

// Runs f (which must end the program) with standard input holding one
// empty line and standard output sent to standard error, where a death
// test can match it.
template <class F>
void capture_crash(F f) {
  static std::istringstream line("\n");
  std::cin.rdbuf(line.rdbuf());
  std::cout.rdbuf(std::cerr.rdbuf());
  f();
}

// Everything a crash report without dump prints.
inline std::string absturz1_report(const std::string& routine,
                                   const std::string& message) {
  return " \x1d\x1b\\3\x18 \x1b[0;25r\x1b[25;1H\nCRASH in : " + routine +
         "\nMESSAGE  : " + message + "\n Hit RETURN to stop\n";
}

// Everything a crash report with dump prints.
inline std::string absturz_report(const std::string& routine,
                                  const std::string& message) {
  return "CRASH in : " + routine + "\nMESSAGE  : " + message +
         "\nDUMP  -->  ~/Dump.ml\n Hit RETURN to stop\n";
}

}  // namespace orv
