#pragma once
// Free text made fit for places that take less: export lines, the address of document copies,
// four-line address blocks.

#include <string>
#include <string_view>

namespace core {

// Keeps TAB, blank, "(" ")" "*" "+" "-" ".", digits, the letters A to Z and a to z and Ä Å Ö ä å
// ö; every other byte becomes a blank, so the length stays.
std::string filterFreeText(std::string_view text);

// The address behind a "MAILTO:" tag (any letter case) in a party's free text, where copies of
// documents go: the text after the tag without its leading blanks, up to the first blank and the
// first CR LF. "" when there is no tag, or when what follows it has neither "@" nor "/".
std::string extractMailtoAddress(std::string_view text);

// An address block of any length (lines separated by CR LF) in exactly 160 characters: four lines
// of 40. A line longer than 40 is broken every 40 characters; while there are more than four
// lines, short neighbours among the first four are joined with two blanks; lines after the fourth
// are lost.
std::string wrapAddressBlock(std::string_view text);

}  // namespace core
