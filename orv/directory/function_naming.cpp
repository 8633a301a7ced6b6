// Function evaluation for operations: the name and unit of the coordinate
// that a numbered function yields.
#include <string>

#include "directory/function_evaluation.h"

namespace orv {

namespace {

using Name = Text<40>;

// The used part of a followed by the pieces: "joined" texts.
std::string join(CTxt a, const std::string& b, const std::string& c = "") {
  return a.used() + b + c;
}

bool blank(CTxt t) { return lenu(t) == 0; }

// Rule S: x when the names are equal or z is blank, else x op z.
std::string sum_name(CTxt x, CTxt z, const char* op) {
  return x == z || blank(z) ? x.used() : join(x, op, z.used());
}

// Rule M for the unit of a product: cancelling units give a blank unit.
std::string product_unit(CTxt x, CTxt z) {
  if (Name(join(x, "-1")) == z || Name(join(z, "-1")) == x) return "";
  if (blank(z)) return x.used();
  if (blank(x)) return z.used();
  return join(x, "*", z.used());
}

// Rule D for the name and the unit of a quotient.
void quotient(CTxt x, CTxt z, std::string& name, bool for_unit) {
  if (blank(z))
    name = x.used();
  else if (blank(x))
    name = "1/" + z.used();
  else if (x == z)
    name = for_unit ? "" : join(x, "/idem");
  else
    name = join(x, "/", z.used());
}

// Rule R for the name and the unit of the inverse quotient.
std::string inverse_quotient(CTxt x, CTxt z) {
  if (blank(z)) return "1/" + x.used();
  if (blank(x)) return z.used();
  if (x == z) return "";
  return join(z, "/", x.used());
}

std::string named_unless_equal(CTxt x, CTxt z, const std::string& other) {
  return x == z ? x.used() : other;
}

// The functions of one argument whose result is named "symbol x".
struct Prefixed {
  int n;
  const char* prefix;
};
constexpr Prefixed kPrefixed[] = {
    {11, "sin "},   {12, "asin "}, {13, "cos "},   {14, "acos "},
    {16, "atan "},  {21, "sind "}, {22, "asind "}, {23, "cosd "},
    {24, "acosd "}, {31, "sinh "}, {32, "cosh "},  {41, "Gamma "},
};

// The name and unit of n; false for a number without a rule.
bool naming(int n, CTxt x, CTxt xu, CTxt z, CTxt zu, std::string& name,
            std::string& unit) {
  const std::string X = x.used(), XU = xu.used();
  unit = XU;
  switch (n) {
    case 0:
      name = X;
      return true;
    case 1:
      name = "ln " + X;
      unit = "";
      return true;
    case 2:
      name = "lg " + X;
      unit = "";
      return true;
    case 3:
      name = "exp " + X;
      unit = "";
      return true;
    case 4:
      name = X + "^2";
      unit = blank(xu) ? "" : XU + "^2";
      return true;
    case 5:
      name = X + "^1/2";
      unit = blank(xu) ? "" : XU + "^1/2";
      return true;
    case 6:
      name = "10^" + X;
      unit = "";
      return true;
    case 7:
      name = "-" + X;
      return true;
    case 8:
      name = "1/" + X;
      unit = blank(xu) ? "" : "1/" + XU;
      return true;
    case 9:
      name = "|" + X + "|";
      return true;
    case 50:
      name = z.used();
      unit = zu.used();
      return true;
    case 51:
      name = sum_name(x, z, "+");
      return true;
    case 52:
      name = sum_name(x, z, "-");
      return true;
    case 53:
      name = named_unless_equal(x, z, join(z, "-", X));
      return true;
    case 54:
      name = blank(z) ? X : join(x, "*", z.used());
      unit = product_unit(xu, zu);
      return true;
    case 55:
      quotient(x, z, name, false);
      quotient(xu, zu, unit, true);
      return true;
    case 56:
      name = inverse_quotient(x, z);
      unit = inverse_quotient(xu, zu);
      return true;
    case 57:
      name = join(x, "^", z.used());
      unit = join(xu, "^", z.used());
      return true;
    case 58:
      name = named_unless_equal(x, z, "min_" + X + "," + z.used());
      return true;
    case 59:
      name = named_unless_equal(x, z, "max_" + X + "," + z.used());
      return true;
    case 60:
      name = X + " mod " + z.used();
      unit = join(xu, "/", zu.used());
      return true;
    case 81:
      name = "q";
      unit = "A-1";
      return true;
    case 82:
      name = "tof";
      unit = "msec/m";
      return true;
    case 83:
      name = "w";
      unit = "meV";
      return true;
    case 84:
      name = "Dki";
      unit = "A-1";
      return true;
    case 85:
      name = "2th";
      unit = "";
      return true;
    case 86:
      name = "a_mct";
      unit = "";
      return true;
    case 87:
      name = "b_mct";
      unit = "";
      return true;
  }
  for (const Prefixed& p : kPrefixed) {
    if (p.n != n) continue;
    name = p.prefix + X;
    unit = "";
    return true;
  }
  return false;
}

}  // namespace

void orvfucoord(int n, CTxt /*label*/, Txt name, Txt unit, CTxt name1,
                CTxt unit1, CTxt name2, CTxt unit2, Err& error) {
  std::string new_name, new_unit;
  if (!naming(n, Name(name1), Name(unit1), Name(name2), Name(unit2), new_name,
              new_unit))
    return error.set(" orvFuCoord/ i o.o.r.");
  name.set(new_name);
  unit.set(new_unit);
}

}  // namespace orv
