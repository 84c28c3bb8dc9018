/*
 * Turns the ticked party and group boxes into one verdict on the key record in journalKeyRecord.
 * Customers and suppliers share the same test and differ only in the box numbers and letters
 * handed to it. The verdict overwrites the passive flag that the test reads, so the record must be
 * read afresh before it is tested again.
 */
#include "reports/engine/party_limits.h"

#include <string>

#include "core/till.h"
#include "customers/key_info_group.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_limits.h"

namespace reports::engine {

namespace {

constexpr int kCustomerBox = 1;
constexpr int kSupplierBox = 2;
constexpr int kCustomerGroupBox = 7;
constexpr int kSupplierGroupBox = 8;

// Filled by position, so swapping the two boxes or the two letters would still compile.
struct PartyPair {
    int partyBox;
    int groupBox;
    char partyLetter;
    char groupLetter;
};

bool chosen(const core::Till& till, char letter, int32_t keyRecordNumber) {
    return rlux(till, limitKey(letter, keyRecordNumber)) == "X";
}

void applyPartyLimits(core::Till& till, const PartyPair& pair) {
    core::KeyRecord& party = till.reportEngine.journalKeyRecord;
    // Taken before the verdict replaces the flag below.
    const bool passive = party.passiveFlag.view() == "1";
    const bool groupTicked = limitBoxTicked(till, pair.groupBox);
    const bool partyTicked = limitBoxTicked(till, pair.partyBox);
    bool passes = true;
    if (groupTicked) {
        const int32_t group = customers::getKeyInfoGroup(till, party.recordNumber);
        passes = !passive && chosen(till, pair.groupLetter, group);
    }
    if (partyTicked) {
        // A passive party that is chosen passes with this box alone, but gets a blank once the
        // group box is ticked too.
        passes = passes && chosen(till, pair.partyLetter, party.recordNumber);
    }
    party.passiveFlag = passes ? "X" : " ";
}

}  // namespace

bool limitBoxTicked(const core::Till& till, int box) {
    return till.reportEngine.limitBoxStates[static_cast<std::size_t>(box)] == 1;
}

bool customerLimitsTicked(const core::Till& till) {
    return limitBoxTicked(till, kCustomerBox) || limitBoxTicked(till, kCustomerGroupBox);
}

bool supplierLimitsTicked(const core::Till& till) {
    return limitBoxTicked(till, kSupplierBox) || limitBoxTicked(till, kSupplierGroupBox);
}

void applyCustomerLimits(core::Till& till) {
    applyPartyLimits(till, {kCustomerBox, kCustomerGroupBox, 'A', 'C'});
}

void applySupplierLimits(core::Till& till) {
    applyPartyLimits(till, {kSupplierBox, kSupplierGroupBox, 'H', 'G'});
}

}  // namespace reports::engine
