"""The fits of the side-by-side benchmark with scipy: least_squares(method='lm')
on every scan of an ASCII-01 file, with the model that plumo2 fits:
p0*cauchy(t-p2,p1), and that model convolved with a resolution scan as
plumo2's equidistant convolution sums it. Prints "figure <name> <value>":
scans per second on the clock and per processor second.

Usage: scipy_fit.py fit.a01 fitconv.a01 res.a01
"""
import sys
import time

import numpy as np
from scipy.optimize import least_squares


def read_a01(path):
    """The scans (x, y) of an ASCII-01 data file."""
    scans = []
    with open(path) as f:
        lines = iter(f.read().split("\n"))
    for line in lines:
        if line.startswith("XY  "):
            n = int(line[4:])
            xy = np.array([next(lines).split() for _ in range(n)], dtype=float)
            scans.append((xy[:, 0], xy[:, 1]))
    return scans


def cauchy(x, s):
    return np.abs(s) * 2 / (2 * np.pi) / (x * x + s * s)


def lorentzian(p, t):
    return p[0] * cauchy(t - p[2], p[1])


def convolved(res_x, res_y):
    """The model convolved with the resolution: g on the arguments
    t[0] - x[0] + (q - nres + 1) * step, summed against the resolution."""
    nres = len(res_x)
    w = np.empty(nres)
    w[0] = res_x[1] - res_x[0]
    w[-1] = res_x[-1] - res_x[-2]
    w[1:-1] = (res_x[2:] - res_x[:-2]) / 2
    norm = np.sum(res_y * w)

    def model(p, t):
        n = len(t)
        step = (t[-1] - t[0]) / (n - 1)
        u = t[0] - res_x[0] + (np.arange(n + nres - 1) - nres + 1) * step
        return np.convolve(lorentzian(p, u), res_y, "valid") * step / norm

    return model


def rate(scans, model):
    """Scans fitted per second on the clock and per processor second."""
    start, cpu = time.perf_counter(), time.process_time()
    for x, y in scans:
        least_squares(lambda p: y - model(p, x), [0.7, 0.3, 0.05], method="lm")
    return (len(scans) / (time.perf_counter() - start),
            len(scans) / (time.process_time() - cpu))


def main():
    plain = read_a01(sys.argv[1])
    conv = read_a01(sys.argv[2])
    res_x, res_y = read_a01(sys.argv[3])[0]
    for name, scans, model in (("plain", plain, lorentzian),
                               ("conv", conv, convolved(res_x, res_y))):
        wall, cpu = rate(scans, model)
        print("figure fit_%s_scipy_scans_per_s %.6g" % (name, wall))
        print("figure fit_%s_scipy_scans_per_cpu_s %.6g" % (name, cpu), flush=True)


main()
