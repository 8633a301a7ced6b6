// On-line file classes: scans of data and curve files, memory elements.
#include "core/online_objects.h"

#include <string>

#include "core/error.h"

unsigned COlo::nZ() const
{
    return ZCo.size();
}

COld::COld(const COlc* c)
{
    // The flag as_on_disk and the protected scans are not taken over: they keep the defaults of a
    // new file.
    name = c->name;
    lDoc = c->lDoc;
    xco = c->xco;
    yco = c->yco;
    ZCo = c->ZCo;
    RPar = c->RPar;
}

COld COld::Header(const COld& d)
{
    COld h;
    // Assigns the base part only, so the scans of d are never copied, not even for a moment.
    h.COlo::operator=(d);
    return h;
}

void COld::clear_V()
{
    VS.clear();
}

void COld::erase(unsigned j)
{
    // The index is not checked; j must be below nScan().
    VS.erase(VS.begin() + j);
}

unsigned COld::nScan() const
{
    return VS.size();
}

double COld::z(unsigned j, unsigned iz) const
{
    return VS[j].z[iz];
}

void COld::erase_z(unsigned iz)
{
    // Only z is shortened, not dz. Until the caller also removes the coordinate from ZCo, the file
    // is not whole.
    for (CScan& s : VS)
        s.z.erase(s.z.begin() + iz);
}

// A result of 0 can also mean that the scans agree in having no points. Scans of 5, 5 and 6 points
// give 0 as well.
unsigned COld::nPts() const
{
    if (VS.empty())
        throw CError("PROGRAM ERROR: nPts(void) called while nScan=0");
    unsigned n = VS[0].size();
    for (const CScan& s : VS)
        if (s.size() != n)
            return 0;
    return n;
}

unsigned COld::nPts(unsigned j) const
{
    if (j >= VS.size())
        throw CError("PROGRAM ERROR: nPts called with invalid j=" + std::to_string(j));
    return VS[j].size();
}

void COlc::clear_V()
{
    VC.clear();
}

void COlc::erase(unsigned j)
{
    VC.erase(VC.begin() + j);
}

unsigned COlc::nScan() const
{
    return VC.size();
}

double COlc::z(unsigned j, unsigned iz) const
{
    return VC[j].z[iz];
}

void COlc::erase_z(unsigned iz)
{
    for (CCurve& c : VC)
        c.z.erase(c.z.begin() + iz);
}

unsigned COlc::nPar() const
{
    return PCo.size();
}

CEle::CEle(COld* d) : Typ(DATA), Ptr(d) {}

CEle::CEle(COlc* c) : Typ(CURVE), Ptr(c) {}

bool CEle::isD() const
{
    return Typ == DATA;
}

COld* CEle::D() const
{
    // The cast relies on Typ alone, so Typ must match the object; the constructors set both
    // together.
    return Typ == DATA ? static_cast<COld*>(Ptr) : nullptr;
}

COlc* CEle::C() const
{
    return Typ == CURVE ? static_cast<COlc*>(Ptr) : nullptr;
}

COlo* CEle::P() const
{
    return Ptr;
}

unsigned CEle::nScan() const
{
    switch (Typ) {
    case DATA:
    case CURVE:
        return Ptr->nScan();
    }
    // Reached only when Typ holds neither enumerator, since both cases return.
    throw CError("FATAL ERROR in CEle:nScan");
}

unsigned CEle::nPts() const
{
    switch (Typ) {
    case DATA:
        return D()->nPts();
    case CURVE:
        return C()->nPar();
    }
    throw CError("FATAL ERROR in CEle:nPts");
}

std::vector<double>* CEle::Z(unsigned j) const
{
    switch (Typ) {
    case DATA:
        // The pointer leads into the scan itself: it is good only until the scans are erased or
        // reallocated, and j is not checked.
        return &D()->VS[j].z;
    case CURVE:
        return &C()->VC[j].z;
    }
    throw CError("FATAL ERROR in CEle:Z()");
}

// CEle has no destructor that frees the file, and copies of an element share Ptr, so call this for
// one of them only. Ptr becomes null, after which nScan, nPts, Z and copy must not be called.
void CEle::predelete()
{
    switch (Typ) {
    case DATA:
        delete D();
        Ptr = nullptr;
        return;
    case CURVE:
        delete C();
        Ptr = nullptr;
        return;
    }
    throw CError("FATAL ERROR in CEle:predelete");
}

COlo* CEle::copy() const
{
    switch (Typ) {
    case DATA:
        return new COld(*D());
    case CURVE:
        return new COlc(*C());
    }
    throw CError("FATAL ERROR in CEle:copy");
}

bool whole(const COld& d)
{
    for (const CScan& s : d.VS)
        if (s.z.size() != d.ZCo.size() || s.x.size() != s.y.size() ||
            (!s.dy.empty() && s.dy.size() != s.y.size()))
            return false;
    return true;
}

bool whole(const COlc& c)
{
    for (const CCurve& cu : c.VC)
        if (cu.z.size() != c.ZCo.size() || cu.P.size() != c.PCo.size())
            return false;
    return true;
}

bool whole(const CEle& e)
{
    // After predelete both pointers are null as well, so such an element is not whole.
    if (const COld* d = e.D())
        return whole(*d);
    if (const COlc* c = e.C())
        return whole(*c);
    return false;  // an element of no known kind
}
