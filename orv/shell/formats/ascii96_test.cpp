/*
 * Checks the ASCII-96 writer against exact text, and the reader against texts that the writer made
 * and the tests then altered. small_file and full_file build an on-line file, ascii96_text turns
 * it into text, with_line and cut_before damage that text, and read_ascii96 loads it into a file,
 * giving "&ff" for success or else the error text. file_contents lets the original and the file
 * read back be compared. Where file numbers or stored spectra matter, the on-line memory is
 * emptied between the cases of a test.
 */
#include "shell/formats/ascii96.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "shell/formats/file_contents_test.h"
#include "shell/formats/file_load.h"
#include "shell/memory/block_store.h"
#include "shell/memory/online_memory_test.h"
#include "support/scratch_directory_test.h"

namespace orv {
namespace {

std::string pad(const std::string& s, size_t n) {
  std::string t = s;
  t.resize(n, ' ');
  return t;
}

// A small file: four text parameters (and the free entries behind them),
// one integer, one real parameter, x, y and one z, a documentation line and
// two spectra of two channels.
int small_file() {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  tolfp(j, "fil", "sample", error);
  tolfp(j, "tit", "vanadium", error);
  iolfp(j, "plot-#pts", 5, error);
  rolfp(j, "T", "K", 296.0, error);
  olfcnup(j, "x", "w", "meV", error);
  olfcnup(j, "y", "S(q,w)", "meV-1", error);
  olfcnup(j, "z1", "2Th", "deg", error);
  olfcomaddfull(j, " ", "fm sample", 0, error);
  // The values drive g16.8 into both its layouts: 123456789 has more than eight digits before the
  // point and 0.00001 lies below 0.1, so both come out with an exponent, while 10 and 0.5 do not.
  const double x[] = {1.5, -0.25}, y1[] = {10, 20}, y2[] = {0, 123456789},
               dy[] = {0.5, 0.00001};
  const double z1 = 25, z2 = -1.5;
  olfputspe(j, 1, 1, &z1, 2, x, y1, dy, error);
  olfputspe(j, 2, 1, &z2, 2, x, y2, dy, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

class Ascii96 : public OnlineMemoryTest {};

// The comparison covers the blanks too: a text parameter is filled up to the width of its format,
// and a number without an exponent ends in four blanks where the exponent would stand. So 1.5 in
// g16.8 is three blanks, the nine characters 1.5000000 and four blanks.
TEST_F(Ascii96, ExactLinesOfASmallFile) {
  const std::string eob = " (end of block)  ------------------------\n";
  const std::string expected =
      "ASCII-96\n" + pad("(a24,a56)", 24) + "\n" +
      pad("fil", 24) + pad("sample", 56) + "\n" +
      pad("tit", 24) + pad("vanadium", 56) + "\n" +
      pad("doc", 80) + "\n" + pad("dir", 80) + "\n" +
      "&eob 2" + eob +
      pad("(a24,i16)", 24) + "\n" +
      pad("plot-#pts", 24) + "               5\n" +
      "&eob 3" + eob +
      pad("(a24,a24,g20.10)", 24) + "\n" +
      pad("T", 24) + pad("K", 24) + "     296.0000000    \n" +
      "&eob 4" + eob +
      pad("(a4,a24,a24)", 24) + "\n" +
      "x   " + pad("w", 24) + pad("meV", 24) + "\n" +
      "y   " + pad("S(q,w)", 24) + pad("meV-1", 24) + "\n" +
      "z1  " + pad("2Th", 24) + pad("deg", 24) + "\n" +
      "&eob 5" + eob +
      pad("(a80)", 24) + "\n" + pad("fm sample", 80) + "\n" +
      "&eob 6" + eob +
      pad("(2i8)", 24) + "\n" + pad("(i16,4g16.8/5g16.8)", 24) + "\n" +
      pad("(3(2x,g16.8))", 24) + "\n" +
      "       2       1\n"
      "&spectrum   1\n"
      "               2   25.000000    \n"
      "     1.5000000         10.000000        0.50000000    \n"
      "   -0.25000000         20.000000        0.10000000E-04\n"
      "&spectrum   2\n"
      "               2  -1.5000000    \n"
      "     1.5000000        0.00000000        0.50000000    \n"
      "   -0.25000000        0.12345679E+09    0.10000000E-04\n";
  EXPECT_EQ(ascii96_text(small_file()), expected);
}

// The first header line holds the channel count and up to four z values, each further line up to
// five: 9 values fill two lines as 4 + 5, and the tenth opens a third. With exactly four the
// writer still passes the slash of the format, which ends the line and leaves an empty one.
TEST_F(Ascii96, HeaderLinesForEveryCountOfZValues) {
  // nZ: lines of the header (four values give an empty second line)
  for (auto [nZ, lines] : {std::pair{0, 1}, {3, 1}, {4, 2}, {5, 2}, {9, 2},
                           {10, 3}, {14, 3}, {15, 4}, {19, 4}}) {
    empty_online_memory();
    const std::string text = ascii96_text(file_with_spectra(1, nZ, 1));
    std::istringstream in(text.substr(text.find("&spectrum   1\n") + 14));
    std::vector<std::string> header;
    for (std::string line; std::getline(in, line);) header.push_back(line);
    ASSERT_EQ(header.size(), size_t(lines) + 1) << nZ;  // and the channel
    EXPECT_EQ(header[0].size(), size_t(16 + 16 * std::min(nZ, 4))) << nZ;
    if (nZ == 4) {
      EXPECT_EQ(header[1], "");
    }
    // For nZ = 10 the second line holds min(5, 6) = 5 values and the third min(5, 1) = 1, which
    // makes them 80 and 16 characters wide.
    for (int l = 1; nZ > 4 && l < lines; ++l)
      EXPECT_EQ(header[l].size(), size_t(16 * std::min(5, nZ - 4 - 5 * (l - 1))))
          << nZ << " line " << l;
  }
}

// Two files agree to the digits that the format keeps.
void expect_same_contents(const FileContents& a, const FileContents& b) {
  EXPECT_EQ(a.texts, b.texts);
  EXPECT_EQ(a.integers, b.integers);
  ASSERT_EQ(a.reals.size(), b.reals.size());
  // Ten significant digits in g20.10 round off at most half a unit of the tenth, which is 5e-10 of
  // the value at worst, when the digits are a 1 followed by zeros. A zero leaves no tolerance and
  // must come back exactly.
  for (size_t i = 0; i < a.reals.size(); ++i) {
    EXPECT_EQ(a.reals[i].label, b.reals[i].label);
    EXPECT_EQ(a.reals[i].unit, b.reals[i].unit);
    EXPECT_NEAR(a.reals[i].value, b.reals[i].value,
                std::fabs(a.reals[i].value) * 5e-10);
  }
  EXPECT_EQ(a.coordinates, b.coordinates);
  EXPECT_EQ(a.documentation, b.documentation);
  ASSERT_EQ(a.spectra.size(), b.spectra.size());
  // A failed ASSERT leaves just this lambda, so the other columns are still compared. The spectra
  // keep eight digits in g16.8, hence 5e-8.
  auto near = [](const std::vector<double>& u, const std::vector<double>& v) {
    ASSERT_EQ(u.size(), v.size());
    for (size_t i = 0; i < u.size(); ++i)
      ASSERT_NEAR(u[i], v[i], std::fabs(u[i]) * 5e-8) << i;
  };
  for (size_t K = 0; K < a.spectra.size(); ++K) {
    near(a.spectra[K].z, b.spectra[K].z);
    near(a.spectra[K].x, b.spectra[K].x);
    near(a.spectra[K].y, b.spectra[K].y);
    near(a.spectra[K].dy, b.spectra[K].dy);
  }
}

// A file with texts of every length, parameters that need all their
// digits, nZ z values per spectrum and spectra of n channels.
int full_file(int nZ, int n) {
  int j = 0, nKout = 0;
  Err error;
  olfcreate(j, nKout, "&noask", "&noask", error);
  tolfp(j, "fil", "run7", error);
  tolfp(j, "tit", std::string(56, 't'), error);
  tolfp(j, "doc", "abc", error);
  tolfp(j, "extra", "x y  z", error);
  iolfp(j, "?cu", 0, error);
  iolfp(j, "fit-dat-file#", -2147483647, error);
  rolfp(j, "T", "K", 1.0 / 3, error);
  rolfp(j, "E0", "meV", -6.02214076e-23, error);
  rolfp(j, "q", "A-1", 12345678901.0, error);
  olfcnup(j, "x", "t", "ns", error);
  olfcnup(j, "y", "counts", " ", error);
  for (int c = 1; c <= nZ; ++c)
    olfcnup(j, zlabel(c), "z name " + std::to_string(c), "u", error);
  olfcomaddfull(j, " ", std::string(80, 'd'), 0, error);
  olfcomaddfull(j, " ", "second line", 0, error);
  std::vector<double> z(nZ), x(n), y(n), dy(n);
  for (int K = 1; K <= 2; ++K) {
    for (int c = 0; c < nZ; ++c) z[c] = std::pow(-3.7, c) / K;
    for (int i = 0; i < n; ++i) {
      // Integer division makes x exactly 0 at i = n / 2, and i % 50 keeps exp finite: exp(16383)
      // would overflow to infinity, which the reader refuses.
      x[i] = (i - n / 2) * 0.0123456789;
      y[i] = std::exp(i % 50) * std::sin(i + K);
      dy[i] = std::sqrt(i + 1.0) * 1e-7;
    }
    olfputspe(j, K, nZ, z.data(), n, x.data(), y.data(), dy.data(), error);
  }
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

TEST_F(Ascii96, SavedFilesReadBack) {
  // The z counts meet the edges of the header layout: 4 has the empty second line, 9 fills it, 10
  // needs a third and 19 is the largest count that a spectrum can hold. The last pair does the
  // same for channels.
  for (auto [nZ, n] : {std::pair{0, 3}, {4, 5}, {9, 2}, {10, 7}, {19, 4},
                       {1, kMaxChannels}}) {
    empty_online_memory();
    const int j = full_file(nZ, n);
    int jin = 0, nK = 0;
    EXPECT_EQ(read_ascii96(ascii96_text(j), jin, nK), "&ff") << nZ;
    EXPECT_EQ(nK, 2);
    expect_same_contents(file_contents(j), file_contents(jin));
  }
}

TEST_F(Ascii96, LongTextsKeepTheirFirst56Characters) {
  Err error;
  const int j = file_with_spectra(1, 0, 1);
  // The 60 characters are cut behind the 56th, so 012345 is left of the ten digits; 8 blanks then
  // fill title up to its 64.
  tolfp(j, "tit", std::string(50, 'a') + "0123456789", error);
  int jin = 0, nK = 0;
  EXPECT_EQ(read_ascii96(ascii96_text(j), jin, nK), "&ff");
  Text<64> title;
  tolfg(jin, "tit", title, error);
  EXPECT_EQ(title.str(), std::string(50, 'a') + "012345" + std::string(8, ' '));
}

// A line starting with &eob would end block 6 for the reader, so the writer puts a blank in front.
// That costs a full line its last character, 76 e becoming 75. &EOB stays as it is because the end
// mark is matched in lower case.
TEST_F(Ascii96, DocumentationLikeABlockEndIsSavedShifted) {
  Err error;
  const int j = file_with_spectra(1, 0, 1);
  olfcomaddfull(j, " ", "&eob 6 from zone 4", 0, error);
  olfcomaddfull(j, " ", "&EOB" + std::string(76, 'e'), 0, error);
  olfcomaddfull(j, " ", "&eob" + std::string(76, 'e'), 0, error);
  const std::string text = ascii96_text(j);
  EXPECT_NE(text.find("\n &eob 6 from zone 4"), std::string::npos);
  int jin = 0, nK = 0;
  EXPECT_EQ(read_ascii96(text, jin, nK), "&ff");
  EXPECT_EQ(nK, 1);
  const std::vector<std::string> expected{
      pad(" &eob 6 from zone 4", 80), "&EOB" + std::string(76, 'e'),
      " &eob" + std::string(75, 'e')};
  EXPECT_EQ(file_contents(jin).documentation, expected);
}

// A file of the small fixture with one line replaced (or cut off).
std::string with_line(std::string text, const std::string& old_line,
                      const std::string& new_line) {
  // The line end is searched for and replaced as well, so new_line has to bring its own; without
  // it the next line would join on. Only the first match changes.
  const size_t p = text.find(old_line + "\n");
  EXPECT_NE(p, std::string::npos) << old_line;
  return text.replace(p, old_line.size() + 1, new_line);
}

std::string cut_before(const std::string& text, const std::string& line) {
  return text.substr(0, text.find(line));
}

TEST_F(Ascii96, ReadErrors) {
  const std::string text = ascii96_text(small_file());
  // The last member is the number of spectra stored before the error: a file broken inside
  // spectrum 2 keeps spectrum 1, as the reader takes nothing back.
  struct Case { std::string file; const char* error; int spectra; };
  // A file cut in front of a format line gives the first code of its block, one cut before the end
  // mark the next code, as with 931 and 932. A field that does not decode gives 933 or 943. The
  // count -1 is readable but refused with 972, and a spectrum of 0 channels passes the reader and
  // is turned down by the store.
  const Case cases[] = {
      {"ASCII-96\n", "read err 921", 0},
      {with_line(text, pad("(a24,a56)", 24), "(a24,a56\n"), "read err 921", 0},
      {cut_before(text, "&eob 2"), "read err 922", 0},
      {cut_before(text, "(a24,i16)"), "read err 931", 0},
      {cut_before(text, "&eob 3"), "read err 932", 0},
      {with_line(text, pad("plot-#pts", 24) + "               5",
                 pad("plot-#pts", 24) + "            five\n"),
       "read err 933", 0},
      {cut_before(text, "(a24,a24"), "read err 941", 0},
      {with_line(text, pad("(a24,a24,g20.10)", 24), "(a24,a24,i20)\n"),
       "read err 943", 0},
      {cut_before(text, "(a4,"), "read err 951", 0},
      {cut_before(text, "&eob 5"), "read err 952", 0},
      {cut_before(text, "(a80)"), "read err 961", 0},
      {cut_before(text, "&eob 6"), "read err 962", 0},
      {cut_before(text, "(3(2x"), "read err 971", 0},
      {with_line(text, pad("(2i8)", 24), pad("(2i8", 24) + "\n"),
       "read err 971", 0},
      {cut_before(text, "       2       1"), "read err 972", 0},
      {with_line(text, "       2       1", "      -1       1\n"),
       "read err 972", 0},
      {cut_before(text, "&spectrum   1"), "read err 973", 0},
      {with_line(text, "&spectrum   2", "&spectra    2\n"),
       "missed beginning of spectrum", 1},
      {cut_before(text, "               2  -1.5"), "read err 975", 1},
      {with_line(text, "               2  -1.5000000    ", "  2x\n"),
       "read err 975", 1},
      {cut_before(text, "   -0.25000000        0.12"), "read err 976", 1},
      {with_line(text, "               2  -1.5000000    ",
                 "               0  -1.5000000    \n"),
       "FileRead: cannot save spectrum 2", 1},
  };
  for (const Case& c : cases) {
    empty_online_memory();
    int j = 0, nK = 0;
    EXPECT_EQ(read_ascii96(c.file, j, nK), c.error) << c.file;
    Err error;
    EXPECT_EQ(iolfg(j, "#spectra", error), c.spectra) << c.error;
  }
}

// Three fields of 16 columns, each behind two blanks, as channel lines are.
std::string channel_line(const char* x, const char* y, const char* dy) {
  // A field may have at most 16 characters, as the number of blanks is an unsigned difference.
  std::string line;
  for (const char* field : {x, y, dy})
    line += "  " + std::string(16 - std::strlen(field), ' ') + field;
  return line + "\n";
}

// Every form of a number that is not finite is refused alike, naming the
// file's line; "fl" then leaves the memory as before, even when spectra of
// the file were stored before the line.
TEST_F(Ascii96, NonFiniteNumbersAreRefusedWithTheirLine) {
  ScratchDirectory scratch;
  // The file of small_file stays in memory as file 1, which is why each case below has to end with
  // exactly one file.
  const std::string text = ascii96_text(small_file());
  const std::string second = "     1.5000000        0.00000000        0.50000000    ";
  struct Case { std::string file; const char* error; const char* printed; };
  // 1.0E+400 is a well-formed number beyond the range of double, so it counts as not finite like
  // the written forms.
  const Case cases[] = {
      {with_line(text, second, channel_line("1.5", "Infinity", "0.5")),
       "read err 976", " non-finite number in line 32\n"},
      {with_line(text, second, channel_line("1.5", "0", "inf")),
       "read err 976", " non-finite number in line 32\n"},
      {with_line(text, second, channel_line("nan", "0", "0.5")),
       "read err 976", " non-finite number in line 32\n"},
      {with_line(text, second, channel_line("1.0E+400", "0", "0.5")),
       "read err 976", " non-finite number in line 32\n"},
      {with_line(text, "     1.5000000         10.000000        0.50000000    ",
                 channel_line("1.5", "-Infinity", "0.5")),
       "read err 976", " non-finite number in line 28\n"},
      {with_line(text, "               2  -1.5000000    ",
                 "               2        Infinity\n"),
       "read err 975", " non-finite number in line 31\n"},
      {with_line(text, pad("T", 24) + pad("K", 24) + "     296.0000000    ",
                 pad("T", 24) + pad("K", 24) + "                 NaN\n"),
       "read err 943", " non-finite number in line 12\n"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    write_file("bad.i96", c.file);
    Text<80> name("bad");
    Err error;
    fileload(name, error);
    EXPECT_EQ(error.used(), c.error) << c.file;
    EXPECT_EQ(console.output(), c.printed) << c.file;
    EXPECT_EQ(memblockinq("nF"), 1) << c.file;
  }
}

TEST_F(Ascii96, ChannelCountsAndZCounts) {
  const std::string text = ascii96_text(small_file());
  int j = 0, nK = 0;
  // One channel above kMaxChannels: the reader stops after the header line, before it makes room
  // for channels.
  std::string too_long =
      with_line(text, "               2   25.000000    ",
                "           16385   25.000000    \n");
  EXPECT_EQ(read_ascii96(too_long, j, nK),
            " too many channels/ recompile with bigger MC");
  EXPECT_EQ(output(), " nC, MC: 16385 16384\n");

  // more z values than a spectrum can hold: refused by the store
  empty_online_memory();
  // With nZ = 20 the reader first names z2 up to z19, then hands the spectrum to the store with n
  // = 0 and its header unread, so that the refusal is the store's own; that text is printed and
  // the shorter one takes its place in error.
  std::string wide = with_line(text, "       2       1", "       2      20\n");
  EXPECT_EQ(read_ascii96(wide, j, nK), "FileRead: cannot save spectrum 1");
  EXPECT_EQ(output(),
            "incorrect data format: adding name(s) for z coordinate(s)\n"
            "j K nZ n 1 1 20 0\nerror passed through OPS(Z)\n"
            "OPZ/ call with nZ>MZ\n");
}

TEST_F(Ascii96, CoordinateLabelsAreMended) {
  std::string text = ascii96_text(small_file());
  text = with_line(text, "z1  " + pad("2Th", 24) + pad("deg", 24),
                   "z   " + pad("2Th", 24) + "deg\n");
  text = with_line(text, "y   " + pad("S(q,w)", 24) + pad("meV-1", 24),
                   "y   " + std::string(24, ' ') + "meV-1\n");
  int j = 0, nK = 0;
  EXPECT_EQ(read_ascii96(text, j, nK), "&ff");
  const FileContents c = file_contents(j);
  ASSERT_EQ(c.coordinates.size(), 3u);
  EXPECT_EQ(c.coordinates[1][1], "? [empty coordinate name");
  EXPECT_EQ(c.coordinates[2][0], "z1");
  EXPECT_EQ(c.coordinates[2][1], pad("2Th", 24));

  // two z values, no z label; then one z value and two labels
  empty_online_memory();
  // No coordinate lines at all means nzlab = max(0 - 2, 0) = 0, so both z1 and z2 are named. The
  // name given is longer than its field and is cut to 24 characters.
  std::string unlabelled = ascii96_text(file_with_spectra(1, 2, 1));
  EXPECT_EQ(read_ascii96(unlabelled, j, nK), "&ff");
  EXPECT_EQ(output(),
            "incorrect data format: adding name(s) for z coordinate(s)\n");
  const FileContents u = file_contents(j);
  ASSERT_EQ(u.coordinates.size(), 2u);  // no x and y either
  EXPECT_EQ(u.coordinates[1],
            (std::vector<std::string>{"z2", "? [unlabelled coordinate", pad("", 24)}));

  empty_online_memory();
  Err error;
  // Four coordinate lines less x and y leave nzlab = 2 against nZ = 1: a warning, and the file
  // still loads.
  const int k = file_with_spectra(1, 1, 1);
  olfcnup(k, "x", "x", " ", error);
  olfcnup(k, "y", "y", " ", error);
  olfcnup(k, "z1", "a", " ", error);
  olfcnup(k, "z2", "b", " ", error);
  EXPECT_EQ(read_ascii96(ascii96_text(k), j, nK), "&ff");
  EXPECT_EQ(output(), "WARNING/ unused z-labels in input file/ nZ nZlab 1 2\n");
}

TEST_F(Ascii96, TheFormatLinesOfTheFileDriveTheReader) {
  // two channels on one line, fields of other widths, the block ends
  // recognised by their first four characters, text after the magic line
  const std::string text =
      "ASCII-96 and more\n"
      "(A10,A20)\n"
      "tit       first\n"
      "&eob\n"
      "(a5,i5)\n"
      "plot-   12\n"
      "&eob 3 --\n"
      "(a2,a3,f10.3)\n"
      "T K      296500\n"
      "&eob\n"
      "(a4,a10,a10)\n"
      "x   w         meV\n"
      "y   S         1/meV\n"
      "&eob\n"
      "(a80)\n"
      "&eob\n"
      "(2i4)\n"
      "(i5,f5.1)\n"
      "(2(f6.2,f6.2,f6.2))\n"
      "   1   0\n"
      "&spectrum\n"
      "    3\n"
      "   100   200    10   150   250    20\n"
      "   300   400    30\n";
  // An f field without a decimal point takes its last digits as decimals: 296500 in f10.3 is 296.5
  // and 150 in f6.2 is 1.5. The channel format holds two channels a line, so three take a line and
  // a half, the items running on from one line to the next.
  int j = 0, nK = 0;
  EXPECT_EQ(read_ascii96(text, j, nK), "&ff");
  const FileContents c = file_contents(j);
  EXPECT_EQ(c.texts[1].second, pad("first", 64));
  EXPECT_EQ(c.integers, (std::vector<std::pair<std::string, int>>{{"plot-", 12}}));
  ASSERT_EQ(c.reals.size(), 1u);
  EXPECT_DOUBLE_EQ(c.reals[0].value, 296.5);
  ASSERT_EQ(c.spectra.size(), 1u);
  EXPECT_EQ(c.spectra[0].x, (std::vector<double>{1, 1.5, 3}));
  EXPECT_EQ(c.spectra[0].dy, (std::vector<double>{0.1, 0.2, 0.3}));
}

TEST_F(Ascii96, AFileWithoutSpectra) {
  // an on-line file always holds spectra when it is saved: cut them off
  std::string text = ascii96_text(file_with_spectra(1, 0, 1));
  // The counts line must say 0 as well, or the reader would look for the marker of spectrum 1 and
  // give 973.
  text = with_line(cut_before(text, "&spectrum"), "       1       0",
                   "       0       0\n");
  int jin = 0, nK = 0;
  EXPECT_EQ(read_ascii96(text, jin, nK), "&ff");
  EXPECT_EQ(nK, 0);
}

// A stream buffer that takes `room` characters and then refuses.
class FullDisk : public std::streambuf {
 public:
  explicit FullDisk(size_t room) : room_(room) {}

 protected:
  // The class sets no put area, so each character comes through here; the eof result turns the
  // stream bad.
  int_type overflow(int_type c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return c;
  }

 private:
  size_t room_;
};

TEST_F(Ascii96, WriteErrors) {
  const int j = small_file();
  // With room 0 the line ASCII-96 already fails. 300 characters cover the first five lines, 277 in
  // all, and run out in the sixth, which selects the other message.
  for (auto [room, message] :
       {std::pair<size_t, const char*>{0, "write error in 1st line (disk full "
                                          "or something worse ?" "?)"},
        {300, "write error (disk full ?)"}}) {
    FullDisk disk(room);
    std::ostream out(&disk);
    Err error;
    filewrite96(out, j, error);
    EXPECT_EQ(error.used(), message);
  }
}

}  // namespace
}  // namespace orv
