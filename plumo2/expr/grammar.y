/* Grammar of plumo2's expression language: an LALR(1) parser whose actions
   build the expression tree bottom-up. Operators and functions are looked
   up in the function catalogue. The order of the token declarations fixes
   the order of the tokens that a syntax error names as expected. */

%code requires {
#include <string>

#include "expr/func.h"
#include "expr/tree.h"

/* The value of every token and grammar symbol. */
struct xaxtype {
    double v = 0;               /* value of NUM */
    const CFunc* p = nullptr;   /* catalogue entry of FNCT */
    std::string s;              /* text of REF and FRF */
    PTree t;                    /* tree of exp and rex; empty: omitted index */
    PRef r;                     /* reference of iva and ifu */
};
#define XAXSTYPE xaxtype
#define XAXSTYPE_IS_DECLARED 1

int xaxlex(xaxtype* lval);
int xaxparse(void* ret);
}

%code {
#include <cstring>

#include "core/error.h"
#include "expr/grammar.h"
#include "expr/lexer.h"

namespace {

/* The message of the syntax error that ended the parse. The parser calls
   xaxerror and then returns, freeing what it holds; user_xaxparse throws. */
std::string syntax_error;

/* Bison names an unknown character token "invalid token"; the language's
   messages call it "$undefined". */
void xaxerror(void*, const char* msg)
{
    syntax_error = msg;
    const std::string bison_name = "unexpected invalid token";
    size_t at = syntax_error.find(bison_name);
    if (at != std::string::npos)
        syntax_error.replace(at, bison_name.size(), "unexpected $undefined");
}

const CFunc* entry(const char* key)
{
    const CFunc* f = NFunctions::find(key);
    if (!f)
        throw CError(std::string("PROGRAM ERROR: operator ") + key +
                     " missing in function catalogue");
    return f;
}

PTree op(const char* key, const PTree& a) { return PTree(new CTree(entry(key), a)); }

PTree op(const char* key, const PTree& a, const PTree& b)
{
    return PTree(new CTree(entry(key), a, b));
}

PRef make_ref(const std::string& text, const PTree& tk = PTree(), const PTree& tj = PTree(),
         const PTree& ti = PTree())
{
    return PRef(new CRef(text, tk, tj, ti));
}

}  // namespace

/* The stack holds 200 entries and never grows. It bounds how deeply a text
   nests, and with that the recursion of the walks over its tree, which
   loop along chains of operators (operator_chain.h). */
#define YYINITDEPTH 200
#define YYMAXDEPTH 200
}

%define api.prefix {xax}
%define api.pure full
%define parse.error verbose
%parse-param {void* ret}

%token XAXEOF 0 "$end"
%token NUM REF ARG FRF FNCT CONV DIRAC
%token BOP_EQ BOP_NE BOP_LT BOP_LE BOP_GT BOP_GE
%token BOP_AND BOP_OR BOP_XOR BOP_MOD BOP_DIV BOP_OVER
%token END

%left '?' ':'
%left BOP_OR
%left BOP_AND
%left BOP_XOR
%left BOP_NE BOP_EQ
%left BOP_LE BOP_LT BOP_GE BOP_GT
%left '-' '+'
%left '*' '/' '%' BOP_DIV BOP_MOD
%left BOP_OVER
%left NEG '!'
%right '^'

%%

input: exp END  { *static_cast<PTree*>(ret) = $1.t; YYACCEPT; }
     ;

exp: NUM                          { $$.t = PTree(new CTree($1.v)); }
   | DIRAC                        { $$.t = PTree(new CTree('d')); }
   | iva                          { $$.t = PTree(new CTree($1.r)); }
   | ARG                          { $$.t = PTree(new CTree('t')); }
   | ifu '(' exp ')'              { $$.t = PTree(new CTree($1.r, $3.t)); }
   | CONV '(' exp ',' exp ')'     { $$.t = PTree(new CTree('c', $3.t, $5.t)); }
   | DIRAC '(' exp ')'            {
         if ($3.t->has_farg)
             throw CError("shift of Dirac delta must not contain t");
         $$.t = PTree(new CTree('d', $3.t));
     }
   | FNCT '(' exp ')'             { $$.t = PTree(new CTree($1.p, $3.t)); }
   | FNCT '(' exp ',' exp ')'     { $$.t = PTree(new CTree($1.p, $3.t, $5.t)); }
   | FNCT '(' exp ',' exp ',' exp ')' {
         $$.t = PTree(new CTree($1.p, $3.t, $5.t, $7.t));
     }
   | exp '+' exp                  { $$.t = op("+", $1.t, $3.t); }
   | exp '-' exp                  { $$.t = op("-", $1.t, $3.t); }
   | exp '*' exp                  { $$.t = op("*", $1.t, $3.t); }
   | exp '/' exp                  { $$.t = op("/", $1.t, $3.t); }
   | exp '%' exp                  { $$.t = op("mod", $1.t, $3.t); }
   | exp '^' exp                  { $$.t = op("^", $1.t, $3.t); }
   | exp BOP_EQ exp               { $$.t = op("==", $1.t, $3.t); }
   | exp BOP_NE exp               { $$.t = op("!=", $1.t, $3.t); }
   | exp BOP_GT exp               { $$.t = op(">", $1.t, $3.t); }
   | exp BOP_GE exp               { $$.t = op(">=", $1.t, $3.t); }
   | exp BOP_LT exp               { $$.t = op("<", $1.t, $3.t); }
   | exp BOP_LE exp               { $$.t = op("<=", $1.t, $3.t); }
   | exp BOP_AND exp              { $$.t = op("&&", $1.t, $3.t); }
   | exp BOP_OR exp               { $$.t = op("||", $1.t, $3.t); }
   | exp BOP_XOR exp              { $$.t = op("xor", $1.t, $3.t); }
   | exp BOP_MOD exp              { $$.t = op("mod", $1.t, $3.t); }
   | exp BOP_DIV exp              { $$.t = op("idiv", $1.t, $3.t); }
   | exp BOP_OVER exp             { $$.t = op("over", $1.t, $3.t); }
   | '-' exp %prec NEG            { $$.t = op("0-", $2.t); }
   | '!' exp                      { $$.t = op("!", $2.t); }
   | exp '?' exp ':' exp          {
         $$.t = PTree(new CTree(entry("?:"), $1.t, $3.t, $5.t));
     }
   | '(' exp ')'                  { $$.t = $2.t; }
   ;

iva: REF                              { $$.r = make_ref($1.s); }
   | REF '[' rex ']'                  { $$.r = make_ref($1.s, $3.t); }
   | REF '[' rex ',' rex ']'          { $$.r = make_ref($1.s, $3.t, $5.t); }
   | REF '[' rex ',' rex ',' rex ']'  { $$.r = make_ref($1.s, $3.t, $5.t, $7.t); }
   ;

ifu: FRF                              { $$.r = make_ref("f"); }
   | FRF '[' rex ']'                  { $$.r = make_ref("f", $3.t); }
   | FRF '[' rex ',' rex ']'          { $$.r = make_ref("f", $3.t, $5.t); }
   ;

rex: %empty                           { $$.t = PTree(); }
   | exp                              { $$.t = $1.t; }
   ;

%%

int user_xaxparse(const char* text, PTree* ret)
{
    LexerInput input(text);
    syntax_error.clear();
    PTree root;
    if (xaxparse(&root) != 0 || !root)
        ::xaxerror(syntax_error.c_str());
    *ret = root;
    return 0;
}
