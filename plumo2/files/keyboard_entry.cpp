// Keyboard entry "fr": one data file from numbers typed or fed by a macro, guided by menus of input modes.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/online_memory.h"
#include "core/utilities.h"
#include "files/data_entry.h"

namespace {

// The answers of "fr", offered as defaults at the next call. An input mode
// that the command refuses is not kept: the mode before it stays.
struct Answers {
    std::string name;    // the file name
    CCoord x, y, z;      // the coordinates; z with an empty name: none
    int xmode = -1;      // x input mode; -1 is refused, so the first use needs an answer
    int ymode = -1;      // y input mode of x modes 1 and 2
    int xcol = 0;        // columns of multicolumn input, counted from 0
    int ycol = 0;
    int zcol = 0;
    int zmode = 0;       // z input mode, as last asked
    int ystep = 0;       // step of the y column from scan to scan (z mode 2)
    int ylast = 0;       // the last y column of such steps
};

void print_lines(std::initializer_list<const char*> lines)
{
    for (const char* l : lines)
        std::printf("%s\n", l);
}

// A point question "[n] " with an empty default that is not shown.
std::string ask_point(int n)
{
    return sask("[" + strg(n) + "] ", 3, "");
}

// The count of numbers up to column col (counted from 0).
size_t through(int col)
{
    return static_cast<size_t>(col) + 1;
}

// The numbers of text, at most nmax, invalid items refused: false on an
// invalid item (the numbers before it stay in *v).
bool numbers(const std::string& text, size_t nmax, std::vector<double>* v)
{
    return mystd::str2vec(text, v, static_cast<unsigned>(nmax), true);
}

// One run of "fr" with the answers A.
class KeyboardEntry {
public:
    explicit KeyboardEntry(Answers& answers)
        : A(answers), xmode_before(answers.xmode), ymode_before(answers.ymode)
    {
    }

    // Asks the modes and reads the scans; false when the command ends
    // without a file.
    bool run()
    {
        return ask_modes() && read_scans();
    }

    COld d;  // the file being made

private:
    bool ask_modes()
    {
        d.name = A.name = wask("Save as", 1, A.name);
        d.xco = A.x.Ask("x", A.x);
        d.yco = A.y.Ask("y", A.y);
        std::printf("if there is only one scan, answer \"\\\" to the following:\n");
        A.z.Ask("z", A.z);
        has_z = !A.z.name.empty();
        if (has_z)
            d.ZCo.push_back(A.z);
        print_lines({"input modes:", "  (1) enter x pointwise", "  (2) set regular x values",
                     "  (3) enter x-y pairs", "  (4) select x,y from multicolumn input",
                     "  (5) select x,y,z from multicolumn input"});
        const int xmode = iask("Option", 1, A.xmode);
        if (xmode == 5 && !has_z)
            throw CError("need z coordinate for this option");
        if (xmode < 0 || xmode > 5)
            throw CError("invalid option");
        A.xmode = xmode;
        if (A.xmode == 0)
            return false;
        return ask_columns() && ask_zmode();
    }

    bool ask_columns()
    {
        if (A.xmode <= 2) {
            print_lines({"input modes:", "  (1) enter y pointwise", "  (2) set regular y values",
                         "  (3) select y from multicolumn input"});
            const int ymode = iask("Option", 1, A.ymode);
            if (ymode < 1 || ymode > 3)
                throw CError("invalid option");
            A.ymode = ymode;
            if (A.ymode == 3)
                return (A.ycol = iask("y from column #", 1, A.ycol)) >= 0;
        } else if (A.xmode == 3) {
            A.xcol = 0;
            A.ycol = 1;
        } else {
            if ((A.xcol = iask("x from column #", 1, A.xcol)) < 0)
                return false;
            return (A.ycol = iask("y from column #", 1, A.ycol)) >= 0;
        }
        return true;
    }

    bool ask_zmode()
    {
        if (A.xmode == 5) {
            zmode = 3;
            return (A.zcol = iask("z0 from column", 1, A.zcol)) >= 0;
        }
        if (!has_z) {
            zmode = 0;
            return true;
        }
        std::printf("at present, we allow only _one_ z value per scan\n");
        print_lines({"input modes:", "  (1) enter z per spectrum",
                     "  (2) select z from multi-z header line"});
        zmode = iask("Option", 1, A.zmode);
        if (zmode < 0 || zmode > 2)
            throw CError("invalid option");
        const bool y_from_columns = A.xmode == 4 || (A.xmode <= 2 && A.ymode == 3);
        if (zmode == 2 && !y_from_columns)
            throw CError("invalid combination of options: y is not read from multicolumn format");
        A.zmode = zmode;
        if (zmode == 2) {
            step = A.ystep = iask("step in number of y column", 1, A.ystep);
            if (step != 0)
                A.ylast = iask("last y column", 1, A.ylast);
        }
        return true;
    }

    // The z value of the next scan (z modes 1 and 2) into z; false at the
    // end of the input.
    bool read_z()
    {
        std::vector<double> v;
        if (zmode == 1) {
            const std::string ans = sask("Enter z value", 1, "");
            numbers(ans, 2, &v);
            if (v.empty()) {
                std::printf("found no z in line [%s] => assuming end-of-input\n", ans.c_str());
                return false;
            }
            z = v[0];
        } else if (zmode == 2) {
            const std::string ans = sask("Enter header line with z values", 1, "");
            if (!numbers(ans, through(A.ycol), &v)) {
                std::printf("-> bad input\n");
                return false;
            }
            if (v.size() < through(A.ycol)) {
                std::printf("-> not enough entries in header\n");
                return false;
            }
            z = v[A.ycol];
        }
        return true;
    }

    // x mode 1: x values until an answer that is no number.
    void read_x(CScan* s)
    {
        std::printf("Enter x values (or empty line to exit):\n");
        for (;;) {
            double x;
            if (std::sscanf(ask_point(n).c_str(), "%lg", &x) != 1)
                return;
            s->push_xy(x, 0);
            ++n;
        }
    }

    // x modes 3 to 5: rows of columns until an empty row. In z mode 3 a
    // row with another z value closes the scan and begins the next.
    void read_rows(CScan* s)
    {
        std::printf("Enter data row (or empty line to exit):\n");
        const int widest = std::max({A.xcol, A.ycol, zmode == 3 ? A.zcol : 0});
        bool first = true;
        for (;;) {
            const std::string row = ask_point(n);
            if (row.empty())
                return;
            std::vector<double> v;
            if (!numbers(row, through(widest), &v)) {
                std::printf(" could not extract value no. %u from string [%s]\n",
                            static_cast<unsigned>(widest), row.c_str());
                continue;
            }
            if (v.size() < through(widest)) {
                std::printf("-> not enough entries in line\n");
                continue;
            }
            if (zmode == 3) {
                if (!first && !(v[A.zcol] == z)) {
                    store(s);
                    *s = CScan();
                }
                z = v[A.zcol];
            }
            first = false;
            s->push_xy(v[A.xcol], v[A.ycol]);
            ++n;
        }
    }

    // x modes 1 and 2: one y value per point of the scan.
    void read_y(CScan* s)
    {
        const unsigned m = s->size();
        if (A.ymode == 2) {
            A.ymode = ymode_before;
            throw CError("case 2 broken, ygrid undefined");
        }
        if (A.ymode == 1) {
            std::printf("Enter %u y values:\n", m);
            for (unsigned p = 0; p < m; ++p) {
                const std::string q = "x[" + strg(p) + "] = " + strg(s->x[p]) + " -> ";
                while (std::sscanf(sask(q).c_str(), "%lg", &s->y[p]) != 1) {
                }
            }
            return;
        }
        std::printf("Enter %u lines with y values:\n", m);
        for (unsigned p = 0; p < m; ++p) {
            const std::string q = "x[" + strg(p) + "] =" + strg(s->x[p]) + " -> ";
            for (;;) {
                const std::string ans = sask(q);
                std::vector<double> v;
                if (!numbers(ans, through(A.ycol), &v)) {
                    std::printf(" could not extract y value no. %u from string [%s]\n",
                                static_cast<unsigned>(A.ycol), ans.c_str());
                    continue;
                }
                if (v.size() < through(A.ycol)) {
                    std::printf("-> not enough entries in line\n");
                    continue;
                }
                s->y[p] = v[A.ycol];
                break;
            }
        }
    }

    // Appends the scan, with its z value when the file has a z coordinate.
    void store(CScan* s)
    {
        if (has_z)
            s->z = {z};
        d.VS.push_back(*s);
    }

    // The scans one after the other; false when no file is to be made.
    bool read_scans()
    {
        for (;;) {
            CScan s;
            if (!read_z())
                break;
            if (A.xmode == 1)
                read_x(&s);
            else if (A.xmode == 2) {
                A.xmode = xmode_before;
                throw CError("case 2 broken");
            }
            else
                read_rows(&s);
            if (n == 0)
                return false;
            if (A.xmode <= 2)
                read_y(&s);
            store(&s);
            if (zmode == 0 || zmode == 3 || !next_column())
                break;
        }
        return !d.VS.empty();
    }

    // z modes 1 and 2: the next scan, after a step of the y column; false
    // when the step passes the last y column or would go below column 0.
    bool next_column()
    {
        if (step == 0)
            return true;
        const long long next = static_cast<long long>(A.ycol) + step;
        if (next > std::numeric_limits<int>::max())
            return false;
        A.ycol = static_cast<int>(next);
        if (step > 0)
            return A.ycol <= A.ylast;
        return A.ycol >= A.ylast && A.ycol >= 0;
    }

    Answers& A;
    const int xmode_before;  // the x and y input modes before this run, kept
    const int ymode_before;  // when the run refuses the new ones (mode 2)
    bool has_z = false;  // the file has a z coordinate
    int zmode = 0;       // 0 none, 1 typed per scan, 2 from a header line, 3 from a column
    int step = 0;        // step of the y column per scan (z mode 2)
    int n = 0;           // the point counter over all scans
    double z = 0;        // the z value of the current scan; 0 when none is asked
};

}  // namespace

namespace NEdif {

void ReadIn()
{
    static Answers answers;
    KeyboardEntry entry(answers);
    if (!entry.run()) {
        NRead::end_early();
        return;
    }
    NOlm::SelNew();
    NOlm::OloAdd(&entry.d);
}

}  // namespace NEdif
