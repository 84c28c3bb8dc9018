#pragma once
// Filling the search window with the rows of one register kind and showing it.
//
// The kind is one letter: "T" products, "M" persons, "A" customers, "H" suppliers, "N" the
// supplier address search, "R" "S" "C" "G" "D" groups, classes, customer groups, supplier groups
// and customer benefits, "K" card ranges. An upper-case letter lists the whole register, passive
// entries left out unless the opening key had a modifier (searchShiftState above 0); its lower
// case lists only the entries whose text contains the trimmed searchFieldText, exactly and case
// by case, and stops after 30 001 rows. After a limit list's opening (the report and campaign
// windows' limit boxes) the same letters fill the limit list instead of the register list, each
// row marked as the opener answers. Any other letter opens an empty list.

#include <string_view>

namespace core {
struct Till;
}

namespace search {

// Adds the rows of the kind over Till::search's record range, shows the filled list and the
// search window modally, and returns when the window has been closed. The records read are left
// in the shared copies (indexEntry, currentProduct, currentPerson, search.keyDisplayRecord), the
// product's alert limit and the key's passive flag as the list rules changed them; nothing is
// written to disk.
void fillSearchList(core::Till& till, std::string_view kind);

}  // namespace search
