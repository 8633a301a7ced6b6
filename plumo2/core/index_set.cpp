// Index sets: the parser of their list texts, the iterator and the dialog.
#include "core/index_set.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "core/dialog.h"

namespace IndexParse {

namespace {

// What a parse does with the values it reads.
enum bla { TEST = 0, SET = 2 };

// One parse: reads the text and hands its values to saveto.
class Parser {
public:
    Parser(bla client, std::set<unsigned>* saveto, unsigned p0, unsigned pn)
        : client_(client), saveto_(saveto), p0_(p0), pn_(pn)
    {
    }
    // True on failure.
    bool list(const std::string& s) const;

private:
    bla client_;                   // TEST: syntax only; SET: insert into *saveto_
    std::set<unsigned>* saveto_;   // receives the values (null for TEST)
    unsigned p0_;                  // first valid index
    unsigned pn_;                  // number of valid indices; 0: no bounds

    bool stepped_range(const std::string& piece) const;
    bool range(const std::string& text, long long step) const;
    // *known false: a "*" without bounds, accepted by the syntax check.
    bool value(const std::string& text, bool second, unsigned* val, bool* known) const;
    void hand_on(unsigned first, unsigned last, long long step) const;
};

// An integer with nothing after it (leading blanks and a sign allowed)
// that fits a long long.
bool read_integer(const std::string& text, long long* val)
{
    const char* begin = text.c_str();
    char* end;
    errno = 0;
    *val = std::strtoll(begin, &end, 10);
    return end != begin && *end == '\0' && errno == 0;
}

bool Parser::list(const std::string& s) const
{
    if (s == "-")
        return false;
    size_t start = 0;
    while (start < s.size()) {
        size_t comma = s.find(',', start);
        if (comma == std::string::npos)
            comma = s.size();
        if (stepped_range(s.substr(start, comma - start)))
            return true;
        start = comma + 1;
    }
    return false;
}

bool Parser::stepped_range(const std::string& piece) const
{
    size_t dot = piece.find('.');
    if (dot == std::string::npos)
        return range(piece, 1);
    std::string steptext = piece.substr(dot + 1);
    long long step;
    // A step is out of range beyond the long longs, and so is the
    // smallest long long, whose magnitude is not one.
    if (!read_integer(steptext, &step) || step == 0 || step == LLONG_MIN) {
        std::printf("! invalid input: invalid skip factor [%s]\n", steptext.c_str());
        return true;
    }
    return range(piece.substr(0, dot), step);
}

bool Parser::range(const std::string& text, long long step) const
{
    unsigned first, last;
    bool first_known = true, last_known = true;
    if (text == "*") {
        if (pn_ == 0)
            return client_ != TEST;
        first = p0_;
        last = p0_ + pn_ - 1;
    } else {
        size_t dash = text.find('-');
        std::string lower = dash == std::string::npos ? text : text.substr(0, dash);
        std::string upper = dash == std::string::npos ? text : text.substr(dash + 1);
        if (value(upper, true, &last, &last_known) ||
            value(lower, false, &first, &first_known))
            return true;
    }
    if (!first_known || !last_known)
        return false;
    if (step > 0 && last < first) {
        std::printf("! invalid input: invalid interval [%s]\n", text.c_str());
        return true;
    }
    if (step < 0 && first < last) {
        std::printf("! ascending interval [%s] with skip=%lld<0\n", text.c_str(), step);
        return true;
    }
    hand_on(first, last, step);
    return false;
}

bool Parser::value(const std::string& text, bool second, unsigned* val, bool* known) const
{
    if (text == "*") {
        if (pn_ == 0) {
            *known = false;
            return client_ != TEST;
        }
        *val = second ? p0_ + pn_ - 1 : p0_;
        return false;
    }
    long long v;
    if (!read_integer(text, &v) || v < 0 || v > UINT_MAX) {
        std::printf("! invalid input: invalid list value [%s]\n", text.c_str());
        return true;
    }
    unsigned long long uv = v;
    if (client_ != TEST && pn_ != 0 && (uv < p0_ || uv >= 1ull * p0_ + pn_)) {
        std::printf("! invalid input: list value [%s] out of bounds (%u,%u( \n",
                    text.c_str(), p0_, pn_);
        return true;
    }
    *val = static_cast<unsigned>(v);
    return false;
}

// The values from first towards last in steps of |step|; the loops stop
// before a value would pass last, so no unsigned counter wraps.
void Parser::hand_on(unsigned first, unsigned last, long long step) const
{
    if (client_ == TEST)
        return;
    unsigned long long mag = step < 0 ? -step : step;
    if (step > 0) {
        for (unsigned v = first;; v += mag) {
            saveto_->insert(v);
            if (last - v < mag)
                return;
        }
    }
    for (unsigned v = first;; v -= mag) {
        saveto_->insert(v);
        if (v - last < mag)
            return;
    }
}

}  // namespace

}  // namespace IndexParse

bool IndexSet::parse(std::string s, unsigned v0, unsigned vn)
{
    T.clear();
    IndexParse::Parser parser(IndexParse::SET, &T, v0, vn);
    bool failed = parser.list(s);
    if (failed)
        T.clear();
    return failed;
}

bool IndexSet::parse_within(const std::string& s, unsigned v0, unsigned vn)
{
    if (vn > 0)
        return parse(s, v0, vn);
    // No valid index: the syntax is read, and only a text that names no
    // index ("-" or the empty text) succeeds. A range is never built.
    T.clear();
    IndexParse::Parser syntax(IndexParse::TEST, nullptr, 0, 0);
    if (syntax.list(s))
        return true;
    return s != "-" && !s.empty();
}

bool IndexSet::contains(unsigned val) const
{
    return T.count(val) > 0;
}

IndexSet IndexSet::insert(unsigned val)
{
    T.insert(val);
    return *this;
}

IndexSet IndexSet::clear()
{
    T.clear();
    return *this;
}

IndexSetIterator::IndexSetIterator(IndexSet set) : IndexSet(std::move(set))
{
    reset();
}

void IndexSetIterator::reset()
{
    pos = 0;
    i = 0;
    dir = 1;
}

void IndexSetIterator::reset(IndexSet set)
{
    T = std::move(set.T);
    reset();
}

void IndexSetIterator::setback()
{
    pos = T.size();
    i = T.size();
    dir = -1;
}

void IndexSetIterator::setback(IndexSet set)
{
    T = std::move(set.T);
    setback();
}

bool IndexSetIterator::operator()(unsigned* val)
{
    if (dir > 0) {
        if (pos >= T.size())
            return false;
        *val = *std::next(T.begin(), pos++);
        ++i;
        return true;
    }
    if (pos == 0)
        return false;
    *val = *std::next(T.begin(), --pos);
    --i;
    return true;
}

void IndexSetIterator::stepback()
{
    if (dir > 0 && pos > 0)
        --pos;
    else if (dir < 0 && pos < T.size())
        ++pos;
}

namespace IndexDialog {

const char* const helptext =
    "a list (a set of indices):\n"
    "    list:            <empty_list> | <finite_list> | <infinite_list>\n"
    "    empty_list:      -\n"
    "    finite_list:     <range_with_skip> { , <range_with_skip> }\n"
    "    infinite_list:   *\n"
    "    range_with_skip: <range> [ . <skip> ]\n"
    "    range:           <bound> [ - <bound>]\n"
    "    skip:            (integer >= 1)\n"
    "    bound:           * | (integer >= 0)\n";

char decode(const std::string& resp, std::string* rval)
{
    if (resp.empty())
        return 'd';
    if (resp == "?")
        return 'h';
    *rval = resp;
    IndexParse::Parser parser(IndexParse::TEST, nullptr, 0, 0);
    return parser.list(resp) ? 'h' : 'v';
}

}  // namespace IndexDialog

std::string index_ask(const std::string& quest, std::string def, unsigned, unsigned)
{
    int flags = def.empty() ? 4 : 5;
    return myask<std::string>(quest, flags, def, IndexDialog::helptext, IndexDialog::decode);
}
