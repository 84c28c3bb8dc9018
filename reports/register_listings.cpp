/*
 * Prints the listings that walk the key register: one row for each chosen key of a given letter,
 * then closing lines. runRegisterListing finds the listing by its report number, lets
 * prepareListingPass read what the rows need, and takes the keys in index order through selected
 * and writeListedKey. ListingPass carries counts and totals from row to row, while the current key
 * lies in the till's listing state, because several row writers are not handed it. Progress is
 * counted afresh for each pass, and a cancelled pass ends the run without closing lines.
 */
#include "reports/register_listings.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/field_help.h"
#include "core/file_table.h"
#include "core/key_info_search_text.h"
#include "core/key_record.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "customers/key_info_group.h"
#include "customers/key_info_record.h"
#include "platform/file.h"
#include "products/product_record.h"
#include "reports/account_listings.h"
#include "reports/engine/register_lines.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_limits.h"
#include "reports/engine/report_progress.h"
#include "reports/engine/report_text.h"
#include "reports/engine/row_conditions.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"

namespace reports {

using namespace platform::literals;

namespace {

// The body decides more than the row's look: it also picks the limit test, the text searched and
// the closing lines.
enum class Body { registerLine, memberCount, balance, reconciliation, addressEntry, status };

// The letter is the first character of the keys listed, so several listings can walk the same keys
// with different bodies, as 8, 33, 59 and 81 do with A.
struct Listing {
    int16_t number;
    char letter;
    Body body;
};

constexpr Listing kListings[] = {
    {8, 'A', Body::registerLine},    {9, 'H', Body::registerLine},  {10, 'R', Body::memberCount},
    {11, 'S', Body::memberCount},    {33, 'A', Body::balance},      {53, 'C', Body::memberCount},
    {55, 'G', Body::memberCount},    {59, 'A', Body::addressEntry}, {60, 'H', Body::addressEntry},
    {81, 'A', Body::reconciliation}, {140, 'H', Body::status},
};

constexpr int16_t kBalanceReport = 33;
constexpr int16_t kHelpProducts = 96;  // "Tuoterivien luku "
// This entry of limitBoxStates holds how many boxes are ticked, not the state of a box.
constexpr int kTickedCount = 10;

// A party kind of the limit boxes: the box of the parties by name and the box of their groups.
struct PartyBoxes {
    int partyBox;
    int groupBox;
    char partyLetter;
    char groupLetter;
};
constexpr PartyBoxes kPartyBoxes[] = {{1, 7, 'A', 'C'}, {2, 8, 'H', 'G'}};

const Listing* listingOf(int16_t number) {
    for (const Listing& listing : kListings) {
        if (listing.number == number) return &listing;
    }
    return nullptr;
}

bool ticked(const core::Till& till, int box) {
    return till.reportEngine.limitBoxStates[static_cast<std::size_t>(box)] != 0;
}

// The mark found also stays in listing.limitMark after the call, until the next lookup replaces
// it.
bool chosen(core::Till& till, std::string_view limitKeyText) {
    std::string& mark = till.reportEngine.listing.limitMark;
    mark = engine::rlux(till, limitKeyText);
    return mark == "X";
}

// Every party kind whose boxes are ticked must take the key; with no party box ticked none does.
bool partyChosen(core::Till& till, const core::KeyRecord& key, bool passive) {
    // The tests add up: with boxes 1 and 7 ticked, a key must have both its own A mark and its
    // group's C mark. tested tells "all ticked boxes agreed" from "no party box was ticked", which
    // takes no key.
    bool tested = false;
    bool pass = true;
    for (const PartyBoxes& boxes : kPartyBoxes) {
        const bool byName = ticked(till, boxes.partyBox);
        const bool byGroup = ticked(till, boxes.groupBox);
        if (!byName && !byGroup) continue;
        tested = true;
        if (byGroup) {
            const int32_t group = customers::getKeyInfoGroup(till, key.recordNumber);
            // A passive party cannot come in through its group, but one ticked by name still can,
            // since the name test ignores the flag.
            if (!chosen(till, engine::limitKey(boxes.groupLetter, group)) || passive) pass = false;
        }
        if (byName && !chosen(till, engine::limitKey(boxes.partyLetter, key.recordNumber)))
            pass = false;
    }
    return tested && pass;
}

std::string rowText(core::Till& till, const Listing& listing, const core::KeyRecord& key) {
    // Drops the listing letter in front. substr(1) needs at least one character, which holds
    // because the pass has already matched the first one.
    const std::string name(key.key.view().substr(1));
    if (listing.body == Body::memberCount || listing.body == Body::reconciliation) return name;
    return core::composeKeyInfoSearchText(till, key.recordNumber) + "\xFE" + name;
}

// Applies the limits first and the text search last, so the search text is composed just for keys
// that the limits let through.
bool selected(core::Till& till, const Listing& listing, const core::KeyRecord& key) {
    const auto& boxes = till.reportEngine.limitBoxStates;
    // The balance report treats no key as passive, so it can also list parties that are flagged
    // so.
    const bool passive = listing.number != kBalanceReport && key.passiveFlag.view() == "1";
    if (boxes[kTickedCount] == 0) return !passive;
    bool taken = true;
    // The count equals the row box's own state when that is the sole box ticked, for example 1 and
    // 1. No limit applies then and the search text alone decides, for passive keys too.
    if (boxes[kTickedCount] == boxes[kRowBox]) {
        taken = true;
    } else if (listing.body == Body::memberCount) {
        taken = chosen(till, engine::limitKey(listing.letter, key.recordNumber));
    } else {
        taken = partyChosen(till, key, passive);
    }
    // The supplier status list searches its own line.
    if (taken && ticked(till, kRowBox) && listing.body != Body::status) {
        taken = engine::searchTextFound(till.reportEngine.run, rowText(till, listing, key));
    }
    return taken;
}

// Needed before each pass, since advanceProgress works on these fields; a member listing runs two
// passes, first the count and then the keys.
void startPass(core::Till& till, double total) {
    auto& run = till.reportEngine.run;
    run.progressCount = 0;
    run.progressExpected = total;
}

void showPassHelp(core::Till& till, int16_t help) {
    core::showFieldHelp(till, help);
    if (till.app != nullptr) reportWindow(till).refresh();
}

// How many products (10, 11) or parties (53, 55) each key record holds, by key record number; a
// number outside the table counts nowhere. Empty when the user cancelled.
std::optional<std::vector<int32_t>> countMembers(core::Till& till, const Listing& listing) {
    // Letters R and S are counted from the products, C and G from the parties' key info records.
    const bool products = listing.letter == 'R' || listing.letter == 'S';
    const int keySlot = products ? core::kKeySlot : core::kKeyIndexSlot;
    // One entry more than there are records, so that a record number is its own index: 200 records
    // give entries 0 to 200.
    std::vector<int32_t> counts(
        static_cast<std::size_t>(core::recordCount(till.files.at(keySlot), 43)) + 1, 0);
    const auto raise = [&counts](int32_t number) {
        if (number >= 0 && static_cast<std::size_t>(number) < counts.size()) ++counts[number];
    };
    int32_t number = 0;
    if (products) {
        showPassHelp(till, kHelpProducts);
        const int32_t total = till.reportEngine.run.itemIndexCount;
        startPass(till, total);
        core::RecordReader<products::ProductRecord> reader(till.files.at(core::kItemSlot), 1,
                                                           total);
        products::ProductRecord product;
        while (reader.next(product, number)) {
            // Persons' codes begin with character 1.
            if (static_cast<unsigned char>(product.code.view().front()) > 1) {
                // Group and class are counted in the same table whichever of the two is listed;
                // the listing later reads just the numbers of its own keys.
                raise(product.groupKeyRecord);
                raise(product.classKeyRecord);
            }
            if (!engine::advanceProgress(till)) return std::nullopt;
        }
    } else {
        showPassHelp(till, kHelpEvents);
        const platform::File& infos = till.files.at(core::kKeyInfoSlot);
        const int32_t total = core::recordCount(infos, customers::KeyInfoRecord::kSize);
        startPass(till, total);
        core::RecordReader<customers::KeyInfoRecord> reader(infos, 1, total);
        customers::KeyInfoRecord info;
        while (reader.next(info, number)) {
            raise(info.groupRecordNumber);
            if (!engine::advanceProgress(till)) return std::nullopt;
        }
    }
    till.reportEngine.run.progressCount = 0;
    return counts;
}

// DALMO.018 read-only in its slot for the time of the supplier status list; a missing file holds
// no states and is not created.
class KeyExtraFile {
  public:
    // The slot belongs to this object until it is destroyed, so the file is closed on a cancelled
    // run as well. The till must outlive it, and copying is barred because a second owner would
    // close the slot under the first.
    explicit KeyExtraFile(core::Till& till) : till_(till) {
        const std::string path = till.dataFolder + "DALMO.018";
        if (platform::fileExists(path)) {
            till.files.put(engine::kKeyExtraSlot, platform::File::openSharedRead(path));
        }
    }
    ~KeyExtraFile() { till_.files.close(engine::kKeyExtraSlot); }
    KeyExtraFile(const KeyExtraFile&) = delete;
    KeyExtraFile& operator=(const KeyExtraFile&) = delete;

  private:
    core::Till& till_;
};

void writeClosingLines(core::Till& till, const Listing& listing, platform::Currency balanceTotal,
                       const ReconciliationTotals& reconciliation) {
    if (listing.body == Body::balance) {
        writeBalanceTotal(till, balanceTotal);
    } else if (listing.body == Body::reconciliation) {
        writeReconciliationTotals(till, reconciliation);
    } else {
        engine::writeReportLine(till, "");
        engine::writeReportLine(till, std::string(engine::kReportLineWidth, '-'));
    }
    if (listing.body != Body::status) return;
    // The lines listed: the report text less its six header lines, the blank and the dash line.
    engine::flushReportText(till);
    // A line takes 100 bytes of the report text: an end at 1500 is 15 lines, less 8 leaves 7
    // listed. The 8 must change with the number of header lines or of closing lines written above.
    const int64_t lines = till.reportEngine.run.reportTextEnd / 100 - 8;
    engine::writeReportLine(till, "NOUTOILMOITUKSIA YHTEENSÄ "_w + std::to_string(lines) + " KPL");
    engine::writeReportLine(till, std::string(engine::kReportLineWidth, '='));
}

// What a listing's pass reads before its first key and adds up on its way.
struct ListingPass {
    int16_t mode = engine::kSurnameFirst;
    std::vector<int32_t> counts;
    // Lives as long as the pass, which keeps the file open for all the rows and closes it when
    // runRegisterListing returns.
    std::optional<KeyExtraFile> keyExtras;
    int32_t lastBefore = 0;
    platform::Currency balanceTotal;
    ReconciliationTotals reconciliation;
    std::optional<core::RecordCache<customers::KeyInfoRecord>> infos;
};

// False when the user cancelled the count of members.
bool prepareListingPass(core::Till& till, const Listing& listing, int16_t reportNumber,
                        ListingPass& pass) {
    // Any text in this setting turns off surname-first order, and for report 8 alone.
    if (reportNumber == 8 && !till.registry.get("Asiakas", "NimiSortti").empty()) {
        pass.mode = engine::kNamesAsWritten;
    }
    // The count is the one step that can be cancelled, and it comes before anything else is set
    // up.
    if (listing.body == Body::memberCount) {
        auto counted = countMembers(till, listing);
        if (!counted) return false;
        pass.counts = std::move(*counted);
    }
    if (listing.body == Body::status) pass.keyExtras.emplace(till);
    pass.lastBefore = listing.body == Body::balance ? lastRecordOfChosenDay(till) : 0;
    return true;
}

// The balance and reconciliation rows are given the pass's totals to add to, so each chosen key
// must come here exactly once.
void writeListedKey(core::Till& till, const Listing& listing, const core::KeyRecord& key,
                    ListingPass& pass) {
    switch (listing.body) {
        case Body::registerLine:
            engine::writeRegisterListLine(till, key.recordNumber, pass.mode);
            break;
        case Body::status:
            engine::writeRegisterListLine(till, key.recordNumber, engine::kSupplierStatus);
            break;
        case Body::addressEntry:
            engine::writeAddressListEntry(till, key.recordNumber, key.recordNumber);
            break;
        case Body::memberCount: {
            const auto at = static_cast<std::size_t>(key.recordNumber);
            // A number beyond the table shows 0. A negative one does too, since the cast to size_t
            // turns it into a very large index.
            const int32_t count = at < pass.counts.size() ? pass.counts[at] : 0;
            engine::writeReportLine(
                till,
                engine::formatRegisterPartyColumns(till, pass.infos ? &*pass.infos : nullptr) +
                    core::formatIntegerOrGroupedAmount(platform::Currency::fromUnits(count), 16));
            break;
        }
        case Body::balance:
            writeBalanceLine(till, pass.lastBefore, pass.balanceTotal);
            break;
        case Body::reconciliation:
            writeReconciliationBlock(till, pass.reconciliation);
            break;
    }
}

}  // namespace

bool isRegisterListing(int16_t reportNumber) {
    return listingOf(reportNumber) != nullptr;
}

// Returns false just for a cancelled pass, and rows already written then stay in the report. A
// number that is no register listing returns true with nothing written.
bool runRegisterListing(core::Till& till, int16_t reportNumber) {
    const Listing* found = listingOf(reportNumber);
    if (found == nullptr) return true;
    const Listing& listing = *found;
    ListingPass pass;
    // Must come before startPass below, because counting members uses the same progress fields.
    if (!prepareListingPass(till, listing, reportNumber, pass)) return false;

    const std::string letter(1, listing.letter);
    const int32_t first = std::abs(core::findKeyIndexPosition(till, letter));
    // The letter followed by \xFF sorts after the letter's ordinary keys, so the position before
    // it is the last to read. The sign is dropped from both results: 40 and -61 give keys 40 to
    // 60, and 21 steps of progress.
    const int32_t last = std::abs(core::findKeyIndexPosition(till, letter + "\xFF")) - 1;
    startPass(till, last - first + 1);
    // The reader fills the till's own key record, so writers that get just the till see the key
    // being listed.
    core::KeyRecord& key = till.reportEngine.listing.listingKeyRecord;
    core::RecordReader<core::KeyRecord> reader(till.files.at(core::kKeyIndexSlot), first, last);
    // Without an open key info file the cache stays empty, and the member rows are formatted with
    // a null pointer in its place.
    if (till.files.isOpen(core::kKeyInfoSlot))
        pass.infos.emplace(till.files.at(core::kKeyInfoSlot));
    int32_t position = 0;
    // The letter is checked on each key read, so the walk stops if the positions lead to another
    // letter's keys, as they may when the register has none of this letter.
    while (first > 0 && reader.next(key, position) && key.key.view().front() == listing.letter) {
        if (selected(till, listing, key)) writeListedKey(till, listing, key, pass);
        // Advanced for keys left out as well, since the expected total counts all positions in the
        // range.
        if (!engine::advanceProgress(till)) return false;
    }
    writeClosingLines(till, listing, pass.balanceTotal, pass.reconciliation);
    return true;
}

}  // namespace reports
