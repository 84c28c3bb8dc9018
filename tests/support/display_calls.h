#pragma once
// What the core tells the customer display, recorded in place of the display of the devices:
// each operation in order, the close as kClosed.

#include <cstdint>
#include <vector>

#include "core/customer_display.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

struct DisplayCalls {
    static constexpr int16_t kClosed = 100;

    explicit DisplayCalls(TestTill& till) {
        till.hooks.customerDisplayText =
            [this](core::Till&, core::CustomerDisplayOperation operation, const std::string&) {
                calls.push_back(static_cast<int16_t>(operation));
            };
        till.hooks.customerDisplayClose = [this](core::Till&) { calls.push_back(kClosed); };
    }

    std::vector<int16_t> calls;
};

}  // namespace testing_support
