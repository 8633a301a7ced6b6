// Self-absorption command "_sac": coefficients of slab and cylinder
// samples for every channel of the selected files.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// The geometry of the last "_sac" dialog, kept for the whole run: its
// answers are the defaults of the next one (all 0 at start). Lengths in cm.
struct SacGeometry {
  double wB = 0;     // beam width; 0: the sample fully illuminated
  double yB = 0;     // beam centre, offset from the cylinder axis
  int geometry = 0;  // 1 flat slab, 2 solid cylinder, 3 hollow cylinder
  double fB = 0;     // fraction of back-scattered beam traversing the sample
  double d = 0;      // slab thickness; cylinders: sample layer (= R when solid)
  double alpha = 0;  // slab: angle of its plane to the incident beam (degrees)
  double R = 0;      // cylinders: outer radius of the sample
  double ti = 0;     // transmission of the inner container (slab: √tC)
  double di = 0;     // thickness of the inner container wall; 0: none
  double ta = 0;     // transmission of the outer container (slab: √tC)
  double da = 0;     // thickness of the outer container wall; 0: none
  bool container = false;  // a container file is written
  double sigma_s = 0;      // macroscopic scattering cross section (1/cm)
  double sigma_a = 0;      // macroscopic absorption at 2200 m/s (1/cm)
  double tC = 0;           // slab: the container transmission answered
  double density = 0;      // number density answered (10^21 per cm³)
  double xs_s = 0;         // scattering cross section answered (barn)
  double xs_a = 0;         // absorption cross section answered (barn)
  Text<40> description1;   // the first summary line, cut to 40 characters
  Text<40> description2;   // the second one
  int n_phi = 40;          // angular meshes of the cylinder integration
  int n_r = 20;            // radial meshes
};
extern SacGeometry sac_geometry;

// The geometry dialog into sac_geometry. Error text " " (silent abort) on
// case 0, "no scattering, no absorption -> no coefficients" when both
// cross sections are 0.
void askgeometry(Err& error);

// "_sac": for each of the count files listed, the dialog, then a file of
// the sample's self-shielding factors ("<fil>_A1", y "Assc") and, with a
// container, one of the relative container factors ("<fil>_A2", y "Arel"),
// on the input's x and z values. An empty selection is a silent abort; an
// error stops the command, the files of earlier inputs stay.
void abscoeffs(int count, const int numbers[], Err& error);

}  // namespace orv
