// Reduction of RSSM raw files: counts divided by time and time step, one scan per detector.
#include "files/rssm_reduction.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/online_memory.h"
#include "core/utilities.h"
#include "files/file_in.h"
#include "files/rssm_raw_file.h"

namespace {

const char* const xml_withdrawn = "XML support has been withdrawn from plumo2 on 19may09";

// Only format 5, the YAML raw file, is read; 2, the XML one, is withdrawn.
void check_format(int format, const char* invalid)
{
    if (format == 2)
        throw CError(xml_withdrawn);
    if (format != 5)
        throw CError(invalid);
}

// A message on the error stream, after what standard output holds.
void complain(const std::string& text)
{
    NRead::end_early();
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", text.c_str());
}

// A new data file of count rates, without scans.
COld rate_file(const std::string& name, const CCoord& x, const std::vector<std::string>& doc)
{
    COld d;
    d.name = name;
    d.lDoc = doc;
    d.xco = x;
    d.yco = CCoord("cts", "sec-1");
    return d;
}

// One empty scan per detector of raw, with the z values zfix followed by
// the detector's angle.
void add_detector_scans(COld* d, const RssmRawFile& raw, const std::vector<double>& zfix)
{
    for (double angle : raw.angles) {
        CScan s;
        s.z = zfix;
        s.z.push_back(angle);
        d->VS.push_back(s);
    }
}

// Appends, per histogram entry of array a and detector j, the point (x,
// counts / time / time step) to scan first + j of d; with b the counts and
// times of b (the other halfspace) are added. Points whose time is below
// 1 are left out.
void add_rates(COld* d, size_t first, const RssmRawFile& raw, const std::vector<double>& a,
               const std::vector<double>* b)
{
    const size_t nd = raw.angles.size();
    const size_t stride = 2 * nd + 1;
    for (size_t e = 0; e + stride <= a.size(); e += stride) {
        for (size_t j = 0; j < nd; ++j) {
            double c = a[e + 1 + j];
            double t = a[e + 1 + nd + j];
            if (b) {
                c += (*b)[e + 1 + j];
                t += (*b)[e + 1 + nd + j];
            }
            if (t >= 1)
                d->VS[first + j].push_xy(a[e], c / t / raw.daq_time_step);
        }
    }
}

// The command word of a flag of ReadScan, for the documentation lines.
std::string scan_command(int flag)
{
    switch (flag) {
    case 1: return "ry2";
    case 3: return "ry4";
    case 7: return "ry8";
    case 12: return "ryd";
    default: return "ry";
    }
}

// Reads the raw file at path into *raw; false when it cannot be opened,
// then nothing was read.
bool read_raw(const std::string& path, RssmRawFile* raw)
{
    InFile f(mystd::fopen_regular(path));
    if (!f)
        return false;
    raw->RdRawYam(f.get());
    return true;
}

std::string local_time(std::time_t t, const char* format)
{
    std::tm tm;
    localtime_r(&t, &tm);
    char buf[80];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

// Series: every file i has the detectors, time step and increment status
// of file 0.
void check_series(const std::vector<RssmRawFile>& R)
{
    const int ndet = R[0].ndet();
    for (size_t i = 1; i < R.size(); ++i) {
        if (R[i].ndet() != ndet)
            throw CError("inconsistent no of det: file " + strg(static_cast<int>(i)) + " has " +
                         strg(R[i].ndet()) + " instead of " + strg(ndet));
        if (R[i].daq_time_step != R[0].daq_time_step)
            throw CError("inconsistent time step");
        if (R[i].incremental != R[0].incremental)
            throw CError("inconsistent increment status");
    }
}

// Series: arrays 1 and 3 of every file hold the entries of array 0 of the
// first; else the sizes are printed and false returned.
bool series_sizes_agree(const std::vector<RssmRawFile>& R)
{
    const int nE = static_cast<int>(R[0].entries(RssmRawFile::refl_left));
    const size_t want = static_cast<size_t>(nE) * (2 * R[0].angles.size() + 1);
    for (const RssmRawFile& r : R) {
        for (int chop = 0; chop < 2; ++chop) {
            const std::vector<double>& a =
                r.rawdata[chop ? RssmRawFile::open_right : RssmRawFile::refl_right];
            if (a.size() != want) {
                std::printf("inconsistent raw array sizes:\n  chop %i raw1 %zu nE %i\n", chop,
                            a.size(), nE);
                NRead::end_early();
                return false;
            }
        }
    }
    return true;
}

// Incremental series: each file keeps only what was counted since the
// previous one; the first file stays as it is. x values stay.
void reverse_incrementation(std::vector<RssmRawFile>& R)
{
    const size_t stride = 2 * R[0].angles.size() + 1;
    for (size_t i = R.size() - 1; i >= 1; --i)
        for (int k = RssmRawFile::refl_left; k <= RssmRawFile::open_right; ++k) {
            std::vector<double>& a = R[i].rawdata[k];
            const std::vector<double>& prev = R[i - 1].rawdata[k];
            for (size_t n = 0; n < a.size(); ++n)
                if (n % stride != 0)
                    a[n] -= prev[n];
        }
}

}  // namespace

namespace NRSSM {

void ReadScan(int format, int flag)
{
    const std::string path = wask("Read RSSM data from file", 0, "");
    check_format(format, "invalid format");
    RssmRawFile raw;
    try {
        if (!read_raw(path, &raw)) {
            complain("Cannot read " + path);
            return;
        }
    } catch (const CError& e) {
        complain("Cannot read " + path + ":\n" + e.what());
        return;
    }
    typedef RssmRawFile R;
    for (auto [a, b] : {std::pair{R::refl_left, R::refl_right}, {R::open_left, R::open_right}})
        if (raw.rawdata[a].size() != raw.rawdata[b].size()) {
            std::printf("inconsistent raw array sizes: left %zu right %zu lines\n",
                        raw.rawdata[a].size(), raw.rawdata[b].size());
            NRead::end_early();
            return;
        }

    std::string name;
    mystd::fname_divide(path, nullptr, &name, nullptr);
    const std::string doc = scan_command(flag) + " " + path + " # ";
    const CCoord energy("E", "ueV"), phase("phase", "deg");
    struct Made {
        const char* suffix;
        const CCoord& x;
        int a, b;  // the arrays; b -1 for one array alone
        const char* what;
    } made[] = {
        {"left", energy, R::refl_left, -1, "refl, left halfspace"},
        {"right", energy, R::refl_right, -1, "refl, right halfspace"},
        {"open_left", energy, R::open_left, -1, "open, left halfspace"},
        {"open_right", energy, R::open_right, -1, "open, right halfspace"},
        {"chop_elast", phase, R::chop_elast, -1, "elastic"},
        {"chop_inela", phase, R::chop_inela, -1, "inelastic"},
        {"", energy, R::refl_left, R::refl_right, "refl"},
        {"open", energy, R::open_left, R::open_right, "open"},
    };
    std::vector<COld> files;
    for (const Made& m : made) {
        COld d = rate_file(name + m.suffix, m.x, {doc + m.what});
        d.ZCo = {CCoord("det", "")};
        add_detector_scans(&d, raw, {});
        add_rates(&d, 0, raw, raw.rawdata[m.a], m.b < 0 ? nullptr : &raw.rawdata[m.b]);
        files.push_back(std::move(d));
    }

    // Files are numbered from 1 as in the table above.
    std::vector<int> order;
    if (flag & 2)
        order.insert(order.end(), {5, 6});
    if ((flag & 2) && (flag & 4))
        order.insert(order.end(), {3, 4});
    if (flag & 4)
        order.insert(order.end(), {1, 2});
    if (flag & 1)
        order.push_back(8);
    if (!(flag & 8))
        order.push_back(7);
    for (const COld& d : files)
        NFileIn::expect_whole(d);
    NOlm::SelNew();
    for (int k : order)
        NOlm::OloAdd(&files[k - 1]);
}

void ReadSeries(int format, int flag)
{
    const std::string base = wask("Read RSSM data from series", 0, "");
    check_format(format, "invalid format parameter");
    std::vector<RssmRawFile> R;
    std::vector<std::string> paths;
    try {
        for (int n = 0;; ++n) {
            const std::string path = base + "a" + strg(n);
            RssmRawFile raw;
            if (!read_raw(path, &raw))
                break;
            R.push_back(std::move(raw));
            paths.push_back(path);
        }
    } catch (const CError&) {
        throw;
    } catch (const std::exception& e) {
        complain(e.what());
        return;
    }
    if (R.empty())
        throw CError("could not open file " + base + "a0");
    if (R.size() == 1)
        throw CError("series contains just one scan -> use a simpler method");
    for (size_t i : {size_t{0}, R.size() - 1})
        if (!R[i].measured_until)
            throw CError("invalid measured_until in " + paths[i]);

    const long m = static_cast<long>(R.size());
    const long mean = static_cast<long>(*R.back().measured_until - *R[0].measured_until) / m;
    const int ndet = R[0].ndet();
    std::printf("successfully read %d files\n", static_cast<int>(m));
    std::printf("mean measuring time %g seconds per file\n", static_cast<double>(mean));
    std::printf("measurement times relative to start time %s\n",
                local_time(*R[0].measured_until - mean, "%F %b %H:%M:%S").c_str());
    std::printf("used %i detectors\n", ndet);
    check_series(R);

    std::string name;
    mystd::fname_divide(base, nullptr, &name, nullptr);
    const std::string doc = "acquire data from series" + base;
    const CCoord energy("E", "ueV");
    COld refl = rate_file(name, energy, {doc, "refl, average over both halfspaces"});
    COld open = rate_file(name + "open", energy, {doc, "open, average over both halfspaces"});
    for (COld* d : {&refl, &open}) {
        d->ZCo = {CCoord("#sub", ""), CCoord("det", "")};
        for (size_t i = 0; i < R.size(); ++i)
            add_detector_scans(d, R[i], {static_cast<double>(i)});
    }

    std::printf("new format\n");
    if (!series_sizes_agree(R))
        return;
    if (R[0].incremental) {
        std::printf("reversing incrementation\n");
        reverse_incrementation(R);
    }
    typedef RssmRawFile F;
    for (size_t i = 0; i < R.size(); ++i) {
        add_rates(&refl, i * ndet, R[i], R[i].rawdata[F::refl_left], &R[i].rawdata[F::refl_right]);
        add_rates(&open, i * ndet, R[i], R[i].rawdata[F::open_left], &R[i].rawdata[F::open_right]);
    }
    NFileIn::expect_whole(refl);
    NFileIn::expect_whole(open);
    NOlm::SelNew();
    if (flag & 1)
        NOlm::OloAdd(&open);
    NOlm::OloAdd(&refl);
}

}  // namespace NRSSM
