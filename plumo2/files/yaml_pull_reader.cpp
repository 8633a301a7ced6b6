// YAML pull reader over libyaml's event parser.
#include "files/yaml_pull_reader.h"

#include "core/error.h"
#include "core/interrupt.h"

CYamlRead::CYamlRead(std::FILE* F_in)
{
    // If this fails, the destructor does not run, as the object was never completed.
    if (!yaml_parser_initialize(&parser))
        throw CError("Could not initialize the parser object");
    // Only registers the stream; reading happens during the pulls, so F_in must stay open as long
    // as events are taken.
    yaml_parser_set_input_file(&parser, F_in);
}

CYamlRead::~CYamlRead()
{
    done();
    yaml_parser_delete(&parser);
}

void CYamlRead::next()
{
    // Polled once per event, so that a long file is covered throughout.
    NInterrupt::check();
    // The parse call overwrites event, so the texts of the previous one must be released before
    // it. This also clears held, so that after a failed parse nothing is left to delete.
    done();
    if (!yaml_parser_parse(&parser, &event))
        throw CError("Invalid input? Last valid entry was \"" + last_valid + "\"");
    held = true;
}

void CYamlRead::done()
{
    // The flag makes repeated calls harmless; the destructor and next() rely on that, since the
    // event has often been released already.
    if (held)
        yaml_event_delete(&event);
    held = false;
}

int CYamlRead::event_type() const
{
    return held ? event.type : YAML_NO_EVENT;
}

std::string CYamlRead::scalar_text() const
{
    // Uses the stored length, so a text with an embedded NUL is kept whole. The copy stays valid
    // after done().
    return std::string(reinterpret_cast<const char*>(event.data.scalar.value),
                       event.data.scalar.length);
}

std::string CYamlRead::last_valid_suffix() const
{
    return "; last valid entry was \"" + last_valid + "\"";
}

void CYamlRead::checktype(int type, const std::string& errmsg)
{
    next();
    // On a mismatch the event stays held; the next pull or the destructor releases it.
    if (event_type() != type)
        throw CError(errmsg);
    if (type == YAML_SCALAR_EVENT)
        last_valid = scalar_text();
    done();
}

void CYamlRead::checkvalue(const std::string& value)
{
    next();
    if (event_type() != YAML_SCALAR_EVENT)
        throw CError("No scalar while expecting " + value);
    std::string text = scalar_text();
    // Compared before last_valid is set, so a wrong key never becomes the last valid entry.
    if (text != value)
        throw CError("Found " + text + " instead of " + value);
    last_valid = value;
    done();
}

void CYamlRead::skipvalues(int repet)
{
    // A count of zero or less pulls nothing. The error text gives the count asked for, not the
    // position of the failure.
    for (int i = 0; i < repet; ++i)
        checktype(YAML_SCALAR_EVENT, "skip " + std::to_string(repet));
}

bool CYamlRead::scalar_from_seq(const std::string& seqname, std::string* ret)
{
    next();
    if (event_type() == YAML_SEQUENCE_END_EVENT) {
        // The end event is consumed here, so the caller must not check for it again; *ret keeps
        // its old value.
        done();
        return false;
    }
    if (event_type() != YAML_SCALAR_EVENT)
        throw CError("No scalar in sequence " + seqname + last_valid_suffix());
    *ret = last_valid = scalar_text();
    done();
    return true;
}

bool CYamlRead::pair_from_map(const std::string& mapname, std::string* key,
                              std::string* val)
{
    next();
    if (event_type() == YAML_MAPPING_END_EVENT) {
        done();
        return false;
    }
    if (event_type() != YAML_SCALAR_EVENT)
        throw CError("No scalar key in mapping " + mapname + last_valid_suffix());
    *key = scalar_text();
    // Releases the key's event, which is why the key was copied first. The key does not enter
    // last_valid, so an error in its value names the value of the pair before.
    next();
    if (event_type() != YAML_SCALAR_EVENT)
        throw CError("No scalar value in mapping " + mapname + last_valid_suffix());
    *val = last_valid = scalar_text();
    done();
    return true;
}

std::string CYamlRead::getscalar(const std::string& scalarname)
{
    next();
    if (event_type() != YAML_SCALAR_EVENT)
        throw CError("No scalar " + scalarname + last_valid_suffix());
    std::string text = scalar_text();
    done();
    return text;
}

bool CYamlRead::getCoord(const std::string& label, CCoord* co)
{
    next();
    // Unlike in pair_from_map, the end event is not released, so the caller can still see it
    // through event_type(). It is already pulled, though: the next check gets the event after it.
    if (event_type() == YAML_MAPPING_END_EVENT)
        return false;
    if (event_type() != YAML_SCALAR_EVENT)
        throw CError("inconsistency where " + label + " expected");
    std::string text = scalar_text();
    if (text != label)
        throw CError("Found " + text + " instead of " + label);
    last_valid = label;
    done();
    checktype(YAML_MAPPING_START_EVENT, label + ": no map\n");
    // The order is fixed: name, then unit, then the end of the mapping. Swapped or additional keys
    // are errors.
    checkvalue("name");
    std::string name = getscalar(label + ".name");
    checkvalue("unit");
    std::string unit = getscalar(label + ".unit");
    // Checked before *co is assigned, so a coordinate with a faulty mapping leaves *co untouched.
    checktype(YAML_MAPPING_END_EVENT, label + ": no end of map\n");
    *co = CCoord(name, unit);
    return true;
}
