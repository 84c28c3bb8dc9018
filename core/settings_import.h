#pragma once
// Settings that an installer drops into the program folder for the next login to take into the
// registry: dalmo.cnf (section, key and value per entry) and nwtili.txt (bookkeeping name and the
// account it maps to, into section "Muuntotaulu"). Each file is imported once: after a complete
// read it is deleted.

#include <string>
#include <string_view>
#include <vector>

namespace core {

struct Till;

struct ImportFields {
    std::vector<std::string> fields;
    // The text of a field whose opening quote is never closed, from the quote to the end of its
    // line; empty when every quote is closed.
    std::string unclosed;
};

// The fields of an import file. A field ends at a comma or at the end of a line; a field that
// begins with a double quote runs to the next double quote, across commas and line ends, and the
// quotes are not part of it (what follows the closing quote up to the comma or line end is
// ignored). Blanks and tabs before a field are skipped, and an unquoted field loses its trailing
// blanks. An empty line gives no field; a comma at the end of a line gives an empty last field. A
// quote that is never closed ends the reading: that field is left out and named in `unclosed`.
ImportFields readImportFields(std::string_view text);

// dalmo.cnf: every three fields are stored as a registry value (section, key, value), over any
// value there; a last entry of fewer than three fields is left out. The file is taken whole or
// not at all: an entry whose quote is never closed, or whose section or key the registry cannot
// hold (platform::Registry::canHoldSection, canHoldKey), is named in a message, nothing is stored
// and the file stays for the next login, to be mended. Otherwise every entry is stored with one
// write of the registry and the file is deleted, its folder flushed (a file that cannot be
// deleted, or whose removal cannot be flushed, is named in a message, as it would be imported
// again); when the registry cannot be written the user is told
// and the file stays for the next login.
void importRegistrySettings(Till& till);

// nwtili.txt: every two fields are stored under "Muuntotaulu" (key, value); a last field without
// its partner is dropped. Otherwise as importRegistrySettings.
void importAccountMapping(Till& till);

}  // namespace core
