#!/usr/bin/env bash
# Prints every pair of texts that overlap on a rendered page of a
# PostScript file (tick numbers, axis names, the file name, the text
# list), and fails when there is one. Ghostscript's text extraction gives
# each text its baseline; the box of a text reaches 0.7 of its size above
# the baseline and 0.2 below it (to the left and right of the baseline
# for a text set upwards). Texts that only touch do not count.
set -u
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -dTextFormat=0 \
  -sOutputFile=- "$1" | awk 'BEGIN { n = 0; bad = 0; page = 0 }
  function lo(a, b) { return a < b ? a : b }
  function hi(a, b) { return a > b ? a : b }
  /<page>/ { ++page; n = 0 }
  /<span bbox=/ {
    split($0, a, "\""); split(a[2], b, " "); s = a[6] + 0; t = ""
    x0 = b[1] + 0; y0 = b[2] + 0; x1 = b[3] + 0; y1 = b[4] + 0
    if (x0 == x1 && y0 != y1) {  # set upwards: the baseline is vertical
      X0[n] = x0 - 0.7 * s; X1[n] = x0 + 0.2 * s
      Y0[n] = lo(y0, y1); Y1[n] = hi(y0, y1)
    } else {                     # y grows downwards
      X0[n] = x0; X1[n] = x1; Y0[n] = y0 - 0.7 * s; Y1[n] = y0 + 0.2 * s
    }
  }
  /<char / { split($0, a, "c=\""); t = t substr(a[2], 1, index(a[2], "\"/>") - 1) }
  /<\/span>/ { T[n++] = t }
  /<\/page>/ {
    for (i = 0; i < n; ++i)
      for (j = i + 1; j < n; ++j)
        if (lo(X1[i], X1[j]) - hi(X0[i], X0[j]) > 0.5 &&
            lo(Y1[i], Y1[j]) - hi(Y0[i], Y0[j]) > 0.5) {
          printf "page %d: \"%s\" overlaps \"%s\"\n", page, T[i], T[j]; bad = 1
        }
  }
  END { exit bad }'
