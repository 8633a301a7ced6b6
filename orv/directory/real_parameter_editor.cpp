// z values and real parameters: "er", the real parameters of the selected
// files listed side by side and edited in place.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "directory/in_place_edit.h"
#include "directory/z_and_parameter_editing.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/error_report.h"
#include "support/questions/real_question.h"
#include "support/questions/text_question.h"
#include "support/text/general_form.h"
#include "support/text/integer_fields.h"
#include "support/text/list_syntax.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

constexpr int kMaxEntries = 20;
constexpr const char* kTooMany = "too many r-parameter for being listed here";
constexpr const char* kDiffering = "&diff";  // the listing's marker only

struct Entry {
  Text<40> label, unit;
  bool common = false;  // every file holds the same value
};

struct Files {
  int count;
  const int* numbers;
};

// The distinct real parameters among the first 20 positions of each file.
std::vector<Entry> build_table(const Files& files, Err& error) {
  std::vector<Entry> table;
  for (int f = 0; f < files.count; ++f) {
    for (int p = 1; p <= kMaxEntries; ++p) {
      Text<kLabelChars> label("&pbn " + cv3(p).str());
      Text<24> unit;
      rolfg(files.numbers[f], label, unit, error);
      if (!error.ok()) return table;
      if (label == "&eop") break;
      if (label == "&empty") continue;
      auto it = std::find_if(table.begin(), table.end(),
                             [&](const Entry& e) { return e.label == label; });
      if (it != table.end()) {
        if (!(it->unit == unit)) it->unit.set(kDiffering);
        continue;
      }
      if (table.size() == kMaxEntries) {
        error.set(kTooMany);
        return table;
      }
      table.push_back({Text<40>(label), Text<40>(unit)});
    }
  }
  return table;
}

std::string value_form(double v) { return general_form(v, 16, 8); }

// The value column of an entry; notes whether all files agree.
std::string value_text(const Files& files, Entry& e) {
  std::vector<double> v;
  for (int f = 0; f < files.count; ++f) {
    Err probe;
    v.push_back(rolfgg(files.numbers[f], e.label, e.unit, probe));
    if (!probe.ok()) return "for some files undefined";
  }
  const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  e.common = *lo == *hi;
  if (e.common) return value_form(*lo);
  return "varies from " + value_form(*lo) + " to " + value_form(*hi);
}

void list_table(const Files& files, std::vector<Entry>& table) {
  for (size_t i = 0; i < table.size(); ++i) {
    Entry& e = table[i];
    // The value column is written whole: a range of two 16-column values
    // is longer than the 40 columns of a single one.
    std::string line = cr3(static_cast<int>(i + 1)).str() + "   " +
                       e.label.sub(1, 16).str() + "  " +
                       e.unit.sub(1, 12).str() + "  " + value_text(files, e);
    line.erase(line.find_last_not_of(' ') + 1);
    std::cout << line << '\n';
  }
}

// The unit of the parameter in file j: its own when it holds it, else the
// entry's (blank for the marker of differing units).
Text<24> unit_in(int j, const Entry& e) {
  Text<24> unit;
  Err probe;
  rolfg(j, e.label, unit, probe);
  if (probe.ok()) return unit;
  return e.unit == kDiffering ? Text<24>() : Text<24>(e.unit);
}

void print_present_values(const Files& files, const Entry& e) {
  if (e.common) return;
  for (int f = 0; f < files.count; ++f) {
    const int j = files.numbers[f];
    Text<24> unit;
    Err probe;
    const double v = rolfg(j, e.label, unit, probe);
    std::cout << "    present value for file " << cr2(j).str() << ": ";
    if (probe.ok())
      std::cout << value_form(v) << " " << unit.sub(1, 20).str() << '\n';
    else
      std::cout << " ** undefined\n";
  }
  std::cout << '\n';
}

void put_all(const Files& files, const Entry& e, double v, Err& error) {
  for (int f = 0; f < files.count && error.ok(); ++f) {
    const int j = files.numbers[f];
    const Text<24> unit = unit_in(j, e);
    edit_in_place(j, error, [&](Err& x) { rolfp(j, e.label, unit, v, x); });
  }
}

void per_file(const Files& files, const Entry& e, Err& error) {
  for (int f = 0; f < files.count && error.ok(); ++f) {
    const int j = files.numbers[f];
    Text<24> unit;
    const double present = rolfg(j, e.label, unit, error);
    if (!error.ok()) return;
    const double v = raskd("   Value for file " + cl4(j).used(), present);
    edit_in_place(j, error, [&](Err& x) { rolfp(j, e.label, unit, v, x); });
  }
}

void relabel(const Files& files, Entry& e, Err& error) {
  Text<40> label(e.label), unit(e.unit);
  fragecd("   Coordinate", label, label);
  fragecd("   And its unit", unit, unit);
  for (int f = 0; f < files.count && error.ok(); ++f) {
    const int j = files.numbers[f];
    Text<24> own;
    Err probe;
    const double v = rolfg(j, e.label, own, probe);
    if (!probe.ok()) continue;
    const Text<24> stored = unit == kDiffering ? own : Text<24>(unit);
    edit_in_place(j, error, [&](Err& x) {
      if (!(label == e.label)) rolfdel(j, e.label, x);
      rolfp(j, label, stored, v, x);
    });
  }
  e.label = label;
  e.unit = unit;
}

void promote(const Files& files, const Entry& e, Err& error) {
  std::cout << " bricolage pour mfj\n";
  for (int f = 0; f < files.count && error.ok(); ++f) {
    const int j = files.numbers[f];
    Text<24> unit;
    const double v = rolfg(j, e.label, unit, error);
    if (!error.ok()) return;
    edit_in_place(j, error, [&](Err& x) {
      const int nZ = iolfg(j, "#Z", x);
      olfcnup(j, zlabel(nZ + 1), e.label, unit, x);
      if (!x.ok()) return;
      const int nK = iolfg(j, "#spectra", x);
      Err storing;
      for (int K = 1; K <= nK && storing.ok(); ++K) {
        double z[kMaxZ];
        int n = 0;
        olfgetz(j, K, n, z, storing);
        z[n] = v;
        olfputz(j, K, n + 1, z, storing);
      }
      if (!storing.ok()) fehlergong(storing, 3);
      rolfdel(j, e.label, x);
    });
  }
}

void delete_all(const Files& files, const Entry& e, Err& error) {
  for (int f = 0; f < files.count && error.ok(); ++f) {
    const int j = files.numbers[f];
    Err probe;
    Text<24> unit;
    rolfg(j, e.label, unit, probe);
    if (!probe.ok()) continue;
    edit_in_place(j, error, [&](Err& x) { rolfdel(j, e.label, x); });
  }
}

void print_entry_help() {
  std::cout << "    <real value>  global parameter value\n"
               "    f             different value for each file\n"
               "    n             coordinate name and unit\n"
               "    u             unit conversion\n"
               "    d             delete\n"
               "    z             promote r to z\n"
               "    <RETURN>      no modification\n";
}

void modify_entry(const Files& files, Entry& e, Err& error) {
  for (;;) {
    std::cout << "  parameter: " << e.label.used() << '\n';
    print_present_values(files, e);
    Text<40> answer;
    fragec("  Modification (val,f,n,u,z,d) [none]", answer);
    double v = 0;
    Text<40> shape(answer);
    fi1r(shape, v);
    kontrakt(shape);
    if (shape == "#") return put_all(files, e, v, error);
    if (answer == "f") return per_file(files, e, error);
    if (answer == "n") return relabel(files, e, error);
    if (answer == "u") {
      std::cout << "   unfertig \n";
      return;
    }
    if (answer == "z") return promote(files, e, error);
    if (answer == "d") return delete_all(files, e, error);
    if (lenu(answer) == 0) return;
    if (answer == "?")
      print_entry_help();
    else
      gong(3);
  }
}

// Adds a parameter of value 0 to every file; its entry number, or 0.
int add_parameter(const Files& files, std::vector<Entry>& table, Err& error) {
  std::cout << "  Add parameter:\n";
  Text<40> label, unit;
  fragec("  Coordinate", label);
  fragec("  And its unit", unit);
  if (table.size() >= kMaxEntries) {
    error.set(kTooMany);
    return 0;
  }
  for (int f = 0; f < files.count && error.ok(); ++f) {
    const int j = files.numbers[f];
    edit_in_place(j, error, [&](Err& x) { rolfp(j, label, unit, 0.0, x); });
  }
  table.push_back({label, unit, true});
  return static_cast<int>(table.size());
}

// One pass; false when the command ends.
bool pass(const Files& files, Err& error) {
  std::vector<Entry> table = build_table(files, error);
  if (!error.ok()) return false;
  list_table(files, table);
  std::cout << '\n';
  Text<80> answer;
  fragecd(" Modify parameters (<list>,a,-)", answer, "-");
  std::cout << '\n';
  if (answer == "-") return false;
  if (lenu(answer) == 0) return true;
  if (answer == "?") {
    std::cout << "    <list>  modify existing parameters\n"
                 "    a       add new parameter\n"
                 "    -       quit\n";
    return true;
  }
  std::vector<int> entries(kMaxEntries);
  int n = 0;
  if (answer == "a") {
    entries[0] = add_parameter(files, table, error);
    n = error.ok() ? 1 : 0;
  } else {
    Err decoding;
    decjlist(answer, kMaxEntries, n, entries.data(), 1,
             static_cast<int>(table.size()), decoding);
    if (!decoding.ok()) {
      fehlergong(decoding, 1);
      return true;
    }
  }
  for (int i = 0; i < n && error.ok(); ++i)
    modify_entry(files, table[entries[i] - 1], error);
  if (!error.ok()) return false;
  std::cout << '\n';
  return true;
}

}  // namespace

void editrpar(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  const Files files{count, numbers};
  while (pass(files, error)) {
  }
}

}  // namespace orv
