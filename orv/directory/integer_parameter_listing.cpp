// Header editing: "ei", the integer parameters by position.
#include <iostream>

#include "directory/header_editing.h"
#include "shell/memory/parameters.h"
#include "support/text/integer_fields.h"
#include "support/text/messages.h"

namespace orv {

// Each position is asked for with the label "&pbn <position>", which iolfg replaces by the name
// found there. The label is therefore built anew on every pass, and "&eop" ends the list.
void editipar(int count, const int numbers[], Err& error) {
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    Text<40> fil;
    tolfg(j, "fil", fil, error);
    if (!error.ok()) return;
    say2(" integer parameters of file " + cl3(j).str(), " : " + fil.str());
    for (int position = 1;; ++position) {
      Text<kLabelChars> label("&pbn " + cv3(position).str());
      const int value = iolfg(j, label, error);
      if (!error.ok()) return;
      if (label == "&eop") break;
      // A free entry keeps its number, so a listing may run 1, 2, 4.
      if (label == "&empty") continue;
      std::cout << cr3(position).str() << "  " << label.sub(1, 16).str()
                << "  " << cr8(value).str() << '\n';
    }
  }
}

}  // namespace orv
