// Utilities of plumo2: texts of values, number conversions, splitting, files, time, vectors.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <gsl/gsl_integration.h>

// Texts of values, as the dialogs and listings show them.
std::string strg(bool val);                // "y" or "n"
std::string strg(const std::string& val);  // the text itself
std::string strg(const char* val);         // the text itself
std::string strg(int val);                 // "%d"
std::string strg(unsigned int val);        // "%u"
std::string strg(double val);              // "%g" ("inf", "-inf")

// A text quoted for the y08 format: unescaped double quotes get a
// backslash, and texts holding any of "\":*&><" are enclosed in quotes.
std::string yaml(const std::string& s);

namespace mystd {

constexpr char BEL = 7;
constexpr double PI = 3.141592653589793;

// Conversions of texts to numbers. Each returns true on success and writes
// the value; complaints go to standard output, one line each.
// any2dbl accepts "inf", "-oo" etc., and "1.5m3" for 1.5e-3.
bool any2dbl(const std::string& inp, double* val);
bool any2int(const std::string& inp, int* val);
// The numbers of inp (separated by commas and white space) into *V; items
// that are not numbers are skipped, or with force reported and false
// returned. Stops after nmax values when nmax is not 0.
bool str2vec(const std::string& inp, std::vector<double>* V,
             unsigned nmax = 0, bool force = true);

// The first word of in (blank- or tab-separated, or enclosed in
// backquotes) into *out1, the rest into *out2. out1 or out2 may be &in.
void string_extract_word(const std::string& in, std::string* out1,
                         std::string* out2);
// The text before the first line end into *out1, the text after it into *out2.
void string_extract_line(const std::string& in, std::string* out1,
                         std::string* out2);
// str without the characters of sepSet at its start and end.
std::string strip(const std::string& str, const char* sepSet = " \n");
// Splits a path into directory (with its "/"), short name and extension;
// each out-text is filled when given.
void fname_divide(const std::string& fname, std::string* fdir,
                  std::string* fshort, std::string* fext);

// Expands the pattern text (under directory pre when not empty, with the
// default extension ext when text has none) with tilde expansion; appends
// the matches to *flong and their short names to *fshort (when given).
// Returns the number of entries in *flong.
int glob_file_list(const std::string& text, const std::string& pre,
                   const std::string& ext, std::vector<std::string>* flong,
                   std::vector<std::string>* fshort = nullptr);
// As glob_file_list; *fname receives the first match. Returns the number
// of matches (callers accept exactly one).
int glob_one_file(const std::string& text, const std::string& pre,
                  const std::string& ext, std::string* fname);
// Opens the file that the pattern matches when it matches exactly one;
// null otherwise. *fname (when given) receives its path.
std::FILE* glob_fopen(const std::string& text, const std::string& pre,
                      const std::string& ext, const char* mod,
                      std::string* fname = nullptr);
// The longest line that freadln takes.
inline constexpr size_t line_limit = size_t{1} << 20;
// Reads one line without its line end into *s: its length, 0 for an empty
// line, -1 at the end of the file (then *s is unchanged). A line longer
// than line_limit is thrown as "line longer than 1 MiB: <its start>"
// after the rest of it is read and dropped: the next read begins at the
// next line, and no part of the long line is ever taken as a line.
// Each line is a safe point of SIGINT (NInterrupt::check).
int freadln(std::FILE* fd, std::string* s);
// The first 80 characters of a text for a message, each control
// character shown as "?".
std::string quoted_start(const std::string& text);
// Opens an existing file for reading; null when it cannot be opened. A
// name that is no regular file (a FIFO, a device, a directory) is never
// read and is thrown as "<path> is not a regular file"; the FIFO is
// opened without waiting for a writer.
std::FILE* fopen_regular(const std::string& path);
// The whole regular file at path, all bytes, into *text; false when it
// cannot be opened. Other kinds of file are refused as fopen_regular
// refuses them, and a file longer than limit_mib MiB is thrown as
// "<kind> <path> longer than <limit_mib> MiB: <its start>".
bool read_regular_file(const std::string& path, size_t limit_mib, const std::string& kind,
                       std::string* text);

// False when bytes exceed the machine's physical memory, or the room left
// below the process's address-space limit (RLIMIT_AS) where one is set: a
// request that could never be met, refused before anything is allocated.
bool fits_in_memory(double bytes);

// Runs cmd through the shell and waits; a non-zero status is thrown as
// "Command '<cmd>' returned error code <status>".
void system(const std::string& cmd);
// The local time of the whole seconds t as asctime writes it, without its
// line end, from character offs on.
std::string myasctime(double t, int offs = 0);
// The whole seconds of the present time.
double justnow();

// val rounded to about digits significant digits (0 for val 0 or digits <= 0).
double round_decimal(double val, double digits);
// Keeps the first value and every later value that differs from the last
// kept one by more than tolabs + tolrel * |last kept|.
void unique(std::vector<double>& V, double tolabs, double tolrel);
// 1 strictly ascending, -1 strictly descending, else 0; throws for fewer
// than 2 values.
int sorted(const std::vector<double>& V);
// True when the values are equidistant within |step| * 1e-12; *step is
// set to (last - first) / (n - 1), also where last - first is beyond the
// largest double. Throws for fewer than 2 values.
bool is_equidist(double* step, const std::vector<double>& V);

// The work memory of the adaptive integrals of Integrate, for a command
// that integrates many times: allocating it (20000 intervals) costs more
// than a typical integral, and every integral starts it afresh, so one
// serves a whole command and its results do not depend on it.
class IntegrationWorkspace {
public:
    IntegrationWorkspace();
    ~IntegrationWorkspace();
    IntegrationWorkspace(const IntegrationWorkspace&) = delete;
    IntegrationWorkspace& operator=(const IntegrationWorkspace&) = delete;
    gsl_integration_workspace* get() const { return w_; }

private:
    gsl_integration_workspace* w_;  // owned
};

// Integral of func_(x, data_) from low to hig through GSL: infinite bounds
// choose qagi, qagil or qagiu; finite ones the routine of mode 0..7 (qng,
// qag with 61, 51, 41, 31, 21, 15 points, qags). Returns the value that
// GSL leaves; a GSL failure only goes through the GSL error handler.
// Without a workspace ws, an adaptive integral allocates its own.
double Integrate(double (*func_)(double, void*), void* data_, double low,
                 double hig, unsigned mode, double epsabs, double epsrel,
                 IntegrationWorkspace* ws = nullptr);

}  // namespace mystd
