// ML files of orv: include files on the task stack, session files written
// from the session stack.
//
// An ML file holds input lines exactly as typed, one per record (80
// characters, default extension "ml"). Including one queues its lines at
// the head of the task stack; writing the session saves the session stack
// as such a file, with the prompts as comments, so that including it
// repeats the session. "~/Dump.ml" is the session dump of the crash report.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// The include commands, word being the command word and rest the rest of
// the line:
//   "\i [-n] file"    the file's lines from line n on, not logged
//   "\ie [-n] file"   the same, the lines logged as they are read
//   "\ied"            "\ie ~/Dump"
//   "\i >"            continues an include that stopped at a full task
//                     stack
// Reply "\i + ML file read in" on success; a failure sets the error text.
void include_ml_file(CTxt word, CTxt rest, Txt reply, Err& error);

// The session commands: "\ws file" writes the session stack to the file,
// "\wsd" to "~/Dump". The command's own line is not written. Reply
// "\ws + session file written" on success; a failure sets the error text
// and leaves an existing file as it was.
void write_session_file(CTxt word, CTxt rest, Txt reply, Err& error);

}  // namespace orv
