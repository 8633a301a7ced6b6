// Parser of plumo2's expression language: the entry point over the generated parser.
#include "expr/grammar.h"

#include "expr/grammar_parser.hpp"
#include "expr/lexer.h"

int user_xaxparse(const char* text, PTree* ret)
{
    LexerInput input(text);
    PTree root;
    xaxparse(&root);
    *ret = root;
    return 0;
}
