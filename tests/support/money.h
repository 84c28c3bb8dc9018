#pragma once
// Amounts as tests write them: "12.50" or a whole number of cents.

#include <cstdint>

#include "platform/currency.h"

namespace testing_support {

inline platform::Currency money(const char* text) {
    return *platform::Currency::parse(text);
}

inline platform::Currency cents(int64_t value) {
    return platform::Currency::fromRaw(value * 100);
}

}  // namespace testing_support
