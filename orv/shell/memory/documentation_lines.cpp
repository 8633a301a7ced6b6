// On-line file layer: documentation lines.
#include "shell/memory/documentation_lines.h"

#include <algorithm>

#include "shell/memory/block_store.h"
#include "shell/memory/cells.h"
#include "shell/memory/parameters.h"
#include "support/text/date_time_text.h"

namespace orv {

namespace {

constexpr int kDocBlock = 6;
constexpr int kLineCells = kDocLineChars / kCellChars;  // 10

int line_count(int j) {
  // The size can be negative when the block or file does not exist; taking at least 0 makes that
  // count as no lines.
  return std::max(memblocksiz(j, kDocBlock), 0) / kLineCells;
}

void append_tag(int j, CTxt tag, Err& error) {
  Text<80> doc;
  tolfg(j, "doc", doc, error);
  if (!error.ok()) return;
  append(doc, tag);
  tolfp(j, "doc", doc, error);
}

void write_line(int j, int iP, CTxt line, Err& error) {
  double cells[kLineCells];
  put_cell_text(cells, kLineCells, line);
  memblsubput(j, kDocBlock, kLineCells * (iP - 1), kLineCells, cells, error);
}

// A documentation line dated as " 5Mrz97 14:03 text".
Text<kDocLineChars> dated(CTxt line) {
  Text<kDocLineChars> text;
  Txt out = text;
  // Columns 1 to 7 hold the date and 9 to 13 the time, with 8 and 14 left as separators. The text
  // starts in column 15, so 66 of the 80 characters remain for it and a longer line is cut.
  out.sub(1, 7).set(datum(7).sub(1, 7));
  out.sub(9, 13).set(zeit(5).sub(1, 5));
  out.from(15).set(line);
  return text;
}

}  // namespace

void olfcomaddfull(int j, CTxt tag, CTxt line, int with_date, Err& error) {
  // The tag goes first, and a failure there returns before the block grows, so a file without
  // "doc" gets no line.
  if (lenu(tag) > 0) {
    append_tag(j, tag, error);
    if (!error.ok()) return;
  }
  const int nL = line_count(j);
  memblsubadd(j, kDocBlock, kLineCells * nL, kLineCells, error);
  if (!error.ok()) return;
  // The temporary from dated lives until write_line has returned, so passing a CTxt of it is
  // valid.
  write_line(j, nL + 1, with_date >= 1 ? CTxt(dated(line)) : line, error);
}

void olfcomadd(int j, CTxt tag, CTxt line, Err& error) {
  olfcomaddfull(j, tag, line, 0, error);
}

void olfcomlinp(int j, int iP, CTxt line, Err& error) {
  const int nL = line_count(j);
  // One position past the end is accepted as an append; with 3 lines, 4 adds a line and 5 is
  // refused, so no gap can arise.
  if (iP < 1 || iP > nL + 1) return error.set("OlfComLinP/ iP oor");
  if (iP == nL + 1) {
    memblsubadd(j, kDocBlock, kLineCells * nL, kLineCells, error);
    if (!error.ok()) return;
  }
  write_line(j, iP, line, error);
}

void olfcomling(int j, int iP, Txt line, Err& error) {
  const int nL = line_count(j);
  // This end marker is not an error, so a reader can loop until it appears; in a file without
  // lines position 1 gives it at once.
  if (iP == nL + 1) return line.set("&eoc");
  if (iP < 1 || iP > nL + 1) return error.set("OlfComLinG/ iP oor");
  double cells[kLineCells];
  memblsubget(j, kDocBlock, kLineCells * (iP - 1), kLineCells, cells, error);
  if (error.ok()) cell_text(cells, kLineCells, line);
}

void olfcomlindel(int j, int iP, Err& error) {
  const int nL = line_count(j);
  if (iP < 1 || iP > nL) return error.set("OlfComLinG/ iP oor");
  memblsubdel(j, kDocBlock, kLineCells * (iP - 1), kLineCells, error);
}

void olfcomlindelall(int j, Err& error) {
  // Going from the last line to the first keeps the remaining offsets valid, since nothing stands
  // behind the line being deleted. The loop stops at the first failure and does nothing if error
  // is set on entry.
  for (int iP = line_count(j); iP >= 1 && error.ok(); --iP)
    memblsubdel(j, kDocBlock, kLineCells * (iP - 1), kLineCells, error);
}

}  // namespace orv
