/*
 * Picks the party that the current module works on, reaches its window fields and moves its
 * information record through the single shared copy till.keyInfo.
 */
#include "customers/party_access.h"

#include "core/file_table.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/window_service.h"
#include "core/window_views.h"
#include "customers/customers_state.h"
#include "customers/party_fields.h"
#include "ui/controls.h"

namespace customers {

PartyKind partyKindInFront(const core::Till& till) {
    if (till.currentModule == core::kSaleModule) return PartyKind{};
    return PartyKind{.customer = false, .keyLetter = 'H', .groupLetter = 'G'};
}

PartyFields* partyFields(const core::Till& till, const PartyKind& kind) {
    const core::WindowService& windows = core::windowService(till);
    return core::loaded(core::windowView<PartyFields>(
        kind.customer ? windows.saleWindow(till) : windows.goodsReceiptWindow(till)));
}

std::string partyKey(const PartyKind& kind, const PartyFields& fields) {
    return kind.keyLetter + fields.partyCode().text();
}

// The reference is to the shared copy itself, so the next read changes what an earlier caller
// still holds.
KeyInfoRecord& readKeyInfo(core::Till& till, int32_t keyRecordNumber) {
    KeyInfoRecord& info = till.keyInfo;
    info = core::readRecord<KeyInfoRecord>(till.files.at(core::kKeyInfoSlot), keyRecordNumber)
               .value_or(KeyInfoRecord{});
    return info;
}

// Stores whatever the shared copy holds at this moment, so the same party's record must have been
// read or filled in last.
void writeKeyInfo(core::Till& till, int32_t keyRecordNumber) {
    core::writeRecord(till.files.at(core::kKeyInfoSlot), keyRecordNumber, till.keyInfo);
}

}  // namespace customers
