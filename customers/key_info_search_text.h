#pragma once
// The text a customer or supplier is searched by: its address block and notes from DALMO.014.
//
// Stand-in until the customer and supplier information records are built: it composes the text
// as that subsystem will, but does not keep the record read in a shared copy of its own.

#include <cstdint>
#include <string>

namespace core {
struct Till;
}

namespace customers {

// The upper case of the information record's infoText without trailing blanks, character 254,
// and its notesText without trailing blanks. A missing record gives "\xFE" alone. No error.
std::string composeKeyInfoSearchText(core::Till& till, int32_t recordNumber);

}  // namespace customers
