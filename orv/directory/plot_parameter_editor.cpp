// Header editing: "eg", the plot parameters of a file.
#include "directory/header_editing.h"
#include "directory/in_place_edit.h"
#include "shell/memory/parameters.h"
#include "support/questions/integer_question.h"
#include "support/questions/range_questions.h"

namespace orv {

namespace {

constexpr int kMinCurvePoints = 2;
constexpr int kMaxCurvePoints = 10000;

// Points and range of the drawn curve of a curve file.
void edit_curve_plot(int j, Err& error) {
  const int points = iolfgdef(j, "plot-#pts", 0, error);
  const double low = rolfggdef(j, "plot-i", " ", 0.0, error);
  const double high = rolfggdef(j, "plot-f", " ", 0.0, error);
  if (!error.ok()) return;
  const int new_points = iaskdmu("Number of points", points, kMinCurvePoints,
                                 kMaxCurvePoints);
  double new_low = 0.0, new_high = 0.0;
  raskrgefull("Plot range", new_low, new_high, low, high);
  edit_in_place(j, error, [&](Err& e) {
    iolfp(j, "plot-#pts", new_points, e);
    if (e.ok()) rolfp(j, "plot-i", " ", new_low, e);
    if (e.ok()) rolfp(j, "plot-f", " ", new_high, e);
  });
}

}  // namespace

void editgpar(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  for (int f = 0; f < count && error.ok(); ++f) {
    const int j = numbers[f];
    const int curve = iolfgdef(j, "?cu", 0, error);
    const int style = iolfgdef(j, "plot-sy#", 0, error);
    if (!error.ok()) return;
    const int answer =
        iaskd("Linestye(>0)  or plotsymbol(<0) or automatic(0)", style);
    edit_in_place(j, error,
                  [&](Err& e) { iolfp(j, "plot-sy#", answer, e); });
    if (error.ok() && curve != 0) edit_curve_plot(j, error);
  }
}

}  // namespace orv
