// Typed dialogs of plumo2: questions with a default, answered through the input layer.
//
// Flags, added together: 1 a default is given; 2 the default is not shown
// (it still applies); 4 word mode (one word), else line mode (the rest of
// the line). wask, iask and dask always add 4. RETURN takes the default;
// an invalid answer drops the words after it on its line, prints
// "-> please enter " with the kind of answer and the question is asked
// again.
#pragma once

#include <string>

#include "core/utilities.h"
#include "core/line_input.h"

// Decoders: 'v' the answer is valid and *val set, 'd' the default is asked
// for (empty answer), 'h' the answer is invalid (help follows).
char sask_decode(const std::string& resp, std::string* val);
char iask_decode(const std::string& resp, int* val);
char dask_decode(const std::string& resp, double* val);

extern const char* const sask_helptext;  // "a string"
extern const char* const iask_helptext;  // "an integer number"
extern const char* const dask_helptext;  // "a floating-point number"

namespace dialog_detail {

// The text of a value in prompt and help: str() where T has it, else strg.
template <class T>
std::string text_of(const T& v)
{
    if constexpr (requires { v.str(); })
        return v.str();
    else
        return strg(v);
}

// "no default available" (when the answer was empty and there is none),
// then the request for the kind of answer and, with a default, its text.
void complain(char decoded, const std::string& helptext, bool has_default,
              const std::string& default_text);

}  // namespace dialog_detail

// Asks quest until the decoder accepts the answer or the default is taken.
template <class T>
T myask(const std::string& quest, int flags, const T& defval,
        const std::string& helptext, char (*decode)(const std::string&, T*))
{
    const bool has_default = flags & 1;
    const std::string deftext = has_default ? dialog_detail::text_of(defval) : "";
    std::string prompt = quest + " ";
    if (has_default && !(flags & 2)) {
        prompt = quest + " [" + deftext + "] ? ";
        NRead::SetDefault(deftext);
    } else {
        NRead::SetDefault("");
    }
    for (;;) {
        std::string resp;
        try {
            resp = (flags & 4) ? NRead::readwd(prompt) : NRead::readln(prompt);
        } catch (NRead::EndOfInput& end) {
            if (end.question.empty())
                end.question = quest;
            throw;
        }
        T val{};
        char decoded = decode(resp, &val);
        if (decoded == 'v')
            return val;
        if (decoded == 'd' && has_default)
            return defval;
        NRead::drop_after_refusal();
        dialog_detail::complain(decoded, helptext, has_default, deftext);
    }
}

// The rest of the line as a text.
std::string sask(const std::string& quest, int defflag, const std::string& defval);
// The same without a default.
std::string sask(const std::string& quest);
// One word.
std::string wask(const std::string& quest, int defflag, const std::string& defval);
// An integer; 3e2 is 300.
int iask(const std::string& quest, int defflag, int defval);
// A floating-point number, also "inf", "-oo" and "1.5m3" (1.5e-3).
double dask(const std::string& quest, int defflag, double defval);
