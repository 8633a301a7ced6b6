// Formula of a curve file: parsing it into the file's tree and parameters.
#include "files/curve_formula.h"

#include <cstdio>
#include <string>

#include "core/error.h"
#include "core/utilities.h"
#include "expr/grammar.h"
#include "expr/tree.h"

namespace NCurveFile {

int numint_cvmode = -1;
double numint_epsabs = 1e-10;
double numint_epsrel = 1e-10;

void setFunction(COlc* f, const std::string& expr)
{
    PTree T;
    user_xaxparse(expr.c_str(), &T);
    // Every scan holds one value per parameter up to the highest one named,
    // so a slip such as p99999999 would take gigabytes.
    const unsigned maxpar = 10000;
    const unsigned npar = T->npar();
    if (npar > maxpar)
        throw CError("formula uses " + strg(npar) + " parameters, at most " + strg(maxpar));
    if (!T->has_farg)
        std::printf("WARNING: curve has no formal argument t\n");
    f->expr = expr;
    f->T = T;
    for (unsigned ip = 0; ip < npar; ++ip) {
        f->PCo.push_back(CCoord("p" + strg(ip), ""));
        f->Fixed.push_back(CList());
    }
    f->cv_intmod = static_cast<unsigned>(numint_cvmode);
    f->cv_epsabs = numint_epsabs;
    f->cv_epsrel = numint_epsrel;
    f->weight_y_log = false;
}

}  // namespace NCurveFile
