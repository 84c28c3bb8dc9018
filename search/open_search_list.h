#pragma once
// Opening the search window from a register field: the record range of the kind and the choice
// between the whole register and the filtered list.

#include <string_view>

namespace core {
struct Till;
}

namespace search {

// Sets Till::search's record range for the kind: products from the first item index entry above
// the person keys to the last entry; persons from the first entry to the last person entry; the
// key kinds over their part of DALMO.006, header key included ("N" lists the suppliers'). "K" has
// no range, and neither has any other letter. A lower-case letter only sets the range. An
// upper-case one becomes its lower case when the calling field held a text (searchFieldText),
// and the list is filled and shown (fillSearchList); returns when the window has been closed.
void openSearchList(core::Till& till, std::string_view kind);

}  // namespace search
