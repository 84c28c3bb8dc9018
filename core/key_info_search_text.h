#pragma once
// The text a customer or supplier is searched by: its address block and notes from DALMO.014. The
// search lists filter by it and the reports' row conditions look into it, so it lies below both.

#include <cstdint>
#include <string>

namespace core {

struct Till;

// The upper case of the information record's infoText without trailing blanks, character 254,
// and its notesText without trailing blanks. The record read stays in till.keyInfo; a
// number the file does not hold reads as a blank record ("\xFE" alone). No error.
std::string composeKeyInfoSearchText(Till& till, int32_t recordNumber);

}  // namespace core
