// Directory listings of plumo2's files: "df", "dz", "dn", "dc" and the z listing.
#pragma once

namespace NEdif {

// "df": one line per on-line file, all of them, in index order.
void Dir();
// "dz": per selected file, the z values, size and x extent of every scan,
// or the parameter table of a curve file.
void DirZ();
// "dn": the real parameters of the selected files.
void DirNumpar();
// "dc": the coordinates of the selected files.
void DirCoord();
// The z coordinates of the first selected file; throws when a further
// selected file has other z coordinates.
void ListZ();

}  // namespace NEdif
