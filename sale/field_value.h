#pragma once
// The sale reads its fields, tags and settings by the number rules every window shares
// (core/field_value.h).

#include "core/field_value.h"

namespace sale {

using core::amountValue;
using core::wholeUnits;
using core::wholeValue;

}  // namespace sale
