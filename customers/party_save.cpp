/*
 * Stores a party from its window's fields inside one write-mode bracket: first the party's key and
 * flag, then the group's key, then the journal entry if one is due, and last the information
 * record. The key register functions work on a current record held in the till, so each lookup
 * changes what the next step acts on. The old information record is copied before anything
 * overwrites it, because both the journal decision and the final write start from it.
 */
#include "customers/party_save.h"

#include "core/journal.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/customers_state.h"
#include "customers/key_info_group.h"
#include "customers/party_access.h"
#include "customers/party_fields.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace customers {

namespace {

constexpr std::string_view kChangeLine = "001";

// The party's key moves its chain head to the change record about to be appended; a supplier's
// negative head stays negative. Returns the previous head, which the record links to.
int32_t moveChainHead(core::Till& till, const std::string& key, const PartyKind& kind) {
    // saveParty has looked up the group's key since the party's, so the party's key must become
    // the current one again.
    core::findOrCreateKeyRecord(till, key);
    core::KeyRecord record = till.keyRecord;
    const int32_t previous = record.lastEventRecord;
    // The appended record gets this number, so no other log record may be appended in between.
    // With 120 records, the head becomes 121, or -121 for a supplier whose head was -57.
    const int32_t head = core::logRecordCount(till) + 1;
    record.lastEventRecord = !kind.customer && previous < 0 ? -head : head;
    // The key file and its index file hold the same record at different positions, and both need
    // the new head.
    core::writeRecord(till.files.at(core::kKeySlot), till.lastKeyRecordNumber, record);
    core::writeRecord(till.files.at(core::kKeyIndexSlot), till.lastKeyIndexPosition, record);
    till.keyRecord = record;
    return previous;
}

void journalPartyChange(core::Till& till, const std::string& key, const PartyKind& kind) {
    // This must come first: it makes the party's key current, and the fields below are taken from
    // that.
    const int32_t previous = moveChainHead(till, key, kind);
    core::LogRecord change;
    change.setType(core::LogRecordType::KeyEvent);
    change.voucherNumber = till.keyRecord.key.view().substr(0, 6);
    change.lineNumber = kChangeLine;
    change.eventTime = till.transactionTime;
    change.storeId = till.storeRecord.storeId.view();
    change.tillId = till.storeRecord.tillId.view();
    change.userCode = till.signIn.sellerCode;
    change.keyRecordNumber = till.lastKeyRecordNumber;
    change.link = previous;
    core::appendLogRecord(till, change);
}

}  // namespace

bool isJournalledChange(const KeyInfoRecord& stored, const PartyEntry& entry) {
    const std::string address = stored.infoText.trimmed();
    const std::string notes = stored.notesText.trimmed();
    if (address.empty() && notes.empty()) return false;
    // The typed texts are not trimmed here, so "ABC " over a stored "ABC" counts as a change.
    return entry.notes != notes || entry.address != address ||
           entry.groupKeyRecord != stored.groupRecordNumber ||
           entry.discountPercent != stored.discountPercent;
}

float discountOf(const std::string& text) {
    return static_cast<float>(platform::leadingDecimal(text));
}

void saveParty(core::Till& till) {
    saveParty(till, partyKindInFront(till));
}

void saveParty(core::Till& till, const PartyKind& kind) {
    PartyFields* fields = partyFields(till, kind);
    if (fields == nullptr) return;
    core::WriteModeScope bracket(till);
    const std::string key = partyKey(kind, *fields);
    const int32_t party = core::findOrCreateKeyRecord(till, key);
    // The flag goes to the current key record, so this has to precede the group's lookup.
    core::setKeyRecordFlag(till, fields->partyPassive().value() == ui::kUnchecked ? "0" : "1");
    // A group in use is active, and one typed anew is created without a question.
    const int32_t group = core::findOrCreateKeyRecord(
        till, kind.groupLetter + platform::trimRight(fields->partyGroup().text()));
    core::setKeyRecordFlag(till, "0");

    const KeyInfoRecord stored = readKeyInfo(till, party);
    // While the stored record still names the old group, the party counts as one of its members.
    if (group != stored.groupRecordNumber) markGroupPassiveIfUnused(till, stored.groupRecordNumber);
    const PartyEntry entry{.address = fields->addressBlock().text(),
                           .notes = fields->partyNotes().text(),
                           .groupKeyRecord = group,
                           .discountPercent = discountOf(fields->partyDiscount().text())};
    if (isJournalledChange(stored, entry)) journalPartyChange(till, key, kind);

    KeyInfoRecord& info = till.keyInfo;
    // Starting from the stored copy keeps the fields that the window does not edit.
    info = stored;
    info.groupRecordNumber = entry.groupKeyRecord;
    info.infoText = entry.address;
    info.notesText = entry.notes;
    info.discountPercent = entry.discountPercent;
    writeKeyInfo(till, party);
    bracket.commit();
}

}  // namespace customers
