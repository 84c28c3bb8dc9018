#pragma once
// The text by which the search lists show a customer, a supplier or any other key: its name and
// the first line of its address block.

#include <string>

namespace core {
struct Till;
}

namespace search {

// The 34-character display text of Till::search.keyDisplayRecord: the key name without trailing
// blanks, the no-break space, the first line of its DALMO.014 address block (the whole block when
// it has no line break), the no-break space, cut or padded with blanks. A record number not above
// 0 empties the key name in the record and reads no address; a missing DALMO.014 record is an
// empty address.
std::string composePartyDisplayName(core::Till& till);

}  // namespace search
