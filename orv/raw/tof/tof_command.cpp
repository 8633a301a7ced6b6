// Time-of-flight reduction: the command and its dialog.
#include "raw/tof/tof_command.h"

#include <iostream>

#include "raw/tof/data_set.h"
#include "shell/memory/block_store.h"
#include "support/questions/integer_question.h"
#include "support/questions/list_questions.h"
#include "support/questions/real_question.h"
#include "support/questions/yes_no_question.h"

namespace orv {

namespace {

// Passing here only opens the dialog. The reader is chosen later in rrt_input, which has its own
// error for a code without one.
bool known_instrument(CTxt code) {
  for (const char* known : {"IN4", "IN5", "IN6", "MIB", "SIL", "FCS", "FOCUS",
                            "NEAT", "FOCUSO", "DCS", "TOF"})
    if (code == known) return true;
  return false;
}

// Asks a run list (the last one offered) and adds the offset.
void ask_runs(const char* prompt, RunList& list, int offset) {
  // Only the numbers get the offset, the text stays as typed: 2198 with offset 140000 reads run
  // 142198.
  getjlist(prompt, list.text, kRunListSize, list.n, list.runs.data(), 0,
           9999999);
  for (int i = 0; i < list.n; ++i) list.runs[i] += offset;
}

// Later questions depend on earlier answers, above all on whether vanadium runs were given, so the
// order is part of the logic. The typed input of the tests follows it line by line.
void settings_dialog(CTxt instrument, TofSettings& s) {
  if (instrument.sub(1, 3) == "DCS")
    s.cycle = iaskdmu("Year of the experiment?", s.cycle, 1997, 2010);
  ask_runs("Background run numbers", s.background, s.offset);
  ask_runs("Vanadium run numbers", s.vanadium, s.offset);
  if (s.vanadium.n > 0) {
    ask_runs("Vanadium background run numbers", s.vanadium_background,
             s.offset);
    // Vanadium runs force the monitor normalisation, whatever was answered for an earlier data
    // set.
    s.normalise = 1;
  } else {
    s.normalise = qaskd("Normalization to monitor", s.normalise);
  }
  std::cout << "\nSample treatment :\n";
  s.convert = qaskd("Conversion to energy", s.convert);
  s.cross_section = qaskd("generate sig(2th,w)", s.cross_section);
  if (s.vanadium.n > 0) {
    s.elastic_source =
        qaskdi("Elastic channel from vanadium(0) or sample/other file(1)",
               s.elastic_source);
    // The question about another file is asked only if the elastic channel is not taken from the
    // vanadium. Without this reset a yes from an earlier data set would stay in force.
    s.other_file = 0;
  } else {
    // Without vanadium only the sample or another file can give the elastic channel, so the next
    // question is always reached.
    s.elastic_source = 1;
  }
  if (s.elastic_source != 0)
    s.other_file = qaskdi("Elastic channel from sample(0) or other file(1)", 0);
  if (s.other_file) {
    ask_runs("Other file number", s.other, s.offset);
    // An empty list ("-") means no other file.
    if (s.other.n == 0) s.other_file = 0;
    if (s.other.n > 0)
      ask_runs("Other file background number", s.other_background, s.offset);
  }
  if (s.convert)
    s.efficiency = qaskd("Detector efficiency correction", s.efficiency);
  else
    s.efficiency = 0;
  s.energy_sign = -1;
  if (s.vanadium.n > 0) {
    std::cout << "\nVanadium treatment :\n";
    s.debye_waller = qaskd("Take DWF for vanadium", s.debye_waller);
    if (!s.debye_waller)
      s.msd =
          raskdmu("Mean square displacement <(u_x)^2> [A^2]", s.msd, 0.0, 10.0);
  }
  std::cout << "\nHandling of frame overlap :\n"
            << "   (0) do nothing\n"
            << "   (2) proper handling of frame overlap\n"
            << "   (4) proper handling special TOFTOF\n";
  s.option = iaskdmu("Choose option", s.option, 0, 4);
  if (s.option == 2 || s.option == 4) {
    s.gain = raskdmu("Maximal neutron energy gain in frame (meV)", s.gain, 0.0,
                     1000000.0);
    // Stored negative but asked and offered positive: an answer of 0.5 is kept as -0.5 and shown
    // as 0.5 the next time.
    s.loss =
        -raskdlu("Maximal energy loss in frame (unit=E0)", -s.loss, 0.0, 1.0);
  }
  s.sum_equal =
      qaskd("Sum spectra at equal angle (before background subtraction)",
            s.sum_equal);
  if (s.option != 2 && s.option != 4) s.gain = 1.0e19;
  getnlist("Exclude spectra from analysis", s.exclude_text, s.excluded.data(),
           kTofSpectra);
}

// Removes the files that a failed data set made (its working files and the
// run being added), the last first, so that the on-line memory is as it
// was before the data set.
void remove_files_after(int count) {
  // A separate error object keeps the message of the failed data set for the caller.
  Err ignored;
  // Deleting moves later files down by one, so going from the top keeps the remaining numbers
  // right: with count 2 and five files, 5, 4 and 3 go.
  for (int j = memblockinq("nF"); j > count; --j) memfiledel(j, ignored);
}

}  // namespace

void rrawtof(CTxt instrument, Err& error) {
  if (!known_instrument(instrument)) {
    error.set("Instruments are IN4,IN5,IN6,TOF,MIB,SIL,FCS,FOC,DCS,NEAT -");
    return;
  }
  // Opened only after the instrument check, so an unknown instrument leaves no protocol file
  // behind.
  TofProtocol protocol(error);
  if (!error.ok()) return;
  // A reference to the kept settings: each answer is stored at once and serves as the default of
  // later data sets and calls.
  TofSettings& s = tof_settings();
  s.cycle =
      iaskd("Data from instrument(-1), current cycle(0), archive(>0)", s.cycle);
  s.offset = iaskd("Run number offset", s.offset);
  for (;;) {
    ++s.data_sets;
    // The sample list is the one list cleared before it is asked, so the runs just reduced are not
    // offered again.
    s.sample.text.blank();
    ask_runs("Sample run numbers", s.sample, s.offset);
    if (s.sample.n == 0) return;
    // A first data set has no earlier answers to reuse, so the whole dialog runs without asking.
    if (s.data_sets == 1)
      s.rest_as_before = 0;
    else
      s.rest_as_before = qaskd("All the rest as before", s.rest_as_before);
    if (!s.rest_as_before) settings_dialog(instrument, s);
    // Counted just before the reduction, so outputs of finished data sets survive a failure: with
    // one stored and three files at the error, only 3 and 2 are removed.
    const int files = memblockinq("nF");
    rrt_data_set(instrument, s, error);
    if (!error.ok()) {
      remove_files_after(files);
      return;
    }
  }
}

}  // namespace orv
