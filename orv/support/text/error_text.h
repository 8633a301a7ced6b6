// The error text: how every orv routine reports failure to its caller.
//
// An Err holds 80 characters and is passed by reference as the last
// argument of every routine that can fail:
//   "&ff"        no error (the state of a fresh Err)
//   all blanks   a silent abort: stop, say nothing
//   "&..."       a marker the caller acts on ("&fnf" file not found, "&eof",
//                "&eop", "&eoc", "&pnf", "&empty", "&undefined", "&nodef",
//                "&noq", "&noext", "&rifusato", "&int ", "&pbn ")
//   other text   a message for the user ("BAD INPUT/ ...")
// A caller returns as soon as its routine left anything but "&ff".
// No exceptions carry orv's errors.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

class Err : public Text<80> {
 public:
  Err() : Text<80>("&ff") {}
  Err(CTxt text) : Text<80>(text) {}

  bool ok() const { return *this == "&ff"; }        // no error pending
  bool silent() const { return lenu(*this) == 0; }  // blank: silent abort
  void clear() { set("&ff"); }
};

}  // namespace orv
