// Header editing: "ec", names and units of the coordinates.
#include <iostream>
#include <vector>

#include "directory/header_editing.h"
#include "directory/in_place_edit.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/parameters.h"
#include "support/questions/text_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

using Name = Text<40>;

// What one file holds under one label; edits read and store the two as a pair.
struct Coordinate {
  Name name, unit;
};

// The labels of the overview: "x", "y", "z1" .. "z" nZ.
std::vector<Text<4>> overview_labels(int nZ) {
  std::vector<Text<4>> labels = {Text<4>("x"), Text<4>("y")};
  for (int i = 1; i <= nZ; ++i) labels.emplace_back(zlabel(i));
  return labels;
}

void print_run(CTxt label, const Coordinate& c, int first, int last) {
  std::cout << label.sub(1, 2).str() << " is " << c.name.sub(1, 20).str()
            << " in " << c.unit.sub(1, 15).str() << " for files "
            << cr3(first).str() << " .. " << cr3(last).str() << '\n';
}

// One line per run of consecutive files with equal name and unit; a file
// without the label ends the label's overview, unprinted run included.
void print_overview_of(CTxt label, int count, const int numbers[]) {
  Err error;
  Coordinate run;
  // Position in numbers where the current run began; 0 means none yet.
  int first = 0;
  for (int f = 1; f <= count; ++f) {
    Coordinate c;
    olfcnug(numbers[f - 1], label, c.name, c.unit, error);
    if (!error.ok()) return;
    if (first > 0 && (c.name == run.name && c.unit == run.unit)) continue;
    // With equal names and the units s, s, ms in three files, this prints 1 .. 2 and the call
    // after the loop prints 3 .. 3.
    if (first > 0) print_run(label, run, first, f - 1);
    run = c;
    first = f;
  }
  if (first > 0) print_run(label, run, first, count);
}

void print_overview(int count, const int numbers[]) {
  Err error;
  // Taken from the first file alone. If the count cannot be read, x and y are still tried, and the
  // failure stays local.
  const int nZ = iolfg(numbers[0], "#Z", error);
  for (const auto& label : overview_labels(error.ok() ? nZ : 0))
    print_overview_of(label, count, numbers);
}

void store(int j, CTxt label, const Coordinate& c, Err& error) {
  edit_in_place(j, error,
                [&](Err& e) { olfcnup(j, label, c.name, c.unit, e); });
}

// Name and unit asked for one file, the current ones as defaults.
void ask_one(int j, CTxt label, CTxt name_prompt, Coordinate& c,
             Err& error) {
  fragetd(name_prompt, c.name, c.name);
  fragecd(" And its unit", c.unit, c.unit);
  store(j, label, c, error);
}

// The member pointer lets one loop serve names and units. Everything is compared with cs[0], so
// one differing file is enough for false.
bool all_equal(const std::vector<Coordinate>& cs, Name Coordinate::*field) {
  for (const Coordinate& c : cs)
    if (!(c.*field == cs[0].*field)) return false;
  return true;
}

// Renames the coordinate label in the selected files.
void edit_label(CTxt label, int count, const int numbers[],
                std::vector<Coordinate>& cs, Err& error) {
  const std::string prompt = " Coordinate name of " + label.used();
  if (count == 1) return ask_one(numbers[0], label, prompt, cs[0], error);
  // Names and units are judged separately: shared names still become the default when the units
  // differ.
  const bool same_names = all_equal(cs, &Coordinate::name);
  const bool same_units = all_equal(cs, &Coordinate::unit);
  Name answer;
  if (same_names) {
    fragecd(prompt + " (answer '\\ ' to enter indivdually) ", answer,
            cs[0].name);
  } else {
    fragec(prompt + " [enter indivdually]", answer);
  }
  // A blank answer selects the one-by-one path, where each file offers its own name and unit as
  // defaults.
  if (lenu(answer) == 0) {
    for (int f = 0; f < count && error.ok(); ++f)
      ask_one(numbers[f], label, " Coordinate name", cs[f], error);
    return;
  }
  Name unit;
  if (same_units) {
    fragecd(" And its unit", unit, cs[0].unit);
  } else {
    fraget(" And its unit", unit);
  }
  // Stops at the first failure; files stored before it are not restored here.
  for (int f = 0; f < count && error.ok(); ++f)
    store(numbers[f], label, Coordinate{answer, unit}, error);
}

}  // namespace

// The overview is printed once, then labels are edited until a blank label or a failed edit ends
// the loop.
void editcnu(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  print_overview(count, numbers);
  for (;;) {
    std::cout << '\n';
    Text<4> label;
    fragec(" Edit which coordinate (x,y,..)", label);
    if (lenu(label) == 0) return;
    // Read afresh in each round, so the defaults show earlier edits.
    std::vector<Coordinate> cs(count);
    bool complete = true;
    for (int f = 0; f < count && complete; ++f) {
      // A separate error, because a label that cannot be read in one file only leads to a new
      // question and does not end the command.
      Err reading;
      olfcnug(numbers[f], label, cs[f].name, cs[f].unit, reading);
      complete = reading.ok();
    }
    if (!complete) {
      std::cout << " do not use edit_coordinate to add new coordinates\n";
      continue;
    }
    edit_label(label, count, numbers, cs, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
