#!/usr/bin/env bash
# The side-by-side benchmark: builds plumo2 and bench/plumo2_side_by_side
# optimised into build-bench/; runs them and scipy's fits on the same data
# in this one run, and prints each ratio with the load average before and
# after. scipy and muparser come from "bash scripts/setup.sh --bench".
# A side that cannot run (scipy or muparser missing, a program that fails,
# a figure that is not there) ends the script with status 1 before any
# ratio is printed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
if ! /usr/bin/python3 -c 'import scipy' 2> /dev/null; then
  echo "side_by_side.sh: scipy is not installed (bash scripts/setup.sh --bench)" >&2
  exit 1
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON > /dev/null
cmake --build "$build" --target plumo2 plumo2_side_by_side bench_gnuplot_stand_in \
  -j "$(nproc)" > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
figures=$work/figures
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/plumo2_side_by_side" "$work" "$build/plumo2/plumo2" \
  "$build/bench/stand-in" > "$figures.log"
grep -v '^figure ' "$figures.log" || true
grep '^figure ' "$figures.log" > "$figures"
/usr/bin/python3 "$root/bench/scipy_fit.py" "$work/fit.a01" "$work/fitconv.a01" \
  "$work/res.a01" >> "$figures"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
awk '
  { f[$2] = $3 }
  function need(name) {
    if (!(name in f)) { print "side_by_side.sh: no figure " name > "/dev/stderr"; missing = 1 }
  }
  function ratio(text, a, b) { printf "%-58s %8.2f\n", text, f[a] / f[b] }
  END {
    split("fit_plain_plumo2_scans_per_s fit_plain_scipy_scans_per_s " \
          "fit_conv_plumo2_scans_per_s fit_conv_scipy_scans_per_s " \
          "fit_plain_plumo2_scans_per_cpu_s fit_plain_scipy_scans_per_cpu_s " \
          "fit_conv_plumo2_scans_per_cpu_s fit_conv_scipy_scans_per_cpu_s " \
          "expr_plumo2_s expr_muparser_s expr_plain_s " \
          "load_i96_plumo2_s load_i96_plain_s load_a01_plumo2_s load_a01_plain_s " \
          "load_i96_peak_bytes load_i96_stored_bytes load_a01_peak_bytes load_a01_stored_bytes " \
          "load_y08_peak_bytes load_y08_stored_bytes start_quit_s", names, " ")
    for (n in names)
      need(names[n])
    if (missing)
      exit 1
    print ""
    print "ratios (plumo2 against the other, side by side in this run; one thread"
    print "timed in processor seconds, the fits on the clock and per processor second)"
    ratio("cf plain: scans/s, plumo2 / scipy least_squares lm", "fit_plain_plumo2_scans_per_s", "fit_plain_scipy_scans_per_s")
    ratio("cf convolved: scans/s, plumo2 / scipy least_squares lm", "fit_conv_plumo2_scans_per_s", "fit_conv_scipy_scans_per_s")
    ratio("cf plain: scans per processor second, plumo2 / scipy", "fit_plain_plumo2_scans_per_cpu_s", "fit_plain_scipy_scans_per_cpu_s")
    ratio("cf convolved: scans per processor second, plumo2 / scipy", "fit_conv_plumo2_scans_per_cpu_s", "fit_conv_scipy_scans_per_cpu_s")
    ratio("expression over 10^6 points: time, plumo2 / muparser", "expr_plumo2_s", "expr_muparser_s")
    ratio("expression over 10^6 points: time, plumo2 / plain loop", "expr_plumo2_s", "expr_plain_s")
    ratio("ASCII-96 load: time, plumo2 / fgets+strtod", "load_i96_plumo2_s", "load_i96_plain_s")
    ratio("ASCII-01 load: time, plumo2 / fgets+strtod", "load_a01_plumo2_s", "load_a01_plain_s")
    ratio("ASCII-96 load: peak memory / arrays stored", "load_i96_peak_bytes", "load_i96_stored_bytes")
    ratio("ASCII-01 load: peak memory / arrays stored", "load_a01_peak_bytes", "load_a01_stored_bytes")
    ratio("y08 load: peak memory / arrays stored", "load_y08_peak_bytes", "load_y08_stored_bytes")
    printf "%-58s %8.1f ms\n", "start and quit with four windows (stand-in gnuplot)", f["start_quit_s"] * 1000
  }' "$figures"
