/*
 * Hands the terms that the shop keeps per connection on to the single card ranges. The connection
 * lines are reduced to one entry per known code, then each range line picks the entries that fit
 * its usage and credit connection. Additions go to the card terms in memory, and the table is
 * saved once at the end, even when there is no range file.
 */
#include "cards/card_terms_update.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "cards/card_table_files.h"
#include "core/system_records.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"

namespace cards {

namespace {

// A 10-character card prefix plus the 69 characters of a connection line from its usage digit on.
constexpr std::size_t kUpdateTermsLineWidth = 79;
constexpr std::size_t kUpdatePrefixWidth = 10;
// Prefix and usage digit together, so one card can hold separate terms for usages 1 and 3.
constexpr int16_t kUpdateTermsKeyLength = 11;
constexpr float kVersionKeepingAll = 4.5f;

// The terms kept per connection in DALMO.010, each from the usage digit on.
struct ConnectionTerms {
    std::optional<std::string> domestic;  // "  :"
    std::optional<std::string> l;         // "L :"
    std::optional<std::string> ax;        // "AX:"
    std::optional<std::string> dc;        // "DC:"
};

ConnectionTerms readConnectionTerms(const std::vector<std::string>& lines) {
    ConnectionTerms terms;
    for (const std::string& line : lines) {
        const std::string head = platform::left(line, 3);
        std::optional<std::string>* kind = head == "  :"   ? &terms.domestic
                                           : head == "L :" ? &terms.l
                                           : head == "AX:" ? &terms.ax
                                           : head == "DC:" ? &terms.dc
                                                           : nullptr;
        // Position 4, counted from 1, is the usage digit, so code and colon are cut off. A later
        // line for the same code replaces an earlier one.
        if (kind != nullptr) *kind = platform::mid(line, 4);
    }
    return terms;
}

// Adds the card's terms of the usage unless it has some already.
void addTermsWhenMissing(core::Till& till, const std::string& prefix, char usage,
                         const std::optional<std::string>& terms) {
    if (!terms) return;
    core::CardTableLines& cardTerms = till.cardTables.terms;
    if (cardTerms.find(prefix + usage, kUpdateTermsKeyLength)) return;
    cardTerms.add(core::fittedLine(prefix + *terms, kUpdateTermsLineWidth));
}

}  // namespace

void pklkUpdate(core::Till& till, float dataVersionAtStart) {
    const auto connectionLines = core::readDataTextLines(till, "DALMO.010");
    if (!connectionLines) return;
    // Has to come before the ranges are handled, because addTermsWhenMissing searches the loaded
    // card terms.
    core::fillLookupLists(till);
    const ConnectionTerms terms = readConnectionTerms(*connectionLines);

    if (const auto ranges = core::readDataTextLines(till, "DALMO.009")) {
        for (const std::string& line : *ranges) {
            const std::string prefix = core::fittedLine(line, kUpdatePrefixWidth);
            const std::string usages = platform::mid(line, 46, 1);
            const std::string creditConnection = platform::mid(line, 62, 2);
            // Only the first usage digit is looked at: usages "12" and "13" count as "1".
            if (usages == "1") addTermsWhenMissing(till, prefix, '1', terms.domestic);
            if (creditConnection == "AX") addTermsWhenMissing(till, prefix, '3', terms.ax);
            if (creditConnection == "DC") addTermsWhenMissing(till, prefix, '3', terms.dc);
            // The first letter is enough here, so a range with "LK" gets the terms kept under "L
            // :".
            if (platform::left(creditConnection, 1) == "L") {
                addTermsWhenMissing(till, prefix, '3', terms.l);
            }
        }
    }

    const bool dropsOldTerms = dataVersionAtStart < kVersionKeepingAll;
    // Picks the lines to leave out of the file. The comparison is strict, so version 4.5 itself
    // keeps them all.
    saveCardTable(till, CardTable::terms, [dropsOldTerms](std::string_view item) {
        return dropsOldTerms && item.starts_with("492057");
    });
}

}  // namespace cards
