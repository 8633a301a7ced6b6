// PostScript copy: grasoftcopy replays the graphic register.
#include "graphics/postscript_copy.h"

#include <vector>

#include "graphics/graphic_register.h"
#include "graphics/logical_windows.h"
#include "graphics/postscript_writer.h"

namespace orv {

namespace {

// Spectra count from 1; spectrum s occupies the half-open range iend[s-1] to iend[s] of the shared
// point arrays.
void write_spectra() {
  const bool log_y = grasca.qlog[2][grawdw.iwdw] != 0;
  for (int s = 1; s <= grareg.nspec; ++s) {
    const int first = grareg.iend[s - 1];
    const int n = grareg.iend[s] - first;
    const double* x = grareg.x.data() + first;
    const double* y = grareg.y.data() + first;
    const double* dy = grareg.dy.data() + first;
    const int sty = grareg.isty[s];
    // The sign picks the form: 2 is a curve of style 2, -3 is symbol 3.
    if (sty > 0) {
      ps_curve(x, y, n, grareg.zval[s], sty);
    } else if (log_y) {
      ps_pointlog(x, y, dy, n, grareg.zval[s], -sty);
    } else {
      ps_point(x, y, dy, n, grareg.zval[s], -sty);
    }
  }
}

// Each text line, with the lines after it that begin "&cd" joined to it.
void write_texts() {
  // The inner loop advances i as well, so a joined line is not written again on its own.
  for (int i = 0; i < grareg.ntext; ++i) {
    Text<240> buffer(grareg.text[i]);
    while (i + 1 < grareg.ntext && grareg.text[i + 1].sub(1, 3) == "&cd")
      compose2(buffer, buffer, grareg.text[++i].from(4));
    ps_text(buffer, " ", "infline");
  }
}

}  // namespace

void grasoftcopy(CTxt args, CTxt key, Err& error) {
  if (grareg.nspec <= 0) return error.set("graphic register is empty");
  Text<80> name;
  openps(args, name, error);
  if (!error.ok()) return;
  copyps(key, error);
  if (error.ok()) {
    ps_text(name, " ", " /filename exch def 10 -3 18 showfilename");
    ps_plotcs(grareg.xlabel, grareg.ylabel, error);
  }
  // Catches a failure of either copyps or ps_plotcs; abandonps deletes the file only if this copy
  // created it.
  if (!error.ok()) return abandonps();
  write_spectra();
  write_texts();
  // The writers above return no status, so a failed write is reported only here, after closeps has
  // removed a newly created file.
  if (!closeps()) error.set("write error (disk full ?)");
}

}  // namespace orv
