#!/usr/bin/env python3
"""orv's "cf" beside scipy's least_squares(method='lm') on the spectra of
bench/orv_fit_bench.cpp: 1000 spectra of 1000 points, the model
p1 / (p5 + p6 x + x^2) with p1, p5, p6 free, plain and convolved with a
101-point resolution centred on 0 (for scipy by numpy's discrete
convolution on the extended grid, the sum orv forms). Per run and case
orv fits on one core (one thread) and on all cores (a thread per core),
scipy on one core, one after the other; the rates are spectra per second
on the clock. After the runs: each ratio's minimum, median and maximum and
the load average. A side that fails ends the script with status 1 before
any figure is printed.

    python3 bench/orv_fit_vs_scipy.py build-bench/bench/orv_fit_bench [runs]

Needs python3-scipy (scripts/setup.sh --bench).
"""
import os

os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")
os.environ.setdefault("OMP_NUM_THREADS", "1")

import subprocess
import sys
import time

import numpy as np
from scipy.optimize import least_squares

SPECTRA, POINTS, RESOLUTION, STEP = 1000, 1000, 101, 0.01


def grid(n):
    return (np.arange(n) - 0.5 * (n - 1)) * STEP


def truth(j):
    return 1 + 0.001 * j, 0.2 + 0.0002 * j, 0.3 * np.sin(0.01 * j)


def lorentzian(a, s, c, x):
    return a * s / np.pi / ((x - c) ** 2 + s * s)


X, U = grid(POINTS), grid(RESOLUTION)
R = np.exp(-U * U / (2 * 0.05 * 0.05)) * (1 + U)
R /= R.sum()
# The extended grid: x(i) - u(m) = XE(i + RESOLUTION - 1 - m).
XE = X[0] - U[-1] + np.arange(POINTS + RESOLUTION - 1) * STEP


def model(p, x):
    return p[0] / (p[1] + p[2] * x + x * x)


def spectra(convolved):
    out = []
    noise_i = np.arange(POINTS)
    for j in range(SPECTRA):
        a, s, c = truth(j)
        if convolved:
            y = np.convolve(lorentzian(a, s, c, XE), R, mode="valid")
        else:
            y = lorentzian(a, s, c, X)
        out.append(y + 1e-3 * np.sin(7.3 * noise_i + j))
    return out


def scipy_rate(convolved):
    data = spectra(convolved)
    a, s, c = 0.7, 0.3, 0.05
    start = np.array([a * s / np.pi, c * c + s * s, -2 * c])
    if convolved:
        def residuals(p, y):
            return np.convolve(model(p, XE), R, mode="valid") - y
    else:
        def residuals(p, y):
            return model(p, X) - y
    t0, c0 = time.perf_counter(), time.process_time()
    for y in data:
        least_squares(residuals, start, args=(y,), method="lm", xtol=1e-3)
    return (SPECTRA / (time.perf_counter() - t0),
            SPECTRA / (time.process_time() - c0))


def orv_rate(program, case, cores):
    """orv's rate, on core 0 alone with one thread or on every core."""
    env = dict(os.environ)
    command = [program, case]
    if cores == "one":
        command = ["taskset", "-c", "0"] + command
        env["ORV_FIT_THREADS"] = "1"
    else:
        env.pop("ORV_FIT_THREADS", None)
    out = subprocess.run(command, check=True, capture_output=True, text=True,
                         env=env).stdout
    words = out.split()
    if len(words) < 3 or words[0] != case:
        raise RuntimeError(f"orv_fit_bench printed {out!r}")
    return float(words[1]), float(words[2])


def spread(values):
    values = sorted(values)
    return values[0], values[len(values) // 2], values[-1]


def main():
    program = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    lines, ratios = [], {}
    load = os.getloadavg()[0]
    try:
        for run in range(1, runs + 1):
            for case in ("plain", "convolved"):
                one, _ = orv_rate(program, case, "one")
                every, every_cpu = orv_rate(program, case, "all")
                os.sched_setaffinity(0, {0})
                scipy, scipy_cpu = scipy_rate(case == "convolved")
                os.sched_setaffinity(0, range(os.cpu_count()))
                lines.append(f"run {run} {case:9s} orv one core {one:8.1f}/s"
                             f"  all cores {every:8.1f}/s ({every_cpu:.1f} per"
                             f" processor second)  scipy {scipy:8.1f}/s"
                             f" ({scipy_cpu:.1f})")
                ratios.setdefault((case, "one core"), []).append(one / scipy)
                ratios.setdefault((case, "all cores"), []).append(every / scipy)
                ratios.setdefault((case, "all cores per processor second"),
                                  []).append(every_cpu / scipy_cpu)
    except (subprocess.CalledProcessError, RuntimeError, ValueError, OSError) as e:
        print(f"orv_fit_vs_scipy: a side could not run: {e}", file=sys.stderr)
        sys.exit(1)
    for line in lines:
        print(line)
    print(f"ratios orv / scipy over {runs} runs, min median max (load average"
          f" {load:.1f} before, {os.getloadavg()[0]:.1f} after, {os.cpu_count()}"
          " cores):")
    for (case, cores), values in ratios.items():
        low, mid, high = spread(values)
        print(f"  {case:9s} {cores:30s} {low:6.1f} {mid:6.1f} {high:6.1f}")


if __name__ == "__main__":
    main()
