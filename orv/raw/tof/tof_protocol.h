// Time-of-flight reduction: the protocol "inz.log", its free-format lines,
// and the run record that the readers fill.
//
// The protocol is open only while the reduction command runs (on unit
// 35); every routine of the reduction appends its lines to it. Free-format
// lines join their items by one blank: texts without their trailing
// blanks, numbers in the shortest form that reads back exactly.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "shell/memory/spectra.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"
#include "support/text/fortran_format.h"

namespace orv {

inline constexpr int kProtocolUnit = 35;
inline constexpr int kTofSpectra = 920;  // spectra of one run at most

// Opens "inz.log" afresh (an existing one is overwritten after the
// warning of the file routine) and closes it when the scope ends.
class TofProtocol {
 public:
  explicit TofProtocol(Err& error);
  ~TofProtocol();
  TofProtocol(const TofProtocol&) = delete;
  TofProtocol& operator=(const TofProtocol&) = delete;
};

bool tof_protocol_open();
// Appends the line to the protocol; nothing when none is open.
void tof_protocol(const std::string& line);
// Appends the line to the protocol, or prints it when none is open.
void tof_protocol_or_terminal(const std::string& line);

// One item of a free-format line.
class FreeItem {
 public:
  FreeItem(int v);
  FreeItem(double v);
  FreeItem(const char* text) : text_(CTxt(text).used()) {}
  FreeItem(const std::string& text) : text_(CTxt(text).used()) {}
  FreeItem(CTxt text) : text_(text.used()) {}
  template <int N>
  FreeItem(const Text<N>& text) : text_(text.used()) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};
std::string free_format(std::initializer_list<FreeItem> items);
// A number in the shortest form that reads back exactly.
std::string exact_text(double v);

// What one run (or the sum of a run list) yields; the arrays hold one
// entry per spectrum.
struct TofRun {
  double monitor = 0.0;  // monitor counts
  double T = 0.0;        // sample temperature (K)
  double E0 = 0.0;       // incident energy (meV)
  double lambda = 0.0;   // incident wavelength (A)
  double cw = 0.0;       // channel width (us)
  double period = 0.0;   // frame period (us)
  int nspec = 0;         // spectra in the file
  std::vector<double> angle = std::vector<double>(kTofSpectra);   // 2theta
  std::vector<double> flight = std::vector<double>(kTofSpectra);  // m
  std::vector<double> c1 = std::vector<double>(kTofSpectra);      // efficiency
  std::vector<double> c2 = std::vector<double>(kTofSpectra);      // constants
};

// Room for the x, y and dy of one spectrum, held by a routine between
// calls so that no spectrum of 16384 channels lies on the stack.
struct SpectrumBuffer {
  std::vector<double> x = std::vector<double>(kMaxChannels);
  std::vector<double> y = std::vector<double>(kMaxChannels);
  std::vector<double> dy = std::vector<double>(kMaxChannels);
};

// A format of the readers, parsed at its first use and kept.
const FortranFormat& reader_format(const char* text);

// The constants of a detector without efficiency correction.
inline constexpr double kNoC1 = 1001.0;
inline constexpr double kNoC2 = 1002.0;

}  // namespace orv
