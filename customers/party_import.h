#pragma once
// What the customer and the supplier imports share: the files "asi-tie.txt" and "toi-tie.txt"
// that outside programs drop into the data folder, one party a line, taken at login through the
// party fields of the sale window or the goods receipt and the party save, as a typed party is.
//
// The file's lines up to the last empty, blank or TAB-led line that a party line follows are its
// header and are skipped; such lines after the last party line are skipped alone. A line of more
// than 20 fields is taken by its first 20, and a line without a code is passed over.
//
// The lines are taken many to a bracket of the import's own (core/batched_import.h), the caller
// holding none, so that other tills get their turn in between; the file takes its new name ".old"
// when the bracket with its last line commits, and a till that dies half way leaves it to be
// taken on from its last committed bracket at the next login. A file that could not take its new
// name is named in a box and nothing is taken; a file with lines of which none could be stored is
// named in a notice, once, when its last line is taken.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/batched_import.h"
#include "core/import_line.h"
#include "customers/party_access.h"

namespace core {
struct Till;
}

namespace customers {

class PartyFields;

// The party's fields as the register holds them, in the form the fields show them; empty, with
// discount "0", for a party the register lacks.
struct StoredPartyFields {
    std::string address;
    std::string notes;
    std::string group;
    std::string discount = "0";
};
StoredPartyFields storedPartyFields(core::Till& till, const PartyKind& kind,
                                    const std::string& code);

// Every pair of blanks, taken from the left, becomes a line break (CR LF): "a   b" "a", CR LF,
// " b".
std::string blankPairsToLineBreaks(std::string text);
// Field `first` of the split line, then each non-empty one of the three after it after two
// blanks, with the blank pairs made line breaks: the address or the notes of an import line.
std::string joinedImportLines(const core::ImportLine& fields, int first);
// The discount field with its first "," made ".".
std::string importDiscountText(std::string field);

// The number of the header's last line (0: none).
std::size_t partyImportHeaderEnd(const std::vector<std::string>& lines);

struct PartyImportFile {
    const char* name;          // "asi-tie.txt"
    const char* doneName;      // "asi-tie.old"
    std::string caption;       // of the progress window cdsal
    std::string registerText;  // "Asiakastietoja": what was not updated, for the messages
    PartyKind kind;
    // The module letter the saves run under: the party side of the save follows it.
    char module;
    // Whether the passive box is unticked at the end (a customer's) or keeps the last line's.
    bool untickPassiveAtEnd;
};

// Whether the discount field of a line (field 12: "12,5", or empty for none) holds a percent a
// party may have, 0 to 999.99; a line with any other is refused and named.
bool importDiscountFits(const std::string& field);

// One line split into its fields, its code already in the party fields, put into the party
// fields before the save; `fieldCount` is the line's number of fields.
using PartyLineApply =
    std::function<void(core::Till&, PartyFields&, const core::ImportLine& fields, long fieldCount)>;

// Takes the file when it is in the data folder, at most `linesPerBracket` lines to a bracket; the
// party fields are left empty and the module letter blank. False when a bracket of lines could not
// be stored: told, the rest waits in the file for the next login.
bool importPartyFile(core::Till& till, const PartyImportFile& file, const PartyLineApply& apply,
                     int linesPerBracket = core::kImportLinesPerBracket);

}  // namespace customers
