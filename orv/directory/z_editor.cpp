// z values and real parameters: "ez", the z coordinates edited in place.
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "directory/in_place_edit.h"
#include "directory/listings.h"
#include "directory/spectra_sort.h"
#include "directory/z_and_parameter_editing.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/error_report.h"
#include "support/numerics/scaled_sums.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/questions/text_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

// What editz does after a command: list prints the table again before the next question, ask only
// repeats the question, end leaves the loop.
enum class Next { list, ask, end };

void print_help() {
  std::cout << " the following modifications are accessible:\n"
               "    a  add one more z-coordinate\n"
               "    d  delete one z-coordinate\n"
               "    r  average one z-coordinate and save as r-param\n"
               "    s  sort: leftmost columns varying most rapidly\n"
               "    x  exchange order of z-coordinates\n";
}

// Runs change on every selected file opened for modification; an error
// is reported here and ends the command.
template <class Change>
Next each_file(int count, const int numbers[], Err& error, Change change) {
  // Files are changed one after the other. When one fails, those before it have already been
  // handled and those after it are not opened.
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    edit_in_place(j, error, [&](Err& e) { change(j, e); });
    if (!error.ok()) {
      fehlergong(error, 3);
      return Next::end;
    }
  }
  return Next::list;
}

// Name and unit are asked once and used for all files, the values once per spectrum of each file.
// A blank name goes back to the question before any file is touched.
Next add(int count, const int numbers[], Err& error) {
  Text<40> name, unit;
  fragec("Add a coordinate named", name);
  if (lenu(name) == 0) return Next::ask;
  fragec("And its unit", unit);
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    // Keeps a copy of a labelling error, so that after edit_in_place it can be told from other
    // errors: it ends the command without the report that fehlergong gives for the rest.
    Err naming;
    edit_in_place(j, error, [&](Err& e) {
      const int nZ = iolfg(j, "#Z", e);
      olfcnup(j, zlabel(nZ + 1), name, unit, e);
      if (!e.ok()) {
        naming.set(e);
        return;
      }
      std::cout << " set new z for file " << cl4(j).used() << '\n';
      const int nK = iolfg(j, "#spectra", e);
      // The last answer is handed to the next question of the same file; each file starts again
      // from 0.
      double value = 0;
      for (int K = 1; K <= nK && e.ok(); ++K) {
        value = raskd("Value for spectrum " + cl4(K).used(), value);
        double z[kMaxZ];
        int n = 0;
        olfgetz(j, K, n, z, e);
        // n is the count before the addition, so z[n] is the new last place: with two values
        // present, z[2] receives z3 and three are written back.
        z[n] = value;
        olfputz(j, K, n + 1, z, e);
      }
    });
    if (!naming.ok()) return Next::end;
    if (!error.ok()) {
      fehlergong(error, 3);
      return Next::end;
    }
  }
  return Next::list;
}

// Replaces coordinate iz by one real parameter holding its mean over the spectra, so values 10, 20
// and 30 leave a parameter of 20 under the old name and unit.
Next average(int count, const int numbers[], int iz, Err& error) {
  return each_file(count, numbers, error, [iz](int j, Err& e) {
    std::vector<double> z(kMaxSpectra);
    int nK = 0;
    olfget1zofk(j, iz, nK, z.data(), e);
    if (!e.ok()) return;
    ScaledSum sum;
    for (int K = 0; K < nK; ++K) sum.add(z[K]);
    Text<40> name, unit;
    // The label must be read before the deletion, after which number iz no longer stands for this
    // coordinate. The parameter is stored only if the deletion succeeded.
    olfcnug(j, zlabel(iz), name, unit, e);
    olfdel1z(j, j, iz, e);
    if (e.ok()) rolfp(j, name, unit, sum.mean(nK), e);
  });
}

Next exchange(int count, const int numbers[], Err& error) {
  // The first file decides whether there is anything to exchange and whether a question is needed.
  // Reading numbers[0] relies on editz having refused an empty selection.
  const int nZ = iolfg(numbers[0], "#Z", error);
  if (!error.ok()) return Next::end;
  if (nZ < 2) {
    gong(4);
    std::cout << " nothing to move\n";
    return Next::ask;
  }
  // With two coordinates the partner of z1 can only be z2, so nothing is asked. An answer of 0
  // cancels, and 1 would exchange z1 with itself.
  const int iz = nZ == 2 ? 2 : iaskmu(" move which z-coordinate", 0, 19);
  if (iz == 0) return Next::ask;
  if (iz == 1) {
    gong(1);
    return Next::ask;
  }
  return each_file(count, numbers, error, [iz](int j, Err& e) {
    const int nK = iolfg(j, "#spectra", e);
    for (int K = 1; K <= nK && e.ok(); ++K) {
      double z[kMaxZ];
      int n = 0;
      olfgetz(j, K, n, z, e);
      // The number was chosen without looking at the other files, so each spectrum is checked
      // before z[iz - 1] is used.
      if (e.ok() && iz > n)
        return e.set("cannot move z" + cl2(iz).used() + " of file " +
                     cl3(j).used());
      // For iz = 3 the values (1, 2, 3) become (3, 2, 1); those in between stay in place.
      std::swap(z[0], z[iz - 1]);
      olfputz(j, K, n, z, e);
    }
    // Both labels are read before either is written, otherwise the old name of z1 would be lost.
    Text<40> n1, u1, n2, u2;
    olfcnug(j, "z1", n1, u1, e);
    olfcnug(j, zlabel(iz), n2, u2, e);
    olfcnup(j, "z1", n2, u2, e);
    olfcnup(j, zlabel(iz), n1, u1, e);
  });
}

// Carries out one answer and returns the next step of the loop in editz. A blank answer ends the
// command, an unknown one only repeats the question.
Next modify(CTxt answer, int count, const int numbers[], Err& error) {
  if (answer == "h" || answer == "?") {
    print_help();
    return Next::ask;
  }
  if (lenu(answer) == 0) return Next::end;
  if (answer == "a") return add(count, numbers, error);
  if (answer == "d" || answer == "r") {
    const int iz = iaskmu(answer == "d" ? " delete which z-coordinate"
                                        : " average which z-coordinate",
                          0, 19);
    if (iz == 0) return Next::ask;
    if (answer == "r") return average(count, numbers, iz, error);
    return each_file(count, numbers, error,
                     [iz](int j, Err& e) { olfdel1z(j, j, iz, e); });
  }
  if (answer == "s") {
    // The sort takes the whole selection in one call and does not go through each_file.
    orgspectrasort(count, numbers, 1, error);
    return error.ok() ? Next::list : Next::end;
  }
  if (answer == "x") return exchange(count, numbers, error);
  gong(4);
  std::cout << " unknown option - type h for help\n";
  return Next::ask;
}

}  // namespace

void editz(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  // Starting with list shows the table before the first question.
  Next next = Next::list;
  while (next != Next::end) {
    if (next == Next::list) meminfoz(count, numbers, error);
    if (!error.ok()) return;
    Text<8> answer;
    fragec(" Modify (a,d,r,s,x)", answer);
    next = modify(answer, count, numbers, error);
  }
}

}  // namespace orv
