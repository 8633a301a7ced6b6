// On-line file classes of plumo2: data files, curve files, memory elements.
#pragma once

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "core/coord.h"
#include "core/list.h"
#include "core/scan.h"

class CTree;  // a parsed formula of the expression language

// The header shared by both file kinds. Index letters: j a scan, iz a z
// coordinate.
class COlo {
public:
    std::string name;               // file name without directory and extension
    std::vector<std::string> lDoc;  // documentation lines: the processing history
    CCoord xco;                     // x coordinate
    CCoord yco;                     // y coordinate
    std::vector<CCoord> ZCo;        // z coordinates; every scan has one value each
    std::vector<CParam> RPar;       // real parameters, in the order added
    bool as_on_disk = false;        // stored on disk in its present state
    CList ProtectedScans;           // scans left alone by forthcoming operations

    virtual ~COlo() = default;
    // Removes all scans.
    virtual void clear_V() = 0;
    // Removes scan j; later scans move down.
    virtual void erase(unsigned j) = 0;
    virtual unsigned nScan() const = 0;
    // z value iz of scan j.
    virtual double z(unsigned j, unsigned iz) const = 0;
    // Removes z value iz from every scan; ZCo is left to the caller.
    virtual void erase_z(unsigned iz) = 0;

    unsigned nZ() const;

protected:
    COlo() = default;
    COlo(const COlo&) = default;
    COlo& operator=(const COlo&) = default;
};

class COlc;

// A data file: scans of points.
class COld : public COlo {
public:
    std::vector<CScan> VS;  // the scans

    COld() = default;
    // The header of curve file c (no protected scans), without scans.
    explicit COld(const COlc* c);
    // The header of d (everything but the scans), without copying its scans.
    static COld Header(const COld& d);

    void clear_V() override;
    void erase(unsigned j) override;
    unsigned nScan() const override;
    double z(unsigned j, unsigned iz) const override;
    void erase_z(unsigned iz) override;

    // The common number of points of all scans, 0 when they differ.
    unsigned nPts() const;
    // The number of points of scan j.
    unsigned nPts(unsigned j) const;
};

// A curve file: a formula with one parameter set per scan.
class COlc : public COlo {
public:
    std::string expr;               // the formula as typed
    boost::shared_ptr<CTree> T;     // the parsed formula, shared by all copies
    std::vector<CCoord> PCo;        // one coordinate per curve parameter
    std::vector<CCurve> VC;         // one curve scan per scan
    std::vector<CList> Fixed;       // per parameter: the scans where it is fixed
    bool weight_y_log = false;      // the fit compares logarithms of y
    unsigned kd = 0;                // index of the data file the curve belongs to
    unsigned kconv = static_cast<unsigned>(-1);  // resolution file; -1: none
    unsigned cv_intmod = 0;         // convolution: integration mode
    double cv_epsabs = 0;           // convolution: absolute tolerance
    double cv_epsrel = 0;           // convolution: relative tolerance

    COlc() = default;

    void clear_V() override;
    void erase(unsigned j) override;
    unsigned nScan() const override;
    double z(unsigned j, unsigned iz) const override;
    void erase_z(unsigned iz) override;

    unsigned nPar() const;
    // The parameter table (curve_parameter_table.cpp): formula, references,
    // weighting, then a heading and one line per scan with its z values and
    // parameters (fixed ones marked "x", protected scans "/").
    std::vector<std::string> pInfo() const;
    // The same lines, each followed by a line end.
    std::string pInfoCat() const;
};

// A fixed underlying type keeps a corrupted value defined, so that it can be
// reported.
enum eleTyp : int { DATA = 0, CURVE = 1 };

// One element of the on-line memory: a file of either kind, owned through
// Ptr and freed only by predelete().
class CEle {
public:
    eleTyp Typ;  // which kind Ptr holds
    COlo* Ptr;   // the file object

    explicit CEle(COld* d);
    explicit CEle(COlc* c);

    bool isD() const;
    COld* D() const;  // null unless a data file
    COlc* C() const;  // null unless a curve file
    COlo* P() const;
    unsigned nScan() const;
    // Points of a data file, parameters of a curve file.
    unsigned nPts() const;
    // The z vector of scan j.
    std::vector<double>* Z(unsigned j) const;
    // Frees the file object.
    void predelete();
    // A new deep copy of the file, owned by the caller.
    COlo* copy() const;
};

// A file is whole when every scan carries one z value per z coordinate of
// the file and, in a data file, its x, y and dy (when it has any) are of
// one length; in a curve file, one value per curve parameter. Operations
// index the scans by these counts, so a file enters the memory only whole.
bool whole(const COld& d);
bool whole(const COlc& c);
bool whole(const CEle& e);
