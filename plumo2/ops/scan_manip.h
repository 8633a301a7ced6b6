// Scan manipulations of plumo2: whole scans of the selected files protected, deleted, averaged, joined, spawned, broken into files, exchanged with z, sorted.
//
// "m/" and "m/-" change the selected files in place; every other command
// starts a new selection ("mso" keeps the current one under the "="
// prefix) and adds its results as new files. An error ends the command:
// results made before it stay in memory and selected.
#pragma once

#include <string>

class COlo;

namespace NManip {

// "m/" (on true: asks the scans) and "m/-" (lifts all protections).
void ProtectScans(bool on);
// "msd" (del_or_ret "d") and "msr" ("r"): without, or with only, the
// listed scans.
void ScaSelect(std::string del_or_ret);
// "msa": groups of scans, starting at the listed scans, averaged.
void ScaAvge();
// "msj": groups of scans, starting at the listed scans, joined into one.
void ScaJoin();
// "ms*": every scan repeated a number of times, counted by a new z value.
void ScaSpawn();
// "msb": one file per run of scans of equal first z value.
void ScaBreak();
// "msx": the last z coordinate exchanged with x.
void ScaExch();
// "mso": scans sorted by the value of an expression.
void ScaSortByExpr();
// "msoz": scans sorted by their z values.
void ScaSortByZ();

// Turns each z coordinate that has one value in all scans of f into a
// real parameter, from the last coordinate to the first, announcing each.
void ScaRemoveConstantZ(COlo* f);

}  // namespace NManip
