/*
 * Reads the bookkeeping settings from the registry into a plain struct, without keeping anything
 * between calls. Names are compared in upper case, with one exception in breakdownOf, and unknown
 * values fall back to a fixed choice instead of failing.
 */
#include "dayclose/bookkeeping_settings.h"

#include "core/till.h"
#include "platform/text.h"

namespace dayclose {

using namespace platform::literals;

namespace {

SalesBreakdownMode breakdownOf(const std::string& value) {
    // Compared before the upper-casing because its case counts: "REREZ" ends up as perVatRate.
    if (value == "Rerez") return SalesBreakdownMode::perVatRateAndSettlements;
    const std::string upper = platform::upperCase(value);
    if (upper == "ZARADOZARARIZADIDO") return SalesBreakdownMode::specialCustomer;
    if (upper == "TUOTELUOKKA") return SalesBreakdownMode::productClass;
    if (upper == "TUOTERYHMÄ"_w) return SalesBreakdownMode::productGroup;
    return SalesBreakdownMode::perVatRate;
}

}  // namespace

BookkeepingSettings readBookkeepingSettings(const core::Till& till) {
    const std::string breakdown = till.registry.get(kAccountsSection, "MyyntiErittely");
    BookkeepingSettings settings;
    settings.breakdown = breakdownOf(breakdown);
    // Taken from the text, not the mode: an unknown name also gives perVatRate, but leaves this
    // false.
    settings.breakdownEmpty = breakdown.empty();
    settings.grossVatAccounting = platform::upperCase(till.registry.get(
                                      kAccountsSection, "AlvKirjanpito", "Brutto")) == "BRUTTO";
    settings.productHistory =
        platform::upperCase(till.registry.get(kAccountsSection, "Historia", "On")) == "ON";
    return settings;
}

}  // namespace dayclose
