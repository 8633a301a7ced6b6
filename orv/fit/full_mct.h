// Full mode-coupling solver: the density correlators of a hard-sphere-like
// liquid on a grid of wave numbers, with kernels from the static structure
// factor S(q). The command table (commands/command_table.cpp) binds "_fmm" to
// fullmct; its help text (commands/help_texts.cpp) names it.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// Wave numbers of one solution; the vertex arrays hold kMctWaveNumbers^3
// entries.
constexpr int kMctWaveNumbers = 100;
// Entries of the time table per wave number.
constexpr int kMctTableEntries = 8000;

// out[i] = sum_j sum_k a[j] V(i, j, k) b[k] for i, j, k = 0 .. n-1, V
// stored as V[(i n + j) n + k].
void vertex(int n, const double* V, const double* a, const double* b,
            double* out);

// "_fmm": for each selected file of S(q) spectra (x "q" in "A-1", y
// "S(q)", the state in z values or real parameters "eta", "diam" or
// "q0", "<v^2>", "Omega2_rel", "Friction" and for the tagged correlators
// "Omega2_rel_self", "Friction_self") a new file of the correlators in
// time, chi', chi'', the dynamic structure factor, or the
// non-ergodicity parameter f(q). The answers of the dialogs are the
// defaults of the next call.
void fullmct(int count, const int numbers[], Err& error);

}  // namespace orv
