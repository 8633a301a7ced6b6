// Curve integrals: parameters, fit quality and integrals of curve scans.
#include "ops/curve_integral.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <limits>
#include <sstream>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/list.h"
#include "core/utilities.h"
#include "core/online_memory.h"
#include "core/line_input.h"
#include "core/restore_on_failure.h"
#include "expr/tree.h"
#include "ops/curve_file.h"
#include "ops/integral_tune.h"
#include "ops/z_grouping.h"

namespace NCurveFile {

// The bounds start as the whole axis. They keep the last answers of "ci", serve as the defaults of
// its next questions, and are read by scan_value, so they must be set before an "i" integral.
double numint_bound_low = -std::numeric_limits<double>::infinity();
double numint_bound_hig = std::numeric_limits<double>::infinity();

}  // namespace NCurveFile

namespace {

// The curve scan that myeval evaluates.
struct IntegrandData {
    const COlc* fc;            // the curve file
    unsigned k;                // its index in the on-line memory
    unsigned j;                // the scan
    // Null as long as every evaluation succeeded; NumericIntegral tests it after the integration.
    std::exception_ptr error;  // first failure inside the integrand
};

// The curve at x. Errors must not cross the C code of GSL: the first one
// is kept and thrown again after the integration.
double myeval(double x, void* data)
{
    IntegrandData* d = static_cast<IntegrandData*>(data);
    // After a failure the formula is not evaluated again: the remaining calls return 0 at once,
    // and the first error is not replaced by a later one.
    if (d->error)
        return 0;
    try {
        return d->fc->T->tree_curve_val_sca(x, d->k, d->j);
    } catch (...) {
        d->error = std::current_exception();
        return 0;
    }
}

// The value that "ci" extracts from scan j in the given mode.
double scan_value(const COlc* fin, unsigned k, unsigned j, const std::string& mode, int ip)
{
    const CCurve& c = fin->VC[j];
    if (mode == "p")
        return c.P.at(ip);
    // The comparison must come before the index: it limits mode[1] to '0'..'2', so the subtraction
    // gives 0..2.
    if (mode == "q0" || mode == "q1" || mode == "q2")
        return c.Quality[mode[1] - '0'];
    if (mode == "i")
        return NCurveFile::NumericIntegral(fin, &c, k, j, NCurveFile::numint_bound_low,
                                           NCurveFile::numint_bound_hig);
    throw CError("invalid mode");
}

// The data file header: the curve file's, x from its last z coordinate.
COld output_header(const COlc* fin, const std::string& mode, int ip,
                   const std::string& name, const CCoord& ico)
{
    COld fout(fin);
    std::string base = fin->name;
    // With the name "p1", both "fit_run" and "run" lead to "p1_run".
    if (base.compare(0, 4, "fit_") == 0)
        base.erase(0, 4);
    fout.name = name + "_" + base;
    // The last z coordinate is copied before it is removed, and there must be one; IntegrateFile
    // sees to that by testing nZ().
    fout.xco = fout.ZCo.back();
    fout.ZCo.pop_back();
    fout.yco = ico;
    fout.lDoc.push_back("ci " + (mode == "p" ? strg(ip) : mode));
    return fout;
}

void store_quantity(const COlc* fin, unsigned k, const std::string& mode, int ip,
                    const std::string& name, const CCoord& ico)
{
    // All values are computed before the file is added, so an error in any scan stores nothing for
    // this curve file. A curve file without scans is stored as an empty data file.
    COld fout = output_header(fin, mode, ip, name, ico);
    std::vector<double> x = NOperate::LastZ(*fin);
    std::vector<double> y(fin->nScan());
    for (unsigned j = 0; j < fin->nScan(); ++j)
        y[j] = scan_value(fin, k, j, mode, ip);
    // Scans with z = (1,10), (1,20), (2,10), (2,30) become two scans, with x = 10, 20 and x = 10,
    // 30.
    fout.VS = NOperate::GroupByZ(*fin, x, y);
    NOlm::OloAdd(&fout);
}

void print_quantity(const COlc* fin, unsigned k, const std::string& mode, int ip,
                    const std::string& name)
{
    // Lines are printed as the values come, so those of earlier scans are already out when a later
    // scan fails.
    for (unsigned j = 0; j < fin->nScan(); ++j) {
        std::ostringstream val;
        val << scan_value(fin, k, j, mode, ip);
        std::printf("%s: %s = %s\n", fin->name.c_str(), name.c_str(), val.str().c_str());
    }
}

void print_menu()
{
    std::printf("Generate integral file:\n"
                "   <list of numbers>   extract curve parameters\n"
                "   *                   extract all curve parameters\n"
                "   q0 | q1 | q2        extract fit metrics\n"
                "   i                   numeric integral\n");
}

void ask_bounds()
{
    // The hint is shown only if no answers are waiting, as in "ci i 0 inf" given on one line.
    if (NRead::stack_empty())
        std::printf("integration bounds: -inf,inf are allowed\n");
    NCurveFile::numint_bound_low = dask("Integrate from", 1, NCurveFile::numint_bound_low);
    NCurveFile::numint_bound_hig = dask("Integrate to", 1, NCurveFile::numint_bound_hig);
}

}  // namespace

namespace NCurveFile {

double NumericIntegral(const COlc* fc, const CCurve*, unsigned k, unsigned j, double low,
                       double hig, mystd::IntegrationWorkspace* ws)
{
    // The data may live on the stack because the integration is over before this function returns.
    IntegrandData data{fc, k, j, nullptr};
    double val = mystd::Integrate(myeval, &data, low, hig, static_cast<unsigned>(numint_mode),
                                  numint_epsabs, numint_epsrel, ws);
    // The error is thrown only after the integrator has returned; val is dropped then, since it
    // was computed with zeros in place of the failed evaluations.
    if (data.error)
        std::rethrow_exception(data.error);
    return val;
}

void IntegrateFile(const COlc* fin, unsigned k, const std::string& mode, int ip,
                   const std::string& name, const CCoord& ico)
{
    if (fin->nZ() >= 1)
        store_quantity(fin, k, mode, ip, name, ico);
    else
        print_quantity(fin, k, mode, ip, name);
}

void IntegralProperty()
{
    // The option lasts from one "ci" to the next as the default answer. The guards are set up
    // before the first question, while option and bounds still hold their previous values.
    static std::string option = "*";
    RestoreOnFailure keep_option(&option);
    RestoreOnFailure keep_low(&numint_bound_low);
    RestoreOnFailure keep_high(&numint_bound_hig);
    if (NRead::stack_empty())
        print_menu();
    option = wask("Option", 1, option);
    if (option == "i")
        ask_bounds();
    // The first character alone decides between a parameter list and a mode. The cast is needed
    // because std::isdigit is undefined for negative char values.
    const bool parameters = std::isdigit(static_cast<unsigned char>(option[0])) || option == "*";
    bool new_selection = false;
    NOlm::IterateC fiter;
    while (const COlc* fin = fiter()) {
        // The iterator has already moved past the file it returned, hence the -1.
        const unsigned k = fiter.Sel.V[fiter.iV - 1];
        // The new selection is begun once, and only when a file with z coordinates comes up. If
        // all files merely print, the user's selection stays as it was.
        if (fin->nZ() >= 1 && !new_selection) {
            NOlm::SelNew();
            new_selection = true;
        }
        if (!parameters) {
            IntegrateFile(fin, k, option, -1, option, CCoord("mode", ""));
            continue;
        }
        // The list is read anew for each file because its upper bound depends on that file: "3" is
        // refused for a file with two parameters, whose range is 0 to 1.
        CList list(option, 0, fin->nPar() - 1);
        for (unsigned ip : list.V)
            IntegrateFile(fin, k, "p", ip, "p" + strg(ip), fin->PCo[ip]);
    }
}

}  // namespace NCurveFile
