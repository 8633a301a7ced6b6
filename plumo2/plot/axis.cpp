// Plot axes of plumo2.
#include "plot/axis.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "core/dialog.h"
#include "core/restore_on_failure.h"
#include "core/error.h"
#include "core/utilities.h"

namespace {

constexpr double oo = std::numeric_limits<double>::infinity();

// The largest magnitude a linear range may have: PostScript
// implementations carry single-precision reals.
constexpr double ps_limit = 3e38;

std::string range_text(double a, double b)
{
    return strg(a) + " .. " + strg(b);
}

// The data extremes lo and hi, widened by 5 % of the range (linear) or of
// the ratio (logarithmic) and rounded to the given significant digits; a
// linear bound does not cross 0 where the data do not.
void rounded_bounds(bool log, double lo, double hi, double digits, double* lower,
                    double* upper)
{
    if (log) {
        const double ratio = std::exp(0.05 * std::log(hi / lo));
        *upper = mystd::round_decimal(hi * ratio, digits);
        *lower = mystd::round_decimal(lo / ratio, digits);
        return;
    }
    const double margin = (hi - lo) * 0.05;
    *upper = mystd::round_decimal(hi + margin, digits);
    *lower = mystd::round_decimal(lo - margin, digits);
    if (hi < 0 && *upper > 0)
        *upper = 0;
    if (lo > 0 && *lower < 0)
        *lower = 0;
}

}  // namespace

CAxis::CAxis(bool log) : inf(-oo), sup(oo), logflag(log), force(false) {}

void CAxis::setAuto()
{
    inf = -oo;
    sup = oo;
}

void CAxis::setLog(bool log)
{
    logflag = log;
    setAuto();
}

bool CAxis::finite() const
{
    return !(inf < -DBL_MAX) && !(sup > DBL_MAX);
}

bool CAxis::contains(double val) const
{
    return inf <= val && val <= sup;
}

double CAxis::value2plotcoord(double v) const
{
    if (!finite())
        throw CError("undefined plot range");
    if (!logflag)
        return (v - inf) / (sup - inf);
    if (inf < 0 || v < 0)
        throw CError("negative value in log range");
    return std::log(v / inf) / std::log(sup / inf);
}

double CAxis::pc(double v) const
{
    return 10 * value2plotcoord(v);
}

double CAxis::plotcoord2value(double c) const
{
    if (!finite())
        throw CError("undefined plot range");
    if (!logflag)
        return inf + c * (sup - inf);
    return inf * std::exp(c * std::log(sup / inf));
}

void CAxis::set_from_string(const std::string& in)
{
    if (in == "*") {
        setAuto();
        return;
    }
    std::string first, rest;
    mystd::string_extract_word(in, &first, &rest);
    if (!mystd::any2dbl(first, &inf))
        throw CError("invalid lower bound, expecting real number");
    if (!mystd::any2dbl(rest, &sup))
        throw CError("invalid upper bound, expecting real number");
}

void CAxis::setLimits(const std::string& axnam, double _inf, double _sup)
{
    if (_inf >= _sup)
        throw CError("Cannot set " + axnam + " plot range " + range_text(_inf, _sup));
    if (logflag && _inf <= 0)
        throw CError("Cannot set log " + axnam + " plot range " + range_text(_inf, _sup));
    inf = _inf;
    sup = _sup;
}

void CAxis::setRoundedLimits(const std::string& axnam, double _inf, double _sup)
{
    if (_inf == -oo || _sup == oo)
        throw CError("unexpected inf limits when rounding " + axnam + " plot range");
    if (_inf > _sup)
        throw CError("Cannot round " + axnam + " plot range " + range_text(_inf, _sup));
    if (logflag && _inf <= 0)
        throw CError("Cannot round log " + axnam + " plot range " + range_text(_inf, _sup));
    if (_inf == _sup) {
        inf = logflag ? _inf / 10 : _inf - 1;
        sup = logflag ? _sup * 10 : _sup + 1;
        return;
    }
    inf = _inf;
    sup = _sup;
    // The fewest significant digits that leave the data strictly inside.
    for (double digits = 2; digits <= 8; digits += 0.5) {
        double lower, upper;
        rounded_bounds(logflag, _inf, _sup, digits, &lower, &upper);
        if (lower < _inf && upper > _sup) {
            setLimits(axnam, lower, upper);
            return;
        }
    }
}

std::string CAxis::str() const
{
    return finite() ? strg(inf) + " " + strg(sup) : "*";
}

std::string CAxis::info() const
{
    return std::string(logflag ? "log" : "lin") + " " + strg(inf) + " " + strg(sup);
}

void CAxis::Ask(const std::string& quest)
{
    const std::string def = str();
    const std::string answer = sask(quest, 1, def);
    if (answer == def)
        return;
    const double old_inf = inf, old_sup = sup;
    if (!answer.empty()) {
        // A bound that is no number leaves the range as it was.
        RestoreOnFailure keep_inf(&inf);
        RestoreOnFailure keep_sup(&sup);
        set_from_string(answer);
    }
    // A range whose lower bound is not below its upper bound has no frame
    // to draw; it is refused here rather than at the next plot.
    if (!(inf < sup)) {
        const std::string typed = range_text(inf, sup);
        inf = old_inf;
        sup = old_sup;
        throw CError("invalid range " + typed + ": lower bound not below upper bound");
    }
    if (logflag) {
        if (inf <= 0 && inf != -oo) {
            setAuto();
            throw CError("log scale requires range above 0");
        }
    } else if ((std::isfinite(inf) && inf < -ps_limit) ||
               (std::isfinite(sup) && sup > ps_limit)) {
        setAuto();
        throw CError("lin scale exceeds typical PS implementation range (abs<3e38)");
    }
}
