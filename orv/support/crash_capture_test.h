// Test support for crash reports: lets a death test see what the report
// prints and gives it the line it waits for.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

namespace orv {

// Gives the crashing child a fresh home, so that the session dump of a
// crash report never reaches a real home directory (nor finds an old dump
// there); the home is removed when the child ends.
inline void crash_in_own_home() {
  static std::string home = testing::TempDir() + "orv_crash_home_XXXXXX";
  if (mkdtemp(home.data()) == nullptr) return;
  setenv("HOME", home.c_str(), 1);
  std::atexit([] { std::filesystem::remove_all(home); });
}

// Runs f (which must end the program) in a home of its own, with standard
// input holding one empty line and standard output sent to standard error,
// where a death test can match it. A test that looks at the dump sets HOME
// in f.
template <class F>
void capture_crash(F f) {
  crash_in_own_home();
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
