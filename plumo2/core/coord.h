// Coordinates (name and unit) and real parameters of plumo2's files.
#pragma once

#include <ostream>
#include <string>

// A name with a unit, such as energy (meV). Any texts are accepted.
class CCoord {
public:
    std::string name;  // may hold blanks and parentheses; empty: no coordinate
    std::string unit;  // may be empty

    CCoord() = default;
    CCoord(std::string name, std::string unit);

    bool defined() const;
    bool operator==(const CCoord& other) const;
    bool operator!=(const CCoord& other) const;
    // Screen form: "name (unit)", or the name alone without a unit.
    std::string str() const;
    // PostScript label form: "name  (unit)", or the name alone.
    std::string ps_str() const;
    // ASCII-01 form: name, tab, unit.
    std::string to_a01() const;
    // Reads the ASCII-01 form; returns what follows a second tab.
    std::string load_a01(std::string text);

    // Asks a coordinate (rest of the line) with a default; the answer is
    // stored into this object and returned.
    CCoord Ask(const std::string& quest, CCoord def);
    // The same without a default.
    CCoord Ask(const std::string& quest);

    static const char* helptext;
};

std::ostream& operator<<(std::ostream& os, CCoord co);

// Dialog decoder of a coordinate answer: 'd' default, 'v' valid (stored in
// *co), 'h' invalid.
char CoordDecode(const std::string& resp, CCoord* co);

// A real parameter of a file: a coordinate and a value.
class CParam {
public:
    CCoord Co;       // name and unit
    double val = 0;  // the value

    CParam() = default;
    CParam(CCoord co, double val);
    CParam(std::string name, std::string unit, double val);
    // The value, a blank, and the coordinate's screen form.
    std::string str() const;
};
