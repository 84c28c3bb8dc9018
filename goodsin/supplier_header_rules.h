#pragma once
// The rules of the supplier header that depend on nothing but their texts: which supplier a typed
// code takes, where numbering starts from, how the address and notes fields are left, how the
// annual discount is shown, and the line handed to the goods-in companion.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/till.h"

namespace goodsin {

// The code taken by Enter or Down: blank becomes "*", and so does a code beginning with "*" that
// is longer than one character and no supplier key; any other code as it stands.
std::string supplierCodeToTake(std::string_view code, bool isSupplierKey);

// The supplier counter that Shift+Insert sets from the code: the whole number at the start of its
// first 7 characters, 0 when they do not begin with one.
int32_t supplierCounterFromCode(std::string_view code);

// The supplier frame's caption: the address up to its first line break, right-trimmed, or
// "Toimittaja" when that is empty.
std::string supplierFrameCaption(std::string_view address);

// Enter leaves the address or notes field when the text ends in two line breaks or the caret is
// at the start; otherwise it becomes a line break.
bool enterLeavesTextBlock(std::string_view text, int caret);
// Down leaves it when it is empty, holds no line break or the caret is at the end.
bool downLeavesTextBlock(std::string_view text, int caret);
// The text as the field keeps it on losing the focus: without trailing line breaks.
std::string withoutTrailingLineBreaks(std::string_view text);

// The annual discount as the field shows it after leaving it, with two decimals ("12,5" ->
// "12.50"), and whether it is above the 100 allowed.
std::string annualDiscountShown(std::string_view text);
bool annualDiscountTooHigh(std::string_view text);

// The argument of DAL33.EXE: the code and seven values after it, each after a TAB; the
// fixed-length settings keep their trailing blanks.
std::string goodsInCompanionArgument(const core::Till& till, std::string_view supplierCode);

}  // namespace goodsin
