#pragma once
// Shift+Insert in the supplier code: the typed number becomes the supplier counter, so that the
// next number proposed follows it.

#include <string_view>

#include "core/till.h"

namespace goodsin {

// Sets the control record's supplier counter to the whole number at the start of the code's
// first 7 characters (0 without one), inside a write bracket of its own.
void setSupplierCounterFromCode(core::Till& till, std::string_view code);

}  // namespace goodsin
