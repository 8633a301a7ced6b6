// Function catalogue of plumo2: the entries, their registration and lookup.
#include "expr/func.h"

#include <map>

#include "expr/functions.h"

// The type of the kernel pointer selects the constructor, and with it narg; the other kernel
// pointers keep their null default. A caller must therefore use the pointer that belongs to the
// arity. For narg 2 it also has to look which of f2 and f2tv is set, since both kinds report 2.
CFunc::CFunc(std::string s, func_f1 f) : s(std::move(s)), narg(1), f1(f) {}
CFunc::CFunc(std::string s, func_f2 f) : s(std::move(s)), narg(2), f2(f) {}
CFunc::CFunc(std::string s, func_f3 f) : s(std::move(s)), narg(3), f3(f) {}
CFunc::CFunc(std::string s, func_f2tv f) : s(std::move(s)), narg(2), f2tv(f) {}

namespace NFunctions {

namespace {

// The catalogue, ordered by the byte-wise comparison of the keys. Entries
// are never added or removed after Register, so pointers to them stay valid.
std::map<std::string, CFunc> fmap;

template <class Kernel>
void add(const std::string& key, const std::string& name, Kernel f)
{
    // Kernel is deduced as a plain function pointer type, so overload resolution picks the CFunc
    // constructor. emplace leaves an existing entry untouched: of two entries under one key the
    // first would stay, silently.
    fmap.emplace(key, CFunc(name, f));
}

template <class Kernel>
void add(const std::string& key, Kernel f)
{
    add(key, key, f);
}

// The keys that the grammar uses for its operators; the parser looks them
// up by these texts.
void register_operators()
{
    add("+", func_add);
    add("-", func_sub);
    add("*", func_mul);
    add("/", func_div);
    add("^", func_pow);
    add("==", func_eq);
    add("!=", func_ne);
    add(">", func_gt);
    add(">=", func_ge);
    add("<", func_lt);
    add("<=", func_le);
    add("&&", func_and);
    add("||", func_or);
    add("xor", func_xor);
    add("mod", func_mod);
    add("idiv", func_idiv);
    add("over", func_over);
    // The sign change needs a key of its own, because "-" already holds the two-argument
    // subtraction.
    add("0-", func_neg);
    add("!", func_not);
    add("?:", func_condass);
}

void register_functions_of_one()
{
    add("ln", func_ln);
    add("lg", func_lg);
    add("sqr", func_sqr);
    add("sqrt", func_sqrt);
    add("abs", func_abs);
    add("exp", func_exp);
    add("sin", func_sin);
    add("cos", func_cos);
    add("tan", func_tan);
    add("cot", func_cot);
    add("sind", func_sind);
    add("cosd", func_cosd);
    add("tand", func_tand);
    add("cotd", func_cotd);
    add("asin", func_asin);
    add("acos", func_acos);
    add("atan", func_atan);
    add("acot", func_acot);
    add("asind", func_asind);
    add("acosd", func_acosd);
    add("atand", func_atand);
    add("acotd", func_acotd);
    add("gamma", func_gamma);
    add("erf", func_erf);
    add("erfc", func_erfc);
    add("erfQ", func_erfQ);
    add("erfP", func_erfP);
    add("sinc", func_sinc);
    add("ceil", func_ceil);
    add("floor", func_floor);
    add("nint", func_nint);
}

void register_functions_of_more()
{
    add("min", func_min);
    add("max", func_max);
    add("gauss", func_gauss);
    add("gaussnn", func_gaussnn);
    // A second key for the same kernel. The entry is a separate object but carries the name
    // "gaussnn", so text built from s shows the long name.
    add("gnn", "gaussnn", func_gaussnn);
    add("cauchy", func_cauchy);
    add("kwwc", func_kwwc);
    add("kwws", func_kwws);
    add("ran", func_ran);
    add("in", func_in);
    add("skww", func_skww);
    add("q4w", func_q4w);
    add("cauchy2", func_cauchy2);
    add("intp", func_data_intp_lin);
}

}  // namespace

void Register()
{
    // A filled map marks the work as done, which makes repeated calls harmless.
    if (!fmap.empty())
        return;
    register_operators();
    register_functions_of_one();
    register_functions_of_more();
}

// Gives null for every key until Register has run. The entry stays owned by the map, so callers
// must not delete it.
const CFunc* find(std::string key)
{
    auto it = fmap.find(key);
    return it == fmap.end() ? nullptr : &it->second;
}

}  // namespace NFunctions
