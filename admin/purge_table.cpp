/*
 * Builds the lines of the purge's before/after table as strings and keeps nothing between calls,
 * so the caller owns the list and the order of its lines. A completed row starts with exactly the
 * text of the row that had only the count before, so it can take that row's place in the list.
 */
#include "admin/purge_table.h"

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/till.h"
#include "platform/text.h"

namespace admin {

using namespace platform::literals;

namespace {

// The width of the rule lines too: a blank, 36 signs and a blank.
constexpr int kPurgeTableWidth = 38;
// After an 11-character label such as " NIMIKELOKI", columns of 12 and 14 end at positions 23 and
// 37, where the titles ENNEN and JÄLKEEN end.
constexpr int16_t kPurgeBeforeWidth = 12;
constexpr int16_t kPurgeAfterWidth = 14;

std::string purgeTableMoment(double time) {
    return core::formatDateLong(time) + " " + core::formatTime(time);
}

}  // namespace

std::vector<std::string> purgeTableHead(const core::Till& till, double start) {
    std::vector<std::string> lines{core::centreReceiptLine(till.shopHeader1)};
    // A blank second or third header line is dropped, but the first is added even when blank, so
    // the head has the same lines below it either way.
    for (const std::string* header : {&till.shopHeader2, &till.shopHeader3}) {
        if (!platform::trim(*header).empty()) lines.push_back(core::centreReceiptLine(*header));
    }
    lines.push_back(std::string(kPurgeTableWidth, ' '));
    lines.push_back(" ==================================== ");
    lines.push_back(" TIETOJEN POISTO: " + purgeTableMoment(start));
    lines.push_back(" ==================================== ");
    lines.push_back(std::string(kPurgeTableWidth, ' '));
    lines.push_back(" TIETORIVIT       ENNEN       JÄLKEEN "_w);
    lines.push_back(" ------------------------------------ ");
    return lines;
}

std::string purgeTableRow(const std::string& label, int32_t before) {
    return label + core::formatIntegerOrGroupedAmount(platform::Currency::fromUnits(before),
                                                      kPurgeBeforeWidth);
}

std::string purgeTableRow(const std::string& label, int32_t before, int32_t after) {
    return purgeTableRow(label, before) +
           core::formatIntegerOrGroupedAmount(platform::Currency::fromUnits(after),
                                              kPurgeAfterWidth);
}

std::vector<std::string> purgeTableEnd(double done) {
    return {"", " ************************************ ",
            " POISTOAJO TEHTY: " + purgeTableMoment(done),
            " ************************************ "};
}

}  // namespace admin
