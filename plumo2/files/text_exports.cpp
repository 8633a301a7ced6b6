// Text exports of data files: csv (a line of y values per scan) and tab (blocks of x y lines).
#include <cstdio>

#include "core/error.h"
#include "files/file_out.h"

namespace {

const COld* data_file(const CEle* e, const char* fmt)
{
    const COld* d = e->D();
    if (!d)
        throw CError(std::string(fmt) + " save only for data files");
    return d;
}

}  // namespace

namespace NFileOut {

void Save_csv(std::FILE* file, const CEle* e)
{
    for (const CScan& s : data_file(e, "csv")->VS) {
        for (double y : s.y)
            std::fprintf(file, "%g\t", y);
        std::fprintf(file, "\n");
    }
}

void Save_tab(std::FILE* file, const CEle* e)
{
    for (const CScan& s : data_file(e, "tab")->VS) {
        for (size_t i = 0; i < s.z.size(); ++i)
            std::fprintf(file, i ? "\t%g" : "%g", s.z[i]);
        std::fprintf(file, "\n");
        for (unsigned i = 0; i < s.size(); ++i)
            std::fprintf(file, "%g\t%g\n", s.x[i], s.y[i]);
        std::fprintf(file, "\n");
    }
}

}  // namespace NFileOut
