// Fuzz target of plumo2's expression language, against a small on-line
// memory: a data file of two scans (x 0..7, one z value) and a curve file
// of two parameter sets. The first input byte chooses what the rest is:
//   even: lines typed at the calculator (".", asked until "q" or the end
//         of the input), each parsed and evaluated for the selected files;
//   odd:  a curve formula, given to a new curve file and evaluated over
//         the x values of the data file's first scan.
// A CError is the language refusing the text; anything else thrown is a
// finding.
#include <gsl/gsl_errno.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/line_input.h"
#include "expr/calc.h"
#include "expr/func.h"
#include "expr/grammar.h"
#include "expr/tree.h"
#include "ops/curve_file.h"
#include "plumo2_memory.h"
#include "startup.h"

namespace {

const std::vector<double> kX = {0, 1, 2, 3, 4, 5, 6, 7};

void add_data_file() {
  COld d;
  d.name = "d";
  d.xco = CCoord("E", "meV");
  d.yco = CCoord("S", "b");
  d.ZCo.push_back(CCoord("T", "K"));
  for (unsigned j = 0; j < 2; ++j) {
    CScan s;
    for (double x : kX) s.push_xyd(x, 10 * x + j, 0.5);
    s.z.push_back(10.0 + j);
    d.VS.push_back(s);
  }
  NOlm::OloAdd(&d);
}

void add_curve_file() {
  COlc c;
  c.name = "c";
  NCurveFile::setFunction(&c, "p0+p1*t");
  for (unsigned j = 0; j < 2; ++j) {
    CCurve cu;
    cu.P = {1.0 + j, 0.5};
    cu.z = {10.0 + j};
    c.VC.push_back(cu);
  }
  c.ZCo.push_back(CCoord("T", "K"));
  NOlm::OloAdd(&c);
}

void run_calculator(const uint8_t* data, size_t size) {
  std::string typed = ".\n" + std::string(reinterpret_cast<const char*>(data), size);
  std::FILE* in = fmemopen(typed.data(), typed.size(), "r");
  if (in == nullptr) return;
  NRead::clear();
  NRead::SetInput(in);
  try {
    NRead::readwd("");
    NCalc::Calculator();
  } catch (const NRead::EndOfInput&) {
  } catch (const CError&) {
  }
  NRead::SetInput(stdin);
  NRead::clear();
  std::fclose(in);
}

void run_curve(const uint8_t* data, size_t size) {
  const std::string formula(reinterpret_cast<const char*>(data), size);
  COlc c;
  c.name = "fuzz";
  try {
    NCurveFile::setFunction(&c, formula);
  } catch (const CError&) {
    return;
  }
  CCurve cu;
  cu.P.assign(c.nPar(), 1.5);
  cu.z = {10.0};
  c.VC.push_back(cu);
  c.ZCo.push_back(CCoord("T", "K"));
  NOlm::OloAdd(&c);
  const unsigned k = static_cast<unsigned>(NOlm::MOM.size() - 1);
  std::vector<double> values;
  try {
    NOlm::MOM[k].C()->T->tree_curve_val_vec(&values, kX, k, 0);
  } catch (const CError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gsl_set_error_handler(&my_gsl_error_handler);
  NFunctions::Register();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzzing::empty_online_memory();
  add_data_file();
  add_curve_file();
  NOlm::FSel = CList("0-1", 0, 1);
  allow_slow_conv = true;
  if (data[0] % 2 == 0) {
    run_calculator(data + 1, size - 1);
  } else {
    run_curve(data + 1, size - 1);
  }
  fuzzing::empty_online_memory();
  return 0;
}
