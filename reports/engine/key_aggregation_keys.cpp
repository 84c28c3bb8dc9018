/*
 * Finds the kind of key a report totals by in a table of report numbers, and cuts the key of a
 * code part from an item code; the passes choose keys and key columns by that kind.
 */
#include "reports/engine/key_aggregation_keys.h"

#include <array>

#include "platform/text.h"

namespace reports::engine {

namespace {

struct KeyRow {
    FamilyKeyKind kind;
    // The product row fills all ten places, so one more product report needs a longer array.
    std::array<int16_t, 10> numbers;
};

// Unused places hold 0, which no report has.
constexpr std::array kKeyRows = {
    KeyRow{FamilyKeyKind::supplier, {27, 42, 108, 116}},
    KeyRow{FamilyKeyKind::supplierGroup, {65, 66, 109, 117}},
    KeyRow{FamilyKeyKind::productGroup, {28, 43, 110, 118}},
    KeyRow{FamilyKeyKind::productClass, {29, 44, 111, 119}},
    KeyRow{FamilyKeyKind::product, {30, 45, 70, 84, 88, 92, 103, 104, 112, 120}},
    KeyRow{FamilyKeyKind::codePart, {127}},
    KeyRow{FamilyKeyKind::sizeOrder, {93}},
};

}  // namespace

FamilyKeyKind familyKeyKind(int16_t reportNumber) {
    // Without this, report 0 would match the unused places of the first row and pass for a
    // supplier report.
    if (reportNumber <= 0) return FamilyKeyKind::none;
    for (const KeyRow& row : kKeyRows) {
        for (const int16_t number : row.numbers) {
            if (number == reportNumber) return row.kind;
        }
    }
    return FamilyKeyKind::none;
}

bool isPartyKey(FamilyKeyKind kind) {
    return kind == FamilyKeyKind::supplier || kind == FamilyKeyKind::supplierGroup ||
           kind == FamilyKeyKind::productGroup || kind == FamilyKeyKind::productClass;
}

std::string codePartKey(std::string_view code) {
    const auto dash = code.find('-');
    if (dash == std::string_view::npos) return "**";
    // Only the first "-" cuts: "AB-12-3" gives "12-3".
    std::string part = platform::trim(code.substr(dash + 1));
    return part.empty() ? "**" : part;
}

}  // namespace reports::engine
