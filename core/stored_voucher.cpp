/*
 * Searches the committed journal for closing records that bear this till's id and store id. One
 * search runs forward and lets each later match replace the earlier one; the other runs backward
 * by record number and stops at the first match. Both return the record's journal number together
 * with its decoded copy, and neither writes anything.
 */
#include "core/stored_voucher.h"

#include <span>

#include "core/journal.h"
#include "core/journal_reader.h"
#include "core/record_files.h"
#include "platform/record_codec.h"

namespace core {

std::optional<StoredVoucher> storedVoucherOfThisTill(const Till& till, std::string_view voucher,
                                                     double notBefore) {
    // The voucher is compared with exactly six bytes below, so another length could never match
    // and the scan is spared.
    if (!till.files.isOpen(kJournalSlot) || voucher.size() != 6) return std::nullopt;
    std::optional<StoredVoucher> found;
    JournalReader reader(till.files.at(kJournalSlot), 1, committedLogRecordCount(till));
    std::span<const char> bytes;
    int32_t number = 0;
    while (reader.nextStored(bytes, number)) {
        // Only a closing record is decoded; the voucher number follows the type letter.
        const char type = bytes[0];
        if (type != static_cast<char>(LogRecordType::VoucherClose) &&
            type != static_cast<char>(LogRecordType::MoneyMovement))
            continue;
        if (std::string_view(bytes.data() + 1, 6) != voucher) continue;
        const auto record = platform::decodeRecord<LogRecord>(bytes);
        if (record.tillId.view() != till.storeRecord.tillId.view() ||
            record.storeId.view() != till.storeRecord.storeId.view() || !record.decodable() ||
            record.eventTime < notBefore)
            continue;
        // The scan goes on after a match: with matches at records 12 and 40, the one at 40 is
        // left.
        found = StoredVoucher{number, record};
    }
    return found;
}

std::optional<StoredVoucher> latestVoucherOfThisTill(const Till& till) {
    if (!till.files.isOpen(kJournalSlot)) return std::nullopt;
    const platform::File& journal = till.files.at(kJournalSlot);
    for (int32_t n = committedLogRecordCount(till); n >= 1; --n) {
        const std::optional<LogRecord> record = readRecord<LogRecord>(journal, n);
        // A record that cannot be read ends the search with none; skipping it could pass an older
        // voucher off as the latest.
        if (!record) return std::nullopt;
        const bool closing = record->type() == LogRecordType::VoucherClose ||
                             record->type() == LogRecordType::MoneyMovement;
        if (closing && record->tillId.view() == till.storeRecord.tillId.view() &&
            record->storeId.view() == till.storeRecord.storeId.view())
            return StoredVoucher{n, *record};
    }
    return std::nullopt;
}

}  // namespace core
