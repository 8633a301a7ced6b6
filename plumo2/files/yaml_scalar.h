// Texts of the y08 writer: YAML scalars that a YAML reader gives back unchanged.
#pragma once

#include <string>

// s as a YAML scalar for a block mapping value or sequence entry. A text
// that YAML reads as it stands is written plain; any other text (one
// holding a character of "\":*&><", a " #", a leading or trailing blank,
// a leading indicator, a character outside printable ASCII) is written
// in double quotes with YAML escapes. Where yaml() of the core gives a
// correct scalar, the result is the same text. Bytes that are not UTF-8
// are escaped as the characters of the same codes (\xHH), so that the
// file stays readable.
std::string yaml_scalar(const std::string& s);
