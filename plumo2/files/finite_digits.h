// Significant digits for numbers in plumo2's text files, so that a finite value reads back finite.
#pragma once

// precision, unless v is finite and its text with precision significant
// digits ("%.*g") reads back as infinity (a value near the largest double
// rounded up past it): then 17, with which every double reads back exactly.
int finite_digits(double v, int precision);
