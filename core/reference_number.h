#pragma once
// Finnish domestic bank reference numbers, typed at the till or read from a bank bar code.

#include <string_view>

namespace core {

// Whether the last digit is the check digit of the others by the banks' 7-3-1 method: weighted
// 7, 3, 1, 7 ... from the right, the check digit is (10 - sum mod 10) mod 10. An empty text and a
// text with anything but digits (a blank, a letter O for a zero) are not valid.
bool isValidReferenceNumber(std::string_view text);

}  // namespace core
