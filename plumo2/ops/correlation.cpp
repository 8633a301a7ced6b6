// Correlations and average differences between the scans of data files; each result is a new file, a problem is reported by a line beginning "! ".
#include "ops/correlation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/dialog.h"
#include "core/line_input.h"
#include "core/online_memory.h"
#include "core/restore_on_failure.h"
#include "core/scaled_sums.h"
#include "ops/pearson.h"

namespace NOperate {

CorrelAnswers correl_answers;

namespace {

unsigned last_index(const NOlm::Iterate& fiter)
{
    return fiter.Sel.V[fiter.iV - 1];
}

bool equal_lengths(const COld& d)
{
    for (const CScan& s : d.VS)
        if (s.size() != d.VS[0].size())
            return false;
    return true;
}

// True when the file has a first z coordinate and every scan its value;
// otherwise prints so.
bool has_z(const COld& d, unsigned k)
{
    bool ok = d.nZ() > 0;
    for (const CScan& s : d.VS)
        ok = ok && !s.z.empty();
    if (!ok)
        std::printf("! file %u has no z coordinate\n", k);
    return ok;
}

// A copy of the header of d, without scans, with one more documentation line.
COld result_header(const COld& d, const std::string& docline)
{
    COld r = d;
    r.clear_V();
    r.lDoc.push_back(docline);
    return r;
}

// The second file of "occ" options 2 and 4, or null when the command ends:
// *refused is set when the answer names no data file.
const COld* ask_second_file(bool* refused)
{
    CorrelAnswers& a = correl_answers;
    a.k1 = iask("second file", a.k1 >= 0 ? 1 : 0, a.k1);
    if (a.k1 < 0)
        return nullptr;
    *refused = true;
    if (static_cast<size_t>(a.k1) >= NOlm::MOM.size()) {
        std::printf("invalid file number %i\n", a.k1);
        return nullptr;
    }
    const COld* g = NOlm::MOM[a.k1].D();
    if (!g)
        std::printf("! is not a data file\n");
    else
        *refused = false;
    return g;
}

bool counts(double u, double t)
{
    const CorrelAnswers& a = correl_answers;
    if (a.modeIgnore == 1)
        return u != a.yIgnore && t != a.yIgnore;
    if (a.modeIgnore == 2)
        return !(u < a.yIgnore) && !(t < a.yIgnore);
    return true;
}

enum class Shape { per_scan, single, none };

// Correlations of file F (index k) with G; false when the command ends.
bool correlate_file(const COld& F, unsigned k, const COld& G, unsigned kG)
{
    const int mode = correl_answers.modeFile;
    const Shape shape = mode >= 3 && G.nScan() > 1 ? Shape::per_scan
                        : F.nScan() > 1            ? Shape::single
                                                   : Shape::none;
    if (shape != Shape::none && !has_z(F, k))
        return true;
    if (shape == Shape::per_scan && !has_z(G, kG))
        return false;
    if (mode <= 2 && G.nScan() < F.nScan()) {
        std::printf("! file %u has only %u scans\n", kG, G.nScan());
        return false;
    }
    COld R = result_header(F, "y := correlation with file " + strg(correl_answers.k1));
    R.yco = CCoord("cor[" + F.yco.name + "]", "");
    if (shape != Shape::none) {
        R.xco = F.ZCo[0];
        R.ZCo = {F.ZCo[0]};
    }
    if (shape != Shape::per_scan)
        R.ZCo.clear();
    if (shape == Shape::single)
        R.VS.resize(1);
    for (unsigned i = 0; i < F.nScan(); ++i) {
        const CScan& S0 = F.VS[i];
        const unsigned m = S0.size();
        if (shape == Shape::per_scan) {
            R.VS.emplace_back();
            R.VS.back().z = {S0.z[0]};
        }
        unsigned cmin = m, cmax = 0;
        const unsigned j0 = mode >= 3 ? 0 : i;
        const unsigned j1 = mode >= 3 ? G.nScan() : i + 1;
        for (unsigned jj = j0; jj < j1; ++jj) {
            const CScan& S1 = G.VS[jj];
            if (S1.size() != m) {
                std::printf("S0[j=%i].size=%i not equal S1[jj=%i].size=%u\n", static_cast<int>(i),
                            static_cast<int>(m), static_cast<int>(jj), S1.size());
                return false;
            }
            const std::vector<double>& t = mode == 1 ? S0.x : S1.y;
            std::vector<double> us, ts;
            for (unsigned p = 0; p < m; ++p)
                if (counts(S0.y[p], t[p])) {
                    us.push_back(S0.y[p]);
                    ts.push_back(t[p]);
                }
            const Pearson pairs(us, ts);
            const unsigned c = pairs.count();
            if (c > 0 && !pairs.defined()) {
                if (mode == 1)
                    std::printf("! file %u, scan %u: correlation of x and y is not defined\n", k, i);
                else
                    std::printf("! file %u, scan %u: correlation with scan %u of file %u is not defined\n",
                                k, i, jj, kG);
                return false;
            }
            const double r = c > 0 ? pairs.r() : 0;
            cmin = std::min(cmin, c);
            cmax = std::max(cmax, c);
            if (shape == Shape::per_scan)
                R.VS.back().push_xy(S1.z[0], r);
            else if (shape == Shape::single)
                R.VS[0].push_xy(S0.z[0], r);
            else
                std::printf("1x1: corr = %g\n", r);
        }
        std::printf("column %d: min %d max %d nonnil correlations\n", static_cast<int>(i),
                    static_cast<int>(cmin), static_cast<int>(cmax));
    }
    if (shape != Shape::none)
        NOlm::OloAdd(&R);
    return true;
}

// Runs body(F, k) on every selected data file F (index k) whose scans have
// equal lengths, after a new selection unless the overwrite flag is set;
// for the other files prints unequal and goes on. The command ends when
// body returns false.
template <class Body>
void each_table(const char* unequal, Body body)
{
    NOlm::IterateD fiter;
    if (!NOlm::overwrite)
        NOlm::SelNew();
    while (const COld* F = fiter()) {
        if (!equal_lengths(*F)) {
            std::printf("%s\n", unequal);
            continue;
        }
        if (!body(*F, last_index(fiter)))
            return;
    }
}

// "ocd" of F (index k): per pair (i, j) of scans a copy of scan i whose y
// at each valid point is the correlation of the pair without that point,
// -1 elsewhere. False, after saying so, where a correlation is not defined.
bool impacts(const COld& F, unsigned k, COld* R)
{
    *R = result_header(F, "y := impact on correlation coefficient ");
    const std::string yname = F.yco.name;
    R->yco = CCoord("dr^2[" + yname + "]", "");
    R->ZCo.push_back(CCoord(F.ZCo[0].name + "'", F.ZCo[0].unit));
    R->ZCo.push_back(CCoord("r^2[" + yname + "]", ""));
    for (unsigned i = 0; i < F.nScan(); ++i) {
        const CScan& S0 = F.VS[i];
        for (unsigned j = 0; j < F.nScan(); ++j) {
            const CScan& S1 = F.VS[j];
            CScan out = S0;
            // A point is valid unless one of its two values is exactly 0.
            std::vector<double> u, t;
            std::vector<unsigned> valid;
            for (unsigned p = 0; p < S0.size(); ++p)
                if (S0.y[p] != 0 && S1.y[p] != 0) {
                    valid.push_back(p);
                    u.push_back(S0.y[p]);
                    t.push_back(S1.y[p]);
                }
            const Pearson pairs(u, t);
            if (!pairs.defined()) {
                std::printf("! file %u: correlation of scans %u and %u is not defined\n", k, i, j);
                return false;
            }
            out.z.push_back(S1.z[0]);
            out.z.push_back(pairs.r());
            out.y.assign(S0.size(), -1);
            for (size_t v = 0; v < valid.size(); ++v) {
                if (!pairs.defined_without(v)) {
                    std::printf("! file %u: correlation of scans %u and %u without point %u is not "
                                "defined\n",
                                k, i, j, valid[v]);
                    return false;
                }
                out.y[valid[v]] = pairs.r_without(v);
            }
            R->VS.push_back(out);
        }
    }
    return true;
}

// "oad" of F (index k): output scan j holds, against the first z of each
// scan jj, the mean of y_j - y_jj over the points where neither is below
// 0. False, after saying so, where no point of a pair counts.
bool average_differences(const COld& F, unsigned k, COld* R)
{
    *R = result_header(F, "y := average differences");
    R->xco = F.ZCo[0];
    R->yco = CCoord("<y>-<y'>", "");
    R->ZCo = {F.ZCo[0]};
    for (unsigned j = 0; j < F.nScan(); ++j) {
        const CScan& Sj = F.VS[j];
        CScan out;
        out.z = {Sj.z[0]};
        for (unsigned jj = 0; jj < F.nScan(); ++jj) {
            const CScan& Sjj = F.VS[jj];
            std::vector<double> diff;
            for (unsigned p = 0; p < Sj.size(); ++p)
                if (!(Sj.y[p] < 0 || Sjj.y[p] < 0))
                    diff.push_back(Sj.y[p] - Sjj.y[p]);
            if (diff.empty()) {
                std::printf("! file %u: no point of scans %u and %u counts\n", k, j, jj);
                return false;
            }
            out.push_xy(Sjj.z[0], mystd::mean_of(diff.size(), [&](size_t p) { return diff[p]; }));
        }
        R->VS.push_back(out);
    }
    return true;
}

}  // namespace

void CalcCorrel()
{
    CorrelAnswers& a = correl_answers;
    // Answers of a command that refuses them or fails are not offered again.
    RestoreOnFailure keep(&a);
    NOlm::IterateD fiter;
    if (!NOlm::overwrite)
        NOlm::SelNew();
    std::printf("Calculate correlation coefficients between:\n"
                "  (1) x[j] and y[j]\n"
                "  (2) y[j] and y'[j]\n"
                "  (3) y[j] and y[j']\n"
                "  (4) y[j] and y'[j']\n");
    a.modeFile = iask("Option", 1, a.modeFile);
    if (a.modeFile <= 0 || a.modeFile > 4) {
        if (a.modeFile > 4) {
            std::printf("! invalid option\n");
            keep.restore();
        }
        NRead::end_early();
        return;
    }
    a.modeIgnore = iask("Ignore (0:nothing 1:equal yI 2: below yI", 1, a.modeIgnore);
    if (a.modeIgnore != 0)
        a.yIgnore = dask("yI (ignore when equal/below)", 1, a.yIgnore);
    while (const COld* F = fiter()) {
        const unsigned k = last_index(fiter);
        const COld* G = F;
        unsigned kG = k;
        if (a.modeFile == 2 || a.modeFile == 4) {
            bool refused = false;
            G = ask_second_file(&refused);
            if (refused)
                keep.restore();
            if (!G) {
                NRead::end_early();
                return;
            }
            kG = a.k1;
        }
        if (!correlate_file(*F, k, *G, kG)) {
            keep.restore();
            NRead::end_early();
            return;
        }
    }
}

void CalcCorrelDiff()
{
    std::printf(" warning: PISA version: ignore 0.0 data\n");
    each_table("! CalcCorrelDiff: spectra must have equal length\n"
               "(do not delete invalid items: set them to zero)",
               [](const COld& F, unsigned k) {
                   COld R;
                   if (F.nScan() > 0 && has_z(F, k) && impacts(F, k, &R))
                       NOlm::OloAdd(&R);
                   return true;
               });
}

void CalcAvgeDiff()
{
    each_table("! CalcCorrel: scans must have equal length", [](const COld& F, unsigned k) {
        if (F.nScan() < 2) {
            std::printf("! Expect at least 2 scans\n");
            return false;
        }
        COld R;
        if (has_z(F, k) && average_differences(F, k, &R))
            NOlm::OloAdd(&R);
        return true;
    });
}

}  // namespace NOperate
