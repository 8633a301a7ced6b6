// On-line file layer: making, opening and closing on-line files.
#include "shell/memory/online_file.h"

#include <iostream>

#include "shell/memory/block_store.h"
#include "shell/memory/diagnostic_line.h"
#include "shell/memory/parameters.h"
#include "support/text/integer_fields.h"
#include "support/text/messages.h"
#include "support/questions/text_question.h"

namespace orv {

namespace {

// The name and the title of the last olfcreate, default for "&olddef".
Text<40> last_name;
// Both texts outlive the call, so "&olddef" offers what the previous olfcreate kept; after
// "&noask" that is a blank.
Text<40> last_title;

// Fills kept from the argument arg: blank for "&noask", else the answer to
// prompt without default ("&nodef"), with the kept text ("&olddef") or with
// arg as default.
void ask_text(CTxt prompt, CTxt arg, Text<40>& kept) {
  if (arg == "&noask") {
    kept.blank();
  } else if (arg == "&nodef") {
    fraget(prompt, kept);
  } else if (arg == "&olddef") {
    // The default is copied first because kept is also the destination of the answer.
    const Text<40> def = kept;
    fragetd(prompt, kept, def);
  } else {
    fragetd(prompt, kept, arg);
  }
}

}  // namespace

// An error on entry returns before jout and nKout are touched.
void olfcreate(int& jout, int& nKout, CTxt name, CTxt title, Err& error) {
  if (!error.ok()) {
    std::cout << " OlfCreate/ error on entry\n";
    return;
  }
  jout = 0;
  nKout = 0;
  // With jout 0 this makes a new last file and hands back its number, which the calls below need.
  memfilestatp(jout, 1, error);
  if (!error.ok()) return;
  // Blocks 2 to 6 are made empty, so that the file has its six header blocks before the first
  // parameter is stored.
  for (int k = 2; k <= kHeaderBlocks && error.ok(); ++k)
    memblockput(jout, k, 0, nullptr, error);
  if (!error.ok()) return;
  ask_text("File name", name, last_name);
  ask_text("and Title", title, last_title);
  tolfp(jout, "fil", last_name, error);
  tolfp(jout, "tit", last_title, error);
  tolfp(jout, "doc", " ", error);
  tolfp(jout, "dir", " ", error);
}

void olfheaddup(int jin, int in_place, int& jout, int& nKin, int& nKout,
                Err& error) {
  if (!error.ok()) {
    std::cout << " OlfHeadDup/ error on entry\n";
    return;
  }
  const int nb = memblocknum(jin);
  if (nb < 1) {
    print_diagnostic("jin = ", {jin});
    return error.set("OlfHeadDup/ input file does not exist");
  }
  // Exactly six blocks are refused as well: the input must have something after its header.
  if (nb <= kHeaderBlocks)
    return error.set("OlfHeadDup/ input File has uncomplete header");
  // Each spectrum takes four blocks, so 14 blocks give (14 - 6) / 4 = 2 spectra.
  nKin = (nb - kHeaderBlocks) / 4;
  nKout = 0;
  if (in_place != 0) {
    jout = jin;
  } else {
    jout = 0;
    memfiledup(jin, jout, kHeaderBlocks, error);
    if (!error.ok()) return;
  }
  // The whole word is replaced in both cases, so modified and protected bits of the input are
  // dropped: status 4 becomes 1.
  memfilestatp(jout, 1, error);
}

void olfopen(int j, int status, int& nKout, Err& error) {
  if (j < 1)
    return error.set("PROG ERR/ OlfOpen now restricted to existing files");
  nKout = 0;
  memfilestatp(j, status, error);
  // The prefix goes in front of the text already there, keeping the cause readable.
  if (!error.ok()) insert(error, 1, "OO/ ");
}

// nK is taken from the caller and not compared with the file; 0 closes without a "stored" line. An
// error on entry leaves the file open.
void olfclos(int j, int nK, Err& error) {
  if (!error.ok()) {
    std::cout << "error on entry in OlfClos\n";
    return;
  }
  if (nK > 1) {
    say2("  stored " + cl3(nK).str(), " spectra as file " + cl3(j).str());
  } else if (nK == 1) {
    print_diagnostic("  stored spectrum as file ", {j});
  }
  memrestinfo();
  // Only this bit changes, so a modified file goes from status 3 to 2.
  memfilebitp(j, kOpenBit, 0, error);
  if (!error.ok()) std::cout << "error passed through OlfClos\n";
}

}  // namespace orv
