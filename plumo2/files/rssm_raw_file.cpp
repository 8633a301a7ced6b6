// Reader of RSSM raw files: the keys of the document in their fixed order.
#include "files/rssm_raw_file.h"

#include <cstring>
#include <string>

#include "core/error.h"
#include "core/utilities.h"
#include "files/yaml_pull_reader.h"

namespace {

const char* const acq_format = "acq5.1 for yaml1";

// Meta: the format tag and one further pair, which is not used.
void read_meta(CYamlRead& Y)
{
    Y.checkvalue("Meta");
    Y.checktype(YAML_MAPPING_START_EVENT, "Meta: no map\n");
    Y.checkvalue("format");
    std::string format = Y.getscalar("format");
    if (format.compare(0, std::strlen(acq_format), acq_format) != 0)
        throw CError("Unexpected format: " + format + " instead of acq5.1");
    Y.skipvalues(2);
    Y.checktype(YAML_MAPPING_END_EVENT, "Meta: no end of map\n");
}

void skip_history(CYamlRead& Y)
{
    Y.checkvalue("History");
    Y.checktype(YAML_SEQUENCE_START_EVENT, "History: no seq\n");
    std::string line;
    while (Y.scalar_from_seq("History", &line)) {
    }
}

// The whole value, short or full weekday, as local time; text after the
// seconds is ignored. A value that does not parse leaves the time unknown.
std::optional<std::time_t> parse_time(const std::string& value)
{
    std::tm tm;
    std::memset(&tm, 0, sizeof tm);
    if (!strptime(value.c_str(), "%F %A %H:%M:%S", &tm))
        return std::nullopt;
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1))
        return std::nullopt;
    return t;
}

// Shortpar: the pairs the reduction needs, in any order; the number of
// detectors into *ndet (-1 when missing).
void read_shortpar(CYamlRead& Y, RssmRawFile* raw, int* ndet)
{
    Y.checkvalue("Shortpar");
    Y.checktype(YAML_MAPPING_START_EVENT, "Shortpar: no map\n");
    std::string key, val;
    *ndet = -1;
    bool have_ndet = false;
    while (Y.pair_from_map("Shortpar", &key, &val)) {
        if (key == "incremental") {
            if (val != "true" && val != "false")
                throw CError("Invalid value [" + val + "] of 'incremental'");
            raw->incremental = val == "true";
        } else if (key == "measured_until") {
            raw->measured_until = parse_time(val);
        } else if (key == "ndet") {
            if (!mystd::any2int(val, ndet))
                throw CError("invalid ndet");
            have_ndet = true;
        } else if (key == "daq_time_step") {
            std::string word, rest;
            mystd::string_extract_word(val, &word, &rest);
            double step;
            if (mystd::any2dbl(word, &step))
                raw->daq_time_step = step;
        }
    }
    if (!have_ndet)
        throw CError("ndet not found");
    if (raw->daq_time_step == 0)
        throw CError("daq time step not found");
}

// One detector: {angle: value} with at most one more pair.
void read_detector(CYamlRead& Y, RssmRawFile* raw)
{
    std::string key, val;
    if (!Y.pair_from_map("Det", &key, &val))
        throw CError("invalid Det angle entry");
    if (key != "angle")
        throw CError("missing angle");
    double angle;
    if (!mystd::any2dbl(val, &angle)) {
        std::printf("warning: invalid angle %s\n", val.c_str());
        angle = 0;
    }
    raw->angles.push_back(angle);
    Y.next();
    if (Y.event_type() == YAML_MAPPING_END_EVENT) {
        Y.done();
        return;
    }
    if (Y.event_type() != YAML_SCALAR_EVENT)
        throw CError("Det map does not end");
    Y.checktype(YAML_SCALAR_EVENT, "Det map does not end");
    Y.checktype(YAML_MAPPING_END_EVENT, "Det map does not end");
}

void read_detectors(CYamlRead& Y, RssmRawFile* raw, int ndet)
{
    Y.checkvalue("Detectors");
    Y.checktype(YAML_SEQUENCE_START_EVENT, "Detectors: no seq\n");
    for (;;) {
        Y.next();
        if (Y.event_type() == YAML_SEQUENCE_END_EVENT)
            break;
        if (Y.event_type() != YAML_MAPPING_START_EVENT)
            throw CError("Dets: no map");
        read_detector(Y, raw);
    }
    Y.done();
    if (static_cast<int>(raw->angles.size()) != ndet)
        throw CError("ndet inconsistent");
}

// One count or time line: exactly ndet numbers.
std::vector<double> read_line(CYamlRead& Y, const char* what, size_t ndet)
{
    std::vector<double> v;
    if (!mystd::str2vec(Y.getscalar(std::string(what) + " line"), &v))
        throw CError(std::string(what) + " line extraction failed");
    if (v.size() != ndet)
        throw CError("hist: ndet incompatibility");
    return v;
}

// A histogram section: per entry an x value, nlines count lines and
// nlines time lines, into the arrays first .. first + nlines - 1. tag
// names the section in the messages ("E-Hist", "C-Hist").
void read_histograms(CYamlRead& Y, RssmRawFile* raw, const char* key, const std::string& tag,
                     int first, int nlines)
{
    Y.checkvalue(key);
    Y.checktype(YAML_SEQUENCE_START_EVENT, tag + ": no seq\n");
    const size_t ndet = raw->angles.size();
    for (;;) {
        Y.next();
        if (Y.event_type() == YAML_SEQUENCE_END_EVENT)
            break;
        if (Y.event_type() != YAML_SEQUENCE_START_EVENT)
            throw CError(tag + ": seq: no seq");
        Y.done();
        std::string text = Y.getscalar("x-value");
        double x;
        if (!mystd::any2dbl(text, &x))
            throw CError(tag + ": invalid x-value " + text);
        std::vector<std::vector<double>> counts(nlines), times(nlines);
        for (int k = 0; k < nlines; ++k)
            counts[k] = read_line(Y, "cnts", ndet);
        for (int k = 0; k < nlines; ++k)
            times[k] = read_line(Y, "time", ndet);
        Y.checktype(YAML_SEQUENCE_END_EVENT, tag + " entry");
        for (int k = 0; k < nlines; ++k) {
            std::vector<double>& a = raw->rawdata[first + k];
            a.push_back(x);
            a.insert(a.end(), counts[k].begin(), counts[k].end());
            a.insert(a.end(), times[k].begin(), times[k].end());
        }
    }
    Y.done();
}

}  // namespace

void RssmRawFile::RdRawYam(std::FILE* F_in)
{
    maj_outform = 5;
    min_outform = 1;
    daq_time_step = 0;
    angles.clear();
    for (auto& a : rawdata)
        a.clear();
    CYamlRead Y(F_in);
    Y.checktype(YAML_STREAM_START_EVENT, "no stream\n");
    Y.checktype(YAML_DOCUMENT_START_EVENT, "no document\n");
    Y.checktype(YAML_MAPPING_START_EVENT, "main: no map\n");
    read_meta(Y);
    skip_history(Y);
    int ndet;
    read_shortpar(Y, this, &ndet);
    Y.checkvalue("Longpar");
    Y.getscalar("Longpar emptyness");
    read_detectors(Y, this, ndet);
    read_histograms(Y, this, "EnergyHistograms", "E-Hist", refl_left, 4);
    read_histograms(Y, this, "ChopperHistograms", "C-Hist", chop_elast, 2);
}
