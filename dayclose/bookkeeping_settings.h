#pragma once
// The installation's bookkeeping settings of section "Tilit", read at the start of every posting
// run so that a change applies to the next one.

#include <string>

namespace core {
struct Till;
}

namespace dayclose {

// The registry section of the bookkeeping settings.
inline constexpr const char* kAccountsSection = "Tilit";

// How the day's product sales leave "Tuotemyynnit" ("MyyntiErittely").
enum class SalesBreakdownMode {
    perVatRate,               // anything else, empty included
    specialCustomer,          // "ZARADOZARARIZADIDO", any case
    productClass,             // "TUOTELUOKKA", any case
    productGroup,             // "TUOTERYHMÄ", any case
    perVatRateAndSettlements  // exactly "Rerez": per rate, and the invoice settlements
};

struct BookkeepingSettings {
    SalesBreakdownMode breakdown = SalesBreakdownMode::perVatRate;
    // Only with no breakdown named at all do the net sales go to the VAT-rate sales accounts.
    bool breakdownEmpty = true;
    // "AlvKirjanpito" "Brutto" (the default, any case): the sales accounts take gross amounts
    // and no VAT is posted; anything else posts the VAT apart.
    bool grossVatAccounting = true;
    // "Historia" "On" (the default, any case): a breakdown takes each line's product as it was
    // at the line's time; anything else the product as it is now.
    bool productHistory = true;
};

BookkeepingSettings readBookkeepingSettings(const core::Till& till);

}  // namespace dayclose
