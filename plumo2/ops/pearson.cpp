// Pearson's correlation coefficient of value pairs, by sums of scaled values, and by deviations where rounding leaves no value.
#include "ops/pearson.h"

#include <cmath>

#include "core/scaled_sums.h"

namespace NOperate {

namespace {

std::vector<double> scaled(const std::vector<double>& v)
{
    const int e = mystd::scale_exponent(mystd::largest_magnitude(v));
    std::vector<double> out;
    out.reserve(v.size());
    for (double x : v)
        out.push_back(std::ldexp(x, e));
    return out;
}

// A coefficient that the sums give: finite and, up to rounding, within
// [-1, 1]. Values that differ only in their last digits leave sums of
// squares whose differences are rounding alone.
bool plausible(double r)
{
    return std::isfinite(r) && std::fabs(r) <= 1 + 1e-9;
}

}  // namespace

Pearson::Pearson(const std::vector<double>& u, const std::vector<double>& t)
    : u_(scaled(u)), t_(scaled(t)), odd_u_(odd_one(u_)), odd_t_(odd_one(t_))
{
    for (size_t p = 0; p < u_.size(); ++p) {
        s0 += u_[p];
        s1 += t_[p];
        s00 += u_[p] * u_[p];
        s11 += t_[p] * t_[p];
        s01 += u_[p] * t_[p];
    }
}

bool Pearson::defined() const
{
    return count() >= 2 && odd_u_ != kAll && odd_t_ != kAll;
}

bool Pearson::defined_without(size_t p) const
{
    return count() >= 3 && odd_u_ != kAll && odd_t_ != kAll && odd_u_ != p && odd_t_ != p;
}

double Pearson::r() const
{
    const double c = count();
    const double r = (s01 - s0 * s1 / c) / std::sqrt((s00 - s0 * s0 / c) * (s11 - s1 * s1 / c));
    return plausible(r) ? r : centered(kNone);
}

double Pearson::r_without(size_t p) const
{
    const double u = u_[p], t = t_[p];
    const double B = s0 - u, E = s1 - t, D = count() - 1.0;
    const double r = (s01 - u * t - E * B / D) /
                     std::sqrt((s00 - u * u - B * B / D) * (s11 - t * t - E * E / D));
    return plausible(r) ? r : centered(p);
}

size_t Pearson::odd_one(const std::vector<double>& v)
{
    size_t b = 0;
    while (b < v.size() && v[b] == v[0])
        ++b;
    if (b == v.size())
        return kAll;
    size_t na = 0, nb = 0;
    for (double x : v) {
        if (x == v[0])
            ++na;
        else if (x == v[b])
            ++nb;
        else
            return kNone;
    }
    if (na == 1 && nb + 1 == v.size())
        return 0;
    if (nb == 1 && na + 1 == v.size())
        return b;
    return kNone;
}

double Pearson::centered(size_t skip) const
{
    // Differences to a pair's values are exact where the values lie
    // within a factor 2 of them: the digits in which they differ survive.
    const size_t ref = skip == 0 ? 1 : 0;
    std::vector<double> du, dt;
    for (size_t p = 0; p < count(); ++p)
        if (p != skip) {
            du.push_back(u_[p] - u_[ref]);
            dt.push_back(t_[p] - t_[ref]);
        }
    const double n = du.size();
    double mu = 0, mt = 0;
    for (size_t p = 0; p < du.size(); ++p) {
        mu += du[p];
        mt += dt[p];
    }
    mu /= n;
    mt /= n;
    double sut = 0, suu = 0, stt = 0;
    for (size_t p = 0; p < du.size(); ++p) {
        const double a = du[p] - mu, b = dt[p] - mt;
        sut += a * b;
        suu += a * a;
        stt += b * b;
    }
    return sut / (std::sqrt(suu) * std::sqrt(stt));
}

}  // namespace NOperate
