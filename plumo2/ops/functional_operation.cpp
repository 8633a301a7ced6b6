// Functional operations: running integral, derivative and the autocorrelation that is out of service.
#include "ops/functional_operation.h"

#include <vector>

#include "core/error.h"
#include "core/online_memory.h"

namespace NOperate {

namespace {

// Runs op on each selected data file: on the file itself under the
// overwrite flag, else on a copy that is stored after a new selection.
template <class Op>
void on_each_data_file(Op op)
{
    NOlm::IterateD fiter;
    if (!NOlm::overwrite)
        NOlm::SelNew();
    while (COld* d = fiter()) {
        if (NOlm::overwrite) {
            op(*d);
            continue;
        }
        COld w = *d;
        op(w);
        NOlm::OloAdd(&w);
    }
}

// Y[0] = 0, Y[i+1] = Y[i] + (x[i+1] - x[i]) (y[i+1] + y[i]) / 2.
void integrate_scan(CScan& s)
{
    const unsigned n = s.size();
    if (n == 0)
        return;
    std::vector<double> Y(n);
    Y[0] = 0;
    for (unsigned i = 0; i + 1 < n; ++i)
        Y[i + 1] = Y[i] + (s.x[i + 1] - s.x[i]) * (s.y[i + 1] + s.y[i]) * 0.5;
    s.y = Y;
}

// One point per pair of neighbours: the midpoint and the difference
// quotient, 0 where the two x are equal; no error bars.
void derivate_scan(CScan& s)
{
    const unsigned n = s.size();
    CScan out;
    out.z = s.z;
    out.dz = s.dz;
    for (unsigned i = 0; i + 1 < n; ++i) {
        const double dx = s.x[i + 1] - s.x[i];
        out.push_xy((s.x[i] + s.x[i + 1]) * 0.5, dx == 0 ? 0 : (s.y[i + 1] - s.y[i]) / dx);
    }
    s = out;
}

}  // namespace

void FunctionalIntegrate()
{
    on_each_data_file([](COld& w) {
        w.yco = CCoord("Int d" + w.xco.name + " " + w.yco.name, w.xco.unit + " * " + w.yco.unit);
        w.lDoc.push_back("ofi");
        for (CScan& s : w.VS)
            integrate_scan(s);
    });
}

void FunctionalDerivate()
{
    on_each_data_file([](COld& w) {
        w.yco = CCoord("d" + w.yco.name + " / d" + w.xco.name, w.yco.unit + " / " + w.xco.unit);
        w.lDoc.push_back("ofd");
        for (CScan& s : w.VS)
            derivate_scan(s);
    });
}

void FunctionalAutocorrelate()
{
    on_each_data_file([](COld& w) {
        w.yco = CCoord("ac{" + w.yco.name + "}", w.yco.unit + "^2");
        w.lDoc.push_back("ofac");
        if (w.nScan() > 0)
            throw CError(w.VS[0].size() > 2 ? "AC ausser Betrieb" : "AC n<=2");
    });
}

}  // namespace NOperate
