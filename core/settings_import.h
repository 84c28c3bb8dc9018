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

// The fields of an import file. A field ends at a comma or at the end of a line; a field that
// begins with a double quote runs to the next double quote, across commas and line ends, and the
// quotes are not part of it (what follows the closing quote up to the comma or line end is
// ignored). Blanks and tabs before a field are skipped, and an unquoted field loses its trailing
// blanks. An empty line gives no field; a comma at the end of a line gives an empty last field. A
// quote that is never closed ends the reading: that field is left out.
std::vector<std::string> readImportFields(std::string_view text);

// dalmo.cnf: every three fields are stored as a registry value (section, key, value), over any
// value there; a last entry of fewer than three fields is left out. Entries whose section or key
// the registry cannot hold (blank, a line break, "=" in a key, "]" in a section) are left out and
// named in a message. The file is deleted once every entry is stored (a file that cannot be
// deleted is named in a message, as it will be imported again); when the registry cannot be
// written the user is told and the file stays for the next login.
void importRegistrySettings(Till& till);

// nwtili.txt: every two fields are stored under "Muuntotaulu" (key, value); a last field without
// its partner is dropped. Otherwise as importRegistrySettings.
void importAccountMapping(Till& till);

}  // namespace core
