/*
 * Appends fixed-size records to DALMO.013 and sums what one card has paid from a given record on.
 * A record's number follows from its position, counted from 1. The sum reads type, card number and
 * amount straight from the bytes without decoding the record, so the offsets here must follow the
 * layout of CardTransactionRecord.
 */
#include "cards/card_transaction_file.h"

#include <optional>
#include <vector>

#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"

namespace cards {

namespace {

constexpr auto kCardRecordBytes = static_cast<int64_t>(CardTransactionRecord::kSize);
// Records read at a time by the refund check.
constexpr int64_t kRecordsPerRead = 512;
constexpr std::size_t kTypeOffset = 14;
constexpr std::size_t kNumberOffset = 15;
constexpr std::size_t kNumberWidth = 19;
constexpr std::size_t kAmountOffset = 35;
constexpr std::size_t kAmountWidth = 11;

platform::Currency recordAmount(std::string_view record) {
    // The field holds cents: 1250 becomes the currency value 12.50.
    const long cents = platform::leadingNumber(record.substr(kAmountOffset, kAmountWidth));
    return platform::Currency::fromRaw(static_cast<int64_t>(cents) *
                                       (platform::Currency::kScale / 100));
}

}  // namespace

bool cardRecordsKept(const core::Till& till) {
    return platform::leadingDecimal(till.bankSettings.settlementBank.view()) != 0;
}

std::string cardTransactionPath(const core::Till& till) {
    return platform::resolvePath(till.dataFolder + "DALMO.013");
}

int32_t appendCardTransactionRecord(core::Till& till, const CardTransactionRecord& record) {
    platform::File file = core::openWithBracket(till, cardTransactionPath(till));
    // Division drops an incomplete tail: with three whole records and part of a fourth, the new
    // record starts where the fourth did and gets number 4.
    const int64_t whole = file.size() / kCardRecordBytes;
    const auto bytes = platform::encodeRecord(record);
    file.writeAt(whole * kCardRecordBytes, bytes);
    return static_cast<int32_t>(whole + 1);
}

platform::Currency cardNetSince(const std::string& path, int32_t first,
                                std::string_view cardNumber) {
    platform::Currency net;
    std::optional<platform::File> opened;
    try {
        opened.emplace(platform::File::openSharedRead(path));
    } catch (const platform::FileError& error) {
        // No card has paid anything before the first record is written.
        if (error.failure().kind == platform::OpenFailure::Kind::Missing) return net;
        // Other failures must reach the caller, since a sum of zero would pass for a card without
        // payments.
        throw;
    }
    const platform::File& file = *opened;
    std::vector<char> buffer(static_cast<std::size_t>(kRecordsPerRead * kCardRecordBytes));
    // Record 5 starts after four records; 0 and 1 both mean the start of the file.
    int64_t offset = static_cast<int64_t>(first > 1 ? first - 1 : 0) * kCardRecordBytes;
    for (;;) {
        const std::size_t got = file.readAt(offset, buffer);
        const std::size_t records = got / CardTransactionRecord::kSize;
        for (std::size_t n = 0; n < records; ++n) {
            const std::string_view record(buffer.data() + n * CardTransactionRecord::kSize,
                                          CardTransactionRecord::kSize);
            // Compares all 19 characters, so the caller's number must carry the same padding as
            // the record.
            if (record.substr(kNumberOffset, kNumberWidth) != cardNumber) continue;
            const char type = record[kTypeOffset];
            if (type == '0' || type == '2') {
                net += recordAmount(record);
            } else if (type == '1' || type == '3') {
                net -= recordAmount(record);
            }
        }
        // A short read marks the end of the file. Full reads cover 512 whole records, which keeps
        // the next offset on a record boundary.
        if (got < buffer.size()) return net;
        offset += static_cast<int64_t>(got);
    }
}

}  // namespace cards
