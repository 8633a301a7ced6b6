// YAML pull reader of plumo2: libyaml's events taken one by one, in the order the caller expects.
//
// A caller (the y08 reader, the reader of RSSM raw files) encodes its layout
// as a sequence of the calls below. Every deviation is thrown as a CError
// whose text names what was expected; most also name the last scalar that
// was accepted, the only hint to the place of the error.
#pragma once

#include <cstdio>
#include <string>

#include <yaml.h>

#include "core/coord.h"

class CYamlRead {
public:
    // Reads from F_in, which the caller opened and keeps owning.
    explicit CYamlRead(std::FILE* F_in);
    ~CYamlRead();
    CYamlRead(const CYamlRead&) = delete;
    CYamlRead& operator=(const CYamlRead&) = delete;

    // Pulls the next event and keeps it current until done() or the next
    // pull; a syntax error is "Invalid input? Last valid entry was "...""
    void next();
    // Releases the current event.
    void done();
    // The libyaml type of the current event (1 stream start ... 10 mapping end).
    int event_type() const;

    // An event of the given type, else errmsg as given; a scalar becomes
    // the last valid entry.
    void checktype(int type, const std::string& errmsg);
    // A scalar with exactly the text value.
    void checkvalue(const std::string& value);
    // repet scalars, each becoming the last valid entry.
    void skipvalues(int repet);
    // The next scalar of a sequence into *ret and true, or false at its end.
    bool scalar_from_seq(const std::string& seqname, std::string* ret);
    // The next key and value of a mapping and true, or false at its end.
    bool pair_from_map(const std::string& mapname, std::string* key, std::string* val);
    // The text of the next event, which must be a scalar; the last valid
    // entry stays as it was.
    std::string getscalar(const std::string& scalarname);
    // The coordinate written as label: {name: ..., unit: ...} into *co and
    // true; false at the end of the enclosing mapping, whose event then
    // stays current.
    bool getCoord(const std::string& label, CCoord* co);

private:
    // The text of the current event, which is a scalar.
    std::string scalar_text() const;
    // "; last valid entry was "<last_valid>"".
    std::string last_valid_suffix() const;

    yaml_parser_t parser;                // libyaml's parser state
    yaml_event_t event;                  // the current event, valid while held
    bool held = false;                   // event holds texts that need releasing
    std::string last_valid = "START";    // the last scalar a check accepted
};
