/*
 * Turns the counters of the control record into party numbers. Loading, the search for a free key,
 * the change of the counter and the store all run in one bracket, in that order.
 */
#include "customers/party_numbers.h"

#include <cstdint>

#include "core/amount_format.h"
#include "core/key_register.h"
#include "core/number_series.h"
#include "core/till.h"
#include "core/write_mode_scope.h"

namespace customers {

namespace {

// The pattern is part of the key: 42 is sought as "A00042" under "00000" but as "A42" under "0".
std::string numberText(int32_t number, const std::string& pattern) {
    return core::formatWithPattern(platform::Currency::fromUnits(number), pattern);
}

// The first number from `number` on that is no key of the type yet.
int32_t firstFree(core::Till& till, char letter, int32_t number, const std::string& pattern) {
    while (core::findKeyIndexPosition(till, letter + numberText(number, pattern)) > 0) ++number;
    return number;
}

}  // namespace

std::string nextFreePartyNumber(core::Till& till, std::string_view kind) {
    core::WriteModeScope bracket(till);
    core::ControlRecord& control = core::loadControlRecord(till);
    std::string result;
    if (kind == "A" || kind == "H") {
        const bool customer = kind == "A";
        const std::string pattern =
            till.registry.get("Asiakas", customer ? "AsFormat" : "ToFormat", "0");
        int32_t& counter = customer ? control.lastCustomerNumber : control.lastSupplierNumber;
        // The counter takes the number found: at 42, with A00043 a key already, the search starts
        // at 43 and stores 44.
        counter = firstFree(till, kind.front(), counter + 1, pattern);
        result = numberText(counter, pattern);
    }
    const double now = till.clock.now();
    control.lastCounterChangeTime = now;
    control.lastChangeTime = now;
    core::storeControlRecord(till);
    bracket.commit();
    return result;
}

}  // namespace customers
