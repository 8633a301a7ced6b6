// Number scans of plumo2: the C scans "%d", "%i", "%de%d" and "%lgm%d" without overflow.
#pragma once

#include <string>

// Reads an int from the start of text as sscanf with "%d" (base 10) or
// "%i" (base 0: "0x" hexadecimal, leading 0 octal) does; text after it is
// ignored. False when no number is there or it does not fit an int.
bool scan_int(const std::string& text, int base, int* val);

// Reads "<int><letter><int>", such as 3e2 with letter 'e', as sscanf with
// "%de%d" does. False unless both numbers are there and fit an int.
bool scan_int_pair(const std::string& text, char letter, int* mant, int* expo);

// Reads "<number>m<int>", such as 1.5m3, as sscanf with "%lgm%d" does.
bool scan_milli(const std::string& text, double* mant, int* k);
