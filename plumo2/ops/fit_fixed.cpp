// Fixed fit parameters: the instructions of "cx" and the scan lists they give.
#include "ops/fit_fixed.h"

#include <cstdio>
#include <string>
#include <vector>

#include <boost/regex.hpp>

#include "core/dialog.h"
#include "core/error.h"
#include "core/list.h"
#include "core/online_memory.h"

namespace NCurveFile {

namespace {

const char* const help_text =
    "cx input:\n  blank separated list of instructions\ninstruction:\n"
    "  <ip>+         # to make parameter number ip fixed\n"
    "  <ip>-         # to release the fixation\n"
    "  <ip>=<j-list> # to fix the parameter for scans in j-list\n";

// One instruction: parameter ip, operator '+', '-' or '=', and the scan
// list of '='.
struct Instruction {
    unsigned long ip = 0;
    char op = 0;
    std::string rest;
};

// The pattern must match the whole text, and a tail is allowed only after '='. So "1=0-2" gives ip
// 1, op '=' and rest "0-2", while "1+x" is refused.
Instruction decode(const std::string& text)
{
    static const boost::regex form("(\\d+)(\\+|\\-|\\=)(.*)");
    boost::smatch m;
    if (!boost::regex_match(text, m, form) || (m[2] != "=" && m[3].length() > 0))
        throw CError("invalid instruction " + text);
    Instruction ins;
    ins.op = m[2].str()[0];
    ins.rest = m[3];
    // The pattern lets only digits through, so the conversion can fail only by overflow; apply
    // then rejects the number like any other that is too large.
    try {
        ins.ip = std::stoul(m[1]);
    } catch (const std::out_of_range&) {
        ins.ip = static_cast<unsigned long>(-1);  // no curve file has that many parameters
    }
    return ins;
}

// Each operator replaces the parameter's whole list: "1=0-2" followed by "1=3" leaves only scan 3
// fixed.
void apply(const Instruction& ins, COlc* c)
{
    if (ins.ip >= c->PCo.size())
        throw CError("invalid parameter number");
    const unsigned last = c->nScan() - 1;  // -1 (unsigned) for no scans: the empty range
    CList& fixed = c->Fixed.at(ins.ip);
    if (ins.op == '+')
        fixed = CList(0, last);
    else if (ins.op == '-')
        fixed = CList();
    else
        fixed = CList(ins.rest, 0, last);
}

// Splitting at blanks yields an empty first piece when the answer starts with a blank; such pieces
// are dropped, since decode would refuse them.
std::vector<std::string> pieces(const std::string& answer)
{
    static const boost::regex blanks("\\s+");
    std::vector<std::string> out;
    boost::sregex_token_iterator it(answer.begin(), answer.end(), blanks, -1), end;
    for (; it != end; ++it)
        if (it->length() > 0)
            out.push_back(*it);
    return out;
}

}  // namespace

// Enter alone takes the default "help", so the question comes back until something else is typed.
void SetFixed()
{
    std::string answer;
    for (;;) {
        answer = sask("Change fix status", 1, "help");
        if (answer != "h" && answer != "help")
            break;
        std::printf("%s", help_text);
    }
    if (answer == "q")
        return;
    // Each instruction is decoded only when its turn comes and is then applied to all selected
    // curve files. An error therefore leaves the earlier instructions in force: "0+ 1*" fixes
    // parameter 0 and then throws.
    for (const std::string& text : pieces(answer)) {
        const Instruction ins = decode(text);
        NOlm::IterateC fiter;
        while (COlc* c = fiter())
            apply(ins, c);
    }
}

}  // namespace NCurveFile
