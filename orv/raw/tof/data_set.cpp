// Time-of-flight reduction of one data set and its protocol.
#include "raw/tof/data_set.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "raw/tof/elastic_peak.h"
#include "raw/tof/fcs_raw.h"
#include "raw/tof/reduced_output.h"
#include "raw/tof/run_sum.h"
#include "shell/memory/block_store.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/parameters.h"
#include "support/numerics/debye_displacement.h"
#include "support/questions/integer_question.h"
#include "support/questions/list_questions.h"
#include "support/questions/real_question.h"
#include "support/questions/text_question.h"
#include "support/text/fortran_format.h"
#include "support/text/general_form.h"
#include "support/text/integer_fields.h"
#include "transform/detector_efficiency.h"

namespace orv {

namespace {

// A part of the data set: its record, and per spectrum the elastic peak
// and the trouble code.
struct Part {
  TofRun run;
  // Sized for the largest number of spectra; only the first run.nspec entries count. A trouble
  // code of ' ' means no trouble.
  std::vector<double> position = std::vector<double>(kTofSpectra);
  std::vector<double> intensity = std::vector<double>(kTofSpectra);
  std::vector<char> trouble = std::vector<char>(kTofSpectra, ' ');
};

// The three parts; the vanadium outlives the data set.
struct Parts {
  Part vanadium, other, sample;
  // First peak positions, found before the channels are rotated; read_part fills them and
  // sample_step uses them when a vanadium is given.
  std::vector<double> scratch = std::vector<double>(kTofSpectra);  // FCS
};

// Built on first use and kept until the program ends, so a later data set with rest_as_before
// still finds the vanadium's angles, intensities, positions and trouble codes.
Parts& parts() {
  static const std::unique_ptr<Parts> p = std::make_unique<Parts>();
  return *p;
}

void terminal(const std::string& line) { std::cout << line << '\n'; }
void terminal_after_blank(const std::string& line) {
  std::cout << '\n' << line << '\n';
}
void protocol_after_blank(const std::string& line) {
  tof_protocol("");
  tof_protocol(line);
}

std::string fixed(double v, const char* format) {
  return FortranFormat::fixed(format).write({v})[0];
}

// A part read with its background, its elastic peaks found; FCS rotates
// the channels between two determinations, the first into first_pass.
void read_part(CTxt instrument, const TofSettings& s, const RunList& runs,
               const RunList& background, int& k, Part& p,
               std::vector<double>& first_pass, const char* processing,
               Err& error) {
  // k receives the number of the file that holds the spectra, and the trouble codes filled here
  // are passed on to the peak search.
  rrt_insub(s.normalise != 0, instrument, s.cycle, s.excluded.data(), runs.n,
            runs.runs.data(), background.n, background.runs.data(), k, p.run,
            s.sum_equal != 0, p.trouble.data(), error);
  if (!error.ok()) return;
  terminal(processing);
  const TofRun& r = p.run;
  // The first search locates the peaks in the channels as read, and rrt_epeak_fcs uses these
  // positions for the rotation. The search below must then be repeated on the rotated channels; it
  // gives the final positions and writes the intensities again. Other instruments need only that
  // last search.
  if (instrument == "FCS") {
    rrt_epeak(k, r.nspec, r.angle.data(), first_pass.data(), p.intensity.data(),
              p.trouble.data(), error);
    if (!error.ok()) return;
    rrt_epeak_fcs(k, r.nspec, r.flight.data(), first_pass.data(), r.lambda,
                  r.cw, r.period, error);
    if (!error.ok()) return;
  }
  rrt_epeak(k, r.nspec, r.angle.data(), p.position.data(), p.intensity.data(),
            p.trouble.data(), error);
}

// Divides the vanadium intensities by the Debye-Waller factors.
void debye_waller(TofSettings& s, Part& v) {
  double T = v.run.T;
  if (s.debye_waller) {
    terminal("Vanadium temperature: " + fixed(T, "(f6.2)"));
    // Outside 285 to 310 K the temperature from the file is replaced by a typed one. The negated
    // condition also catches a NaN, which fails both comparisons.
    if (!(T >= 285.0 && T <= 310.0))
      T = rask("Enter Vanadium temperature in K: ");
    // Overwrites s.msd. With debye_waller off, the value already in s.msd is used for the division
    // below, where 0 makes the factors 1.
    s.msd = u2debye(T, 359.0, 50.94, 2.5E-05);
    terminal(" <u_x^2> = " + fixed(1000.0 * s.msd, "(f6.3)") + "*10-3 A^2");
  }
  tof_protocol("Van : <u_x^2> = " + fixed(1000.0 * s.msd, "(f6.3)") +
               "*10-3 A^2");
  double smallest = 1.0;
  for (int i = 0; i < v.run.nspec; ++i) {
    // The angle is in degrees and is halved after conversion. For a wavelength of 6, an angle of
    // 90 and msd = 0.007, q is about 1.481 and the factor exp(-q^2 * 0.007) about 0.985, so the
    // intensity rises by some 1.6 percent.
    const double q = 4.0 * 3.14159 / v.run.lambda *
                     std::sin(v.run.angle[i] * (M_PI / 180.0) / 2.0);
    const double dwf = std::exp(-q * q * s.msd);
    v.intensity[i] /= dwf;
    // With a positive msd the factor falls as q grows, and q grows with the angle up to 180
    // degrees, so the smallest factor belongs to the highest angle, as the message says.
    smallest = std::min(smallest, dwf);
  }
  terminal("DWF at highest angle: " + fixed(smallest, "(f6.4)") +
           " for Vanadium at " + fixed(T, "(f6.2)") + "K");
}

void vanadium_step(CTxt instrument, TofSettings& s, Err& error) {
  Parts& p = parts();
  // The kept intensities were already divided by their Debye-Waller factors, so returning here
  // also prevents a second division.
  if (s.rest_as_before) {
    terminal_after_blank("vanadium as in last run");
    protocol_after_blank("Vanadium as above");
    return;
  }
  if (s.vanadium.n == 0) {
    protocol_after_blank("No vanadium given - no normalization.");
    return;
  }
  terminal_after_blank("getting vanadium runs :");
  protocol_after_blank("going to read vanadium run(s):");
  int k = 0;
  read_part(instrument, s, s.vanadium, s.vanadium_background, k, p.vanadium,
            p.scratch, "processing the vanadium :", error);
  if (!error.ok()) return;
  protocol_after_blank("analyse vanadium data :");
  debye_waller(s, p.vanadium);
  // What later steps need now stands in p.vanadium, so the file itself can go. other_step does the
  // same; only the sample's file becomes the output.
  memfiledel(k, error);
}

void other_step(CTxt instrument, TofSettings& s, Err& error) {
  Parts& p = parts();
  terminal_after_blank("going to read runs from other file");
  tof_protocol("going to read runs from other file");
  int k = 0;
  read_part(instrument, s, s.other, s.other_background, k, p.other, p.scratch,
            "Processing other file", error);
  if (!error.ok()) return;
  memfiledel(k, error);
}

void sample_parameters(const TofRun& r) {
  protocol_after_blank("TOF parameters (sample) :");
  const auto row = [](const char* label, double v) {
    const std::string l(label);
    // Labels are right-aligned in 28 characters and must not be longer, since the unsigned
    // difference would wrap round.
    tof_protocol(std::string(28 - l.size(), ' ') + l + general_form(v, 12, 5));
  };
  row("  wavelength (A) ", r.lambda);
  row("  energy (meV) ", r.E0);
  row("  channel width (usec) ", r.cw);
  // Every reader hands the period over in microseconds.
  row("  period (usec) ", r.period);
}

void sample_step(CTxt instrument, TofSettings& s, int& k, Err& error) {
  Parts& p = parts();
  Part& smp = p.sample;
  terminal_after_blank("getting sample runs :");
  tof_protocol("going to read sample run(s):");
  // The sample does not go through read_part, because parameters are stored and the vanadium is
  // compared between reading and peak search, and because its file k must survive.
  rrt_insub(s.normalise != 0, instrument, s.cycle, s.excluded.data(),
            s.sample.n, s.sample.runs.data(), s.background.n,
            s.background.runs.data(), k, smp.run, s.sum_equal != 0,
            smp.trouble.data(), error);
  if (!error.ok()) return;
  const TofRun& r = smp.run;
  // Without energy conversion the file keeps the channel width and a single flight path, that of
  // the first spectrum, as parameters.
  if (!s.convert) {
    rolfp(k, "FP", "m", r.flight[0], error);
    rolfp(k, "Cw", "usec", r.cw, error);
    if (!error.ok()) return;
  }
  if (s.vanadium.n > 0) {
    rrt_check("sample vs vanadium", r, p.vanadium.run, error);
    if (!error.ok()) return;
  }
  sample_parameters(r);
  terminal_after_blank("processing the sample :");
  protocol_after_blank("analyse sample data :");
  // With a vanadium, the rotation uses the positions kept by read_part; without one, a first
  // search on the sample itself supplies them. The intensities of that search are replaced by the
  // one below.
  if (instrument == "FCS") {
    std::vector<double> first(kTofSpectra);
    if (s.vanadium.n > 0) {
      // A copy, so p.scratch stays as it is for a later data set that reuses the vanadium.
      first = p.scratch;
    } else {
      rrt_epeak(k, r.nspec, r.angle.data(), first.data(), smp.intensity.data(),
                smp.trouble.data(), error);
      if (!error.ok()) return;
    }
    rrt_epeak_fcs(k, r.nspec, r.flight.data(), first.data(), r.lambda, r.cw,
                  r.period, error);
    if (!error.ok()) return;
  }
  rrt_epeak(k, r.nspec, r.angle.data(), smp.position.data(),
            smp.intensity.data(), smp.trouble.data(), error);
  if (!error.ok()) return;
  if (s.other_file) {
    terminal_after_blank("check if data from file and sample are consistent");
    rrt_check("file vs sample", r, p.other.run, error);
  }
}

// The part whose peaks set the energy scale.
const Part& elastic_part(const TofSettings& s) {
  Parts& p = parts();
  const char* text = "  elastic peak from vanadium";
  const Part* source = &p.vanadium;
  // Source 1 means the other file when there is one and the sample otherwise; any other value
  // means the vanadium. The result refers into parts(), so it stays valid after the return.
  if (s.elastic_source == 1 && !s.other_file) {
    text = "  elastic peak from sample";
    source = &p.sample;
  } else if (s.elastic_source == 1) {
    text = "  elastic peak from other file";
    source = &p.other;
  }
  protocol_after_blank(text);
  terminal(text);
  return *source;
}

std::string code3(char c) { return std::string("  ") + c; }

void normalisation_table(int nspec) {
  const Parts& p = parts();
  protocol_after_blank("Parameters used for normalization :");
  tof_protocol("          |     EP Intensity    |    EP Position | Trouble |");
  tof_protocol(" Spec|Ang.| Sample   |   Vana   | Sample | Vana  | S  |  V |");
  // The position of a code in this string is its index in marked. A new code needs a place here
  // and in kLegend, and the three bounds of 8 must grow with it.
  const char kCodes[] = "0xa-envg";
  bool marked[8] = {};
  for (int i = 1; i <= nspec; ++i) {
    const Part& smp = p.sample;
    const Part& van = p.vanadium;
    tof_protocol("  " + cr3(i).str() + " " +
                 fixed(smp.run.angle[i - 1], "(f5.1)") + " " +
                 general_form(smp.intensity[i - 1], 10, 4) + " " +
                 general_form(van.intensity[i - 1], 10, 4) + " " +
                 fixed(smp.position[i - 1], "(f6.2)") + "  " +
                 general_form(van.position[i - 1], 10, 4) + " " +
                 code3(smp.trouble[i - 1]) + "  " + code3(van.trouble[i - 1]));
    for (int c = 0; c < 8; ++c) {
      if (van.trouble[i - 1] == kCodes[c] || smp.trouble[i - 1] == kCodes[c]) {
        marked[c] = true;
        break;
      }
    }
  }
  tof_protocol("");
  // The legend in its own order.
  static const struct {
    char code;
    const char* text;
  } kLegend[] = {
      {'x', "   trouble x : spectrum excluded a priori"},
      {'0', "   trouble 0 : empty data block"},
      {'-', "   trouble - : negative count rates"},
      {'a', "   trouble a : invalid angle (monitor or special block)"},
      {'v', "   trouble v : nearly vanishing peak"},
      {'g', "   trouble g : giant peak"},
      {'e', "   trouble e : excentric peak"},
      {'n', "   trouble n : normalization impossible"},
  };
  // Prints the legend in the order of kLegend, looking up each code's index in kCodes, and leaves
  // out codes that were not marked.
  for (const auto& l : kLegend)
    for (int c = 0; c < 8; ++c)
      if (marked[c] && kCodes[c] == l.code) tof_protocol(l.text);
}

void convert_step(CTxt instrument, TofSettings& s, int k, const Part& source,
                  Err& error) {
  Part& smp = parts().sample;
  const TofRun& r = smp.run;
  if (s.convert) {
    terminal_after_blank("conversion to energy :");
    protocol_after_blank(" conversion to energy :");
    tof_protocol(" E>0 means neutron energy gain");
  } else {
    terminal_after_blank("no conversion to energy");
  }
  EnergySettings e;
  e.convert = s.convert != 0;
  e.cross_section = s.cross_section != 0;
  e.sign = s.energy_sign;
  e.option = s.option;
  e.gain = s.gain;
  e.loss = s.loss;
  // Called with or without conversion, as e.convert tells it which is wanted. The elastic
  // positions and their codes come from source, which need not be the sample, while the flight
  // paths are the sample's.
  rrt_energ(e, source.position.data(), source.trouble.data(), r.flight.data(),
            r.lambda, r.E0, r.cw, r.period, k, r.nspec, error);
  if (!error.ok()) return;
  if (s.efficiency) {
    tof_protocol(
        free_format({"detector efficiency correction for", instrument}));
    terminal("detector efficiency correction");
    rrt_deteff(k, r.nspec, r.E0, r.c1.data(), r.c2.data(),
               tof_protocol_or_terminal, error);
  } else {
    tof_protocol("no detector efficiency correction");
    terminal("no detector efficiency correction");
  }
}

void vanadium_normalisation(TofSettings& s, int k, Err& error) {
  Parts& p = parts();
  const int nspec = p.sample.run.nspec;
  if (s.vanadium.n > 0) {
    rrt_norm(k, nspec, p.vanadium.intensity.data(), p.vanadium.trouble.data(),
             p.sample.trouble.data(), error);
    if (!error.ok()) return;
    olfcomadd(k, " ", "normalized to " + s.vanadium.text.used(), error);
  } else {
    terminal("no vanadium - no normalization");
    // The vanadium part may still hold codes from an earlier data set; left in place, they would
    // make delete options 1 and 3 drop spectra of this one.
    for (int i = 0; i < nspec; ++i) p.vanadium.trouble[i] = ' ';
  }
}

void delete_spectra(TofSettings& s) {
  Part& smp = parts().sample;
  const Part& van = parts().vanadium;
  const int nspec = smp.run.nspec;
  if (!s.rest_as_before) {
    std::cout << "\nOutput :\nDelete spectra :\n"
              << "   (0) none                    (1) if some data are bad\n"
              << "   (2) if sample data are bad  (3) if vanadium data are bad\n"
              << "   (4) enter list yourself  \n";
    // The last choice is offered as default and stored, so that a data set with rest_as_before can
    // repeat it unasked.
    s.delete_option = iaskdmu("Option ", s.delete_option, 0, 4);
  } else {
    terminal(free_format(
        {" delete some spectra according to option", s.delete_option}));
  }
  std::cout << '\n';
  // The list is read even with rest_as_before, and its limit is the number of spectra in the
  // present sample.
  if (s.delete_option == 4)
    getnlist("Delete spectra nos.", s.delete_text, s.deleted.data(), nspec);
  for (int i = 0; i < nspec; ++i) {
    const bool bad_sample = smp.trouble[i] != ' ';
    const bool bad_vanadium = van.trouble[i] != ' ';
    bool drop = false;
    switch (s.delete_option) {
      case 1:
        drop = bad_sample || bad_vanadium;
        break;
      case 2:
        drop = bad_sample;
        break;
      case 3:
        drop = bad_vanadium;
        break;
      case 4:
        drop = s.deleted[i];
        break;
      default:
        break;
    }
    // Nothing is removed from the file here: the angle becomes 0, and rrt_sort receives the angles
    // at the end of rrt_data_set.
    if (drop) smp.run.angle[i] = 0.0;
  }
}

}  // namespace

// One object serves the whole run, so answers such as the title and the delete option come back as
// defaults for the next data set.
TofSettings& tof_settings() {
  static const std::unique_ptr<TofSettings> s = std::make_unique<TofSettings>();
  return *s;
}

void rrt_data_set(CTxt instrument, TofSettings& s, Err& error) {
  protocol_after_blank("going to read data from instrument " +
                       CTxt(instrument).used() + ", cycle " +
                       cl6(s.cycle).used());
  // The vanadium and the other file have to be read before the sample, because sample_step
  // compares the sample with both.
  vanadium_step(instrument, s, error);
  if (!error.ok()) return;
  if (!s.normalise) protocol_after_blank("No normalization to monitor.");
  if (s.other_file) {
    other_step(instrument, s, error);
    if (!error.ok()) return;
  }
  int k = 0;
  sample_step(instrument, s, k, error);
  if (!error.ok()) return;
  const Part& source = elastic_part(s);
  Part& smp = parts().sample;
  // Written before delete_spectra sets angles to 0, so the table shows the angles of dropped
  // spectra too. Its vanadium intensities already include the Debye-Waller division.
  normalisation_table(smp.run.nspec);
  convert_step(instrument, s, k, source, error);
  if (!error.ok()) return;
  vanadium_normalisation(s, k, error);
  if (!error.ok()) return;
  // The run left-aligned in six characters, or in full when it is longer
  // (a DCS run has seven digits).
  std::string run = std::to_string(s.sample.runs[0]);
  // resize would also cut a longer number, hence the test: 1234 is padded with two blanks, while
  // 1234567 stays whole.
  if (run.size() < 6) run.resize(6, ' ');
  Text<40> name;
  fragecd("File name", name, "r" + run);
  fragecd("And title", s.title, s.title);
  tolfp(k, "fil", name, error);
  tolfp(k, "tit", s.title, error);
  tolfp(k, "sub", instrument, error);
  if (!error.ok()) return;
  // Has to follow the normalisation, which receives or clears the trouble codes tested here, and
  // precede rrt_sort, which takes the changed angles.
  delete_spectra(s);
  protocol_after_blank("Output: " + name.used());
  tof_protocol("Title:  " + s.title.used());
  tof_protocol("");
  // A local copy, so the part keeps its own number of spectra whatever the sorting does with this
  // one.
  int nspec = smp.run.nspec;
  rrt_sort(k, nspec, smp.run.angle.data(), s.convert != 0, error);
  if (!error.ok()) return;
  terminal_after_blank("Next data set:");
}

}  // namespace orv
