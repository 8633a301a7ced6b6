// Menu integrals: averages, extrema, integrals, centres of gravity and correlations of scans.
#include "ops/menu_integral.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/line_input.h"
#include "core/online_memory.h"
#include "core/restore_on_failure.h"
#include "core/utilities.h"
#include "ops/z_grouping.h"

namespace NIntOld {

// Eval and result_coord take the choice and its argument from these globals, not from parameters,
// so they must be set before either is called.
int mod = 0;
int iarg2 = 0;
double arg2 = 0;

namespace {

using V = std::vector<double>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const char* const menu =
    "integral properties:\n"
    "   1:                     2: one y\n"
    "   3: <y> average         4: stddev in y\n"
    "   5: x(max y)            6: y(max y)\n"
    "   7: x(min y)            8: y(min y)\n"
    "   9: sum                10: integral\n"
    "  11: x(int<arg)\n"
    "  13: max x(y>0)\n"
    "  15: center of gravity  16: stddev in x\n"
    "  17: correl.coeff (x<->y)";

// Choices 2 and 11 ask for an argument in Opr and do not reach this check. The numbers 1, 12 and
// 14 are refused. A new choice needs an entry here, in result_coord and in Eval.
bool in_menu(int choice)
{
    return (choice >= 2 && choice <= 11) || choice == 13 || (choice >= 15 && choice <= 17);
}

double sum(const V& v)
{
    double s = 0;
    for (double a : v)
        s += a;
    return s;
}

// Σ(v/n): the mean as the menu's deviations and correlations take it.
double mean(const V& v)
{
    // Dividing each term can round differently from sum(v) / n, which choice 3 uses; exchanging
    // the two may change last digits.
    const double n = static_cast<double>(v.size());
    double m = 0;
    for (double a : v)
        m += a / n;
    return m;
}

// Σ(v - m)(w - m') / n.
double covariance(const V& v, const V& w)
{
    // The divisor is n, not n - 1: the values 1, 2, 3, 4 give 5 / 4 = 1.25. Callers handle empty
    // lists first, since 0 / 0 would result, and w must be as long as v.
    const double mv = mean(v), mw = mean(w), n = static_cast<double>(v.size());
    double s = 0;
    for (size_t i = 0; i < v.size(); ++i)
        s += (v[i] - mv) * (w[i] - mw);
    return s / n;
}

// The index of the first largest (want_max) or smallest y; "i out of range"
// for a scan without points.
size_t extremum(const V& y, bool want_max)
{
    if (y.empty())
        throw CError("i out of range");
    size_t best = 0;
    // The strict comparisons keep the earliest of equal values: y = 1, 3, 3 gives index 1 for the
    // maximum.
    for (size_t i = 1; i < y.size(); ++i)
        if (want_max ? y[i] > y[best] : y[i] < y[best])
            best = i;
    return best;
}

// Equal neighbours are refused as well as falling ones, and the negated comparison also catches
// NaN. Writing i + 1 < size keeps the unsigned arithmetic right for an empty list.
void require_sorted(const V& x)
{
    for (size_t i = 0; i + 1 < x.size(); ++i)
        if (!(x[i + 1] > x[i]))
            throw CError("x not sorted");
}

// The trapezoid integral of interval i.
double interval(const CScan& S, size_t i)
{
    return (S.x[i + 1] - S.x[i]) * (S.y[i] + S.y[i + 1]) * 0.5;
}

// The trapezoid integral over the whole scan; x must increase strictly.
double integral(const CScan& S)
{
    require_sorted(S.x);
    double total = 0;
    for (size_t i = 0; i + 1 < S.x.size(); ++i)
        total += interval(S, i);
    return total;
}

// The x at which the running integral reaches the fraction arg2 of the
// total, y taken as linear within each interval.
double x_of_integral(const CScan& S)
{
    if (S.x.size() <= 1)
        throw CError("int <= 0");
    // The total is a divisor below, and a fraction of it has a meaning here only when it is
    // positive.
    const double total = integral(S);
    if (total <= 0)
        throw CError("int <= 0");
    const double target = arg2 * total;
    double A = 0;
    for (size_t i = 0; i + 1 < S.x.size(); ++i) {
        const double w = interval(S, i);
        // A repeats the additions that made total, in the same order, so at arg2 = 1 the last
        // interval gives a ratio of exactly 1 and is not lost to rounding.
        if ((A + w) / total >= arg2) {
            const double s = (S.y[i + 1] - S.y[i]) / (S.x[i + 1] - S.x[i]);
            if (s == 0)
                return S.x[i] + (target - A) / S.y[i];
            // With d the distance from x[i], b * d² + y[i] * d = target - A is solved for d. The
            // sign of b selects the root inside the interval. For y falling from 2 to 0 over [0,
            // 2] and arg2 = 0.75, b = -0.5, e = -2 and target = 1.5, so x = 0 + 2 - sqrt(4 - 3) =
            // 1.
            const double b = s / 2, e = S.y[i] / (2 * b);
            return S.x[i] - e + std::copysign(std::sqrt(e * e + (target - A) / b), b);
        }
        A += w;
    }
    throw CError("fraction not reached");
}

double last_x_with_positive_y(const CScan& S)
{
    // Scans backwards and stops at the first hit. The order is that of storage, so the result is
    // the largest x only if x ascends. The decrement inside the condition lets the unsigned index
    // reach 0 and stop.
    for (size_t i = S.y.size(); i-- > 0;)
        if (S.y[i] > 0)
            return S.x[i];
    throw CError("no y > 0");
}

// Does not check the sum of y; choice 15 and x_deviation both make sure that it is positive before
// calling.
double centre_of_gravity(const CScan& S)
{
    double sxy = 0;
    for (size_t i = 0; i < S.y.size(); ++i)
        sxy += S.x[i] * S.y[i];
    return sxy / sum(S.y);
}

double x_deviation(const CScan& S)
{
    const double sy = sum(S.y);
    if (S.y.empty() || sy <= 0)
        throw CError("r0 <= 0");
    // Spread about the centre with y as weight: x = 0, 1, 2 and y = 1, 2, 1 give the centre 1 and
    // sqrt((1 + 0 + 1) / 4) = sqrt(0.5).
    const double c = centre_of_gravity(S);
    double s = 0;
    for (size_t i = 0; i < S.y.size(); ++i)
        s += S.y[i] * (S.x[i] - c) * (S.x[i] - c);
    return std::sqrt(s / sy);
}

// The y coordinate of the results for input coordinates x and y.
CCoord result_coord(const CCoord& x, const CCoord& y)
{
    switch (mod) {
    case 2: return CCoord(y.name + " (#" + strg(iarg2) + ")", y.unit);
    case 3: return CCoord("<" + y.name + ">", y.unit);
    case 4: return CCoord("sigma(" + y.name + ")", "");
    case 5: return CCoord(x.name + "_max", x.unit);
    case 6: return CCoord(y.name + "_max", y.unit);
    case 7: return CCoord(x.name + "_min", x.unit);
    case 8: return CCoord(y.name + "_min", y.unit);
    case 9: return CCoord("sum " + y.name, y.unit);
    case 10: return CCoord("I d" + x.name + " " + y.name, y.unit + " * " + x.unit);
    case 11:
        return CCoord(x.name + "[integral{" + y.name + "} < " + strg(arg2) + "]", x.unit);
    case 13: return CCoord("max " + x.name + " with positive " + y.name, x.unit);
    case 15: return CCoord(x.name + "[center of gravity of " + y.name + "]", x.unit);
    case 16: return CCoord("sigma(" + x.name + ")", "");
    case 17: return CCoord("rho(" + x.name + "|" + y.name + ")", "");
    }
    throw CError("invalid option");
}

// "oio" on one data file.
void reduce_file(const COld& d)
{
    COld r = NOperate::GroupHeader(d);
    r.yco = result_coord(d.xco, d.yco);
    r.lDoc.push_back("oio " + strg(mod) + " # y = " + r.yco.name);
    // Without a z coordinate there is nothing to plot the values against, so only scan 0 is
    // evaluated and the prepared header r is dropped.
    if (d.nZ() == 0) {
        if (d.nScan() > 0) {
            const double val = Eval(d.VS[0]);
            std::cout << "results: " << val << std::endl;
        }
        return;
    }
    // The last z becomes the new x, one value per scan, and GroupByZ forms scans from the rest.
    // Eval may throw in the loop below, before OloAdd, so no partly evaluated file is stored.
    std::vector<double> x = NOperate::LastZ(d);
    std::vector<double> y(d.nScan());
    for (unsigned j = 0; j < d.nScan(); ++j)
        y[j] = Eval(d.VS[j]);
    r.VS = NOperate::GroupByZ(d, x, y);
    NOlm::OloAdd(&r);
}

}  // namespace

// Empty scans are treated by choice: 3 and 17 give NaN, 4, 9, 10 and 15 give 0, and the others
// throw. A sum of y that is not positive gives 0 for choice 15 but an error for 16.
double Eval(CScan S)
{
    const V& x = S.x;
    const V& y = S.y;
    const size_t n = S.size();
    switch (mod) {
    case 2:
        if (iarg2 < 0 || static_cast<size_t>(iarg2) >= n)
            throw CError("i out of range");
        return y[iarg2];
    case 3: return n == 0 ? kNaN : sum(y) / static_cast<double>(n);
    case 4: return n == 0 ? 0 : std::sqrt(covariance(y, y));
    case 5: return x[extremum(y, true)];
    case 6: return y[extremum(y, true)];
    case 7: return x[extremum(y, false)];
    case 8: return y[extremum(y, false)];
    case 9: return sum(y);
    case 10: return n <= 1 ? 0 : integral(S);
    case 11: return x_of_integral(S);
    case 13: return last_x_with_positive_y(S);
    case 15: return n == 0 || sum(y) <= 0 ? 0 : centre_of_gravity(S);
    case 16: return x_deviation(S);
    case 17:
        // The divisors n of the three covariances cancel, leaving a coefficient without unit.
        return n == 0 ? kNaN : covariance(x, y) / std::sqrt(covariance(x, x) * covariance(y, y));
    }
    throw CError("invalid option");
}

void Opr()
{
    std::puts(menu);
    // The guards are set up before the questions overwrite the three answers, because a refused
    // choice or scan throws later on.
    RestoreOnFailure keep_mod(&mod);
    RestoreOnFailure keep_channel(&iarg2);
    RestoreOnFailure keep_fraction(&arg2);
    mod = iask("Choice", 1, mod);
    if (mod == 0) {
        NRead::end_early();
        return;
    }
    if (mod == 2)
        iarg2 = iask("channel number", 1, iarg2);
    else if (mod == 11)
        arg2 = dask("second argument", 1, arg2);
    else if (!in_menu(mod))
        throw CError("invalid option");
    // The iterator must exist before SelNew starts the selection of the results, so that it walks
    // the inputs. With overwrite set, the results join the inputs instead.
    NOlm::IterateD fiter;
    if (!NOlm::overwrite)
        NOlm::SelNew();
    while (const COld* d = fiter())
        reduce_file(*d);
}

}  // namespace NIntOld
