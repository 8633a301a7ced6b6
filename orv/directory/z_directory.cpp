// Directory listings: "dz", the z coordinates of the selected files.
#include <iostream>

#include "directory/listings.h"
#include "support/text/general_form.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

using Row = Text<80>;

// Column where the field of z coordinate i begins; fields pass the end of
// the 80 columns cut (the seventh shows its first five columns).
int field_column(int i) { return 12 * i - 8; }

// Names and units go into the same 12-column fields that print_values uses, so both must take
// their columns from field_column: z1 sits in columns 4 to 15, z2 in 16 to 27. A failed label read
// returns before anything is printed.
void print_heading(int j, int nZ, Err& error) {
  Row heading;
  for (int i = 1; i <= nZ && error.ok(); ++i) {
    Text<40> name, unit;
    olfcnug(j, zlabel(i), name, unit, error);
    if (!error.ok()) return;
    Text<12> field;
    compose3(field, name, " [" + unit.used(), "]");
    heading.sub(field_column(i), field_column(i) + 11).set(field);
  }
  std::cout << heading.str() << '\n';
}

// olfgetz reports nZ anew for each spectrum, so a row has as many fields as that spectrum has
// values. An error ends the table after the rows already printed.
void print_values(int j, int nK, Err& error) {
  for (int K = 1; K <= nK; ++K) {
    int nZ = 0;
    double z[kMaxZ];
    olfgetz(j, K, nZ, z, error);
    if (!error.ok()) return;
    Row row;
    // The number fits in columns 1 to 3 because the first field begins at column 4.
    row.sub(1, 3).set(cr3(K));
    for (int i = 1; i <= nZ; ++i)
      row.sub(field_column(i), field_column(i) + 11)
          .set("  " + general_form(z[i - 1], 10, 4));
    std::cout << row.str() << '\n';
  }
}

}  // namespace

void meminfoz(int count, const int numbers[], Err& error) {
  // An empty selection gives an error whose text is one blank.
  if (count <= 0) return error.set(" ");
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    const int nK = iolfg(j, "#spectra", error);
    if (!error.ok()) return;
    const int nZ = iolfg(j, "#Z", error);
    if (!error.ok()) return;
    const std::string number = cl3(j).used();
    // A missing z is not an error: the note replaces the table and the next file follows.
    if (nZ == 0) {
      std::cout << (nK == 1
                        ? " only 1 spectrum and no z coordinates in file "
                        : " WARNING/ no z coordinates though several spectra "
                          "in file ")
                << number << '\n';
      continue;
    }
    std::cout << " z coordinates of file " << number << '\n';
    print_heading(j, nZ, error);
    if (!error.ok()) return;
    print_values(j, nK, error);
    if (!error.ok()) return;
  }
  std::cout << '\n';
}

}  // namespace orv
