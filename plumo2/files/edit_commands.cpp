// Editing commands: names, real parameters, documentation lines, new grids.
// The coordinate editor "ec" is in coordinate_edit.cpp.
#include "files/edit_commands.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/index_set.h"
#include "core/line_input.h"
#include "core/utilities.h"
#include "core/online_memory.h"
#include "core/restore_on_failure.h"

namespace NEdif {

namespace {

// The real parameters of the selected files, as "en" lists them.
struct ParTable {
    std::vector<CCoord> AllR;  // each coordinate once, in order of first appearance
    std::vector<double> RVal;  // per entry: the value of the first file that has it
    std::vector<int> RStat;    // per entry: 1 values differ, 2 some file lacks it
};

ParTable collect_parameters()
{
    ParTable t;
    for (unsigned k : NOlm::FSel.V)
        for (const CParam& p : NOlm::MOM[k].P()->RPar) {
            bool known = false;
            for (const CCoord& co : t.AllR)
                known = known || co == p.Co;
            if (known)
                continue;
            t.AllR.push_back(p.Co);
            t.RVal.push_back(p.val);
            t.RStat.push_back(0);
        }
    for (unsigned ii = 0; ii < t.AllR.size(); ++ii)
        for (unsigned k : NOlm::FSel.V) {
            const CParam* p = RFind(&NOlm::MOM[k], t.AllR[ii]);
            if (!p)
                t.RStat[ii] |= 2;
            else if (p->val != t.RVal[ii])
                t.RStat[ii] |= 1;
        }
    return t;
}

void list_parameters(const ParTable& t)
{
    for (unsigned ii = 0; ii < t.AllR.size(); ++ii) {
        std::printf("   %3u %.40s", ii, t.AllR[ii].str().c_str());
        if (t.RStat[ii] & 1)
            std::printf("<different values> ");
        else
            std::printf("%18.10g ", t.RVal[ii]);
        std::printf(t.RStat[ii] & 2 ? "<partially undefined>\n" : "\n");
    }
}

// Every selected file gets the value for the parameter co, added where
// it is missing.
void set_everywhere(const CCoord& co, double val)
{
    for (unsigned k : NOlm::FSel.V) {
        CParam* p = RFind(&NOlm::MOM[k], co);
        if (p)
            p->val = val;
        else
            NOlm::MOM[k].P()->RPar.push_back(CParam(co, val));
    }
}

void add_parameter()
{
    CCoord co;
    co.Ask("New parameter");
    double val = dask("Value", 0, 0);
    for (unsigned k : NOlm::FSel.V)
        NOlm::MOM[k].P()->RPar.push_back(CParam(co, val));
}

// An answer that "en" refuses: the bell, and the words typed after it on
// its line are dropped, as for a refused answer of any dialog.
void refuse()
{
    std::printf("%c", mystd::BEL);
    NRead::drop_after_refusal();
}

// Asks what to do with parameter iz; false when the whole command ends.
bool act_on_parameter(unsigned iz, const CCoord& co)
{
    for (;;) {
        std::string ans = wask("Action on r-par[" + strg(iz) + "] <val,d,q,<>>", 0, "");
        double val;
        if (ans == "h") {
            std::printf(" q     quit\n d     delete entry\n <val> set uniform value\n"
                        " f     set value per file\n");
        } else if (ans == "q") {
            return false;
        } else if (ans == "d" || ans.empty()) {
            return true;
        } else if (std::sscanf(ans.c_str(), "%lg", &val) == 1) {
            set_everywhere(co, val);
            return true;
        } else {
            refuse();
        }
    }
}

// Parameter numbers that name listed parameters; false (after the bell)
// for an invalid text or a number beyond the list.
bool read_numbers(const std::string& ans, unsigned n, IndexSet* set)
{
    if (set->parse_within(ans, 0, n) || (!set->T.empty() && *set->T.rbegin() >= n)) {
        refuse();
        return false;
    }
    return true;
}

}  // namespace

CParam* RFind(CEle* e, CCoord OneR)
{
    for (CParam& p : e->P()->RPar)
        if (p.Co == OneR)
            return &p;
    return nullptr;
}

void EditDoc()
{
    bool first = true;
    for (unsigned k : NOlm::FSel.V) {
        if (!first)
            std::printf("\n");
        first = false;
        std::printf("%u\n", k);
        for (const std::string& line : NOlm::MOM[k].P()->lDoc)
            std::printf("%s\n", line.c_str());
    }
}

void EditFNam()
{
    NOlm::IterateEle fiter;
    while (CEle* e = fiter()) {
        COlo* f = e->P();
        std::string name = wask("Rename " + f->name, 1, f->name);
        if (name == f->name)
            continue;
        f->lDoc.push_back("ef " + name + " # < " + f->name);
        f->name = name;
    }
}

void EditNumpar()
{
    for (;;) {
        ParTable t = collect_parameters();
        list_parameters(t);
        for (;;) {
            std::string ans = wask("Modify r-pars (h=help) ?", 3, "q");
            if (ans == "h") {
                std::printf("Enter either list of r-par numbers or a:add\n");
                continue;
            }
            if (ans == "q" || ans.empty())
                return;
            if (ans == "a") {
                add_parameter();
                break;
            }
            IndexSet set;
            if (!read_numbers(ans, t.AllR.size(), &set))
                continue;
            for (unsigned iz : set.T)
                if (!act_on_parameter(iz, t.AllR[iz]))
                    return;
            break;
        }
    }
}

void MakeGrid()
{
    static int ni = 1, nj = 1;
    RestoreOnFailure keep_ni(&ni);
    RestoreOnFailure keep_nj(&nj);
    int n = iask("Number of points per scan", 1, ni);
    if (n <= 0) {
        NRead::end_early();
        return;
    }
    ni = n;
    n = iask("Number of scans", 1, nj);
    if (n <= 0) {
        NRead::end_early();
        return;
    }
    nj = n;
    // The grid is built and then copied into the on-line memory: a size
    // that could never be held is refused before either exists.
    const double points = static_cast<double>(ni) * nj;
    if (!mystd::fits_in_memory(2 * (points * 2 * sizeof(double) + nj * sizeof(CScan))))
        throw CError("out of memory");
    std::string def = "grid" + strg(ni) + (nj > 1 ? "x" + strg(nj) : "");
    COld grid;
    grid.name = wask("Save as", 1, def);
    grid.xco = CCoord("x", "");
    grid.yco = CCoord("y", "");
    if (nj > 1)
        grid.ZCo.push_back(CCoord("z", ""));
    for (int j = 0; j < nj; ++j) {
        CScan s;
        s.x.reserve(ni);
        s.y.reserve(ni);
        for (int i = 0; i < ni; ++i)
            s.push_xy(i / (ni + 1.0), 0);
        if (nj > 1)
            s.z.push_back(j);
        grid.VS.push_back(s);
    }
    NOlm::SelNew();
    NOlm::OloAdd(&grid);
}

}  // namespace NEdif
