/*
 * Cuts fixed columns out of card records and joins them with the values of the batch head into
 * lines of 70 columns. SettlementTotals gathers counts and cents as the records pass and the
 * trailers print them, so the records of a group or batch must be added before its trailer is
 * built. The batch and its copy share the same helpers but keep separate counts and sums, and the
 * copy's sum has the opposite sign.
 */
#include "cards/settlement_batch_lines.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/amount_format.h"
#include "platform/text.h"

namespace cards {

namespace {

// Record offsets of the fields the batch reads.
constexpr std::size_t kGroupKeyLength = 13;
// Offsets count from 0 in the whole record. The data line starts at offset 13, so the kind is its
// column 1 and the transaction type its column 2.
constexpr std::size_t kRecordKindAt = 13;
constexpr std::size_t kTransactionTypeAt = 14;
constexpr std::size_t kAmountAt = 35;
constexpr std::size_t kAmountLength = 11;

std::string batchLine(std::string_view text) {
    return core::padRight(text, static_cast<int16_t>(kBatchLineWidth));
}

bool isChargeType(char type) {
    return type == '0' || type == '2';
}

bool isRefundType(char type) {
    return type == '1' || type == '3';
}

char recordType(std::string_view record) {
    return kTransactionTypeAt < record.size() ? record[kTransactionTypeAt] : ' ';
}

bool isNotification(std::string_view record) {
    return kRecordKindAt < record.size() && record[kRecordKindAt] == '3';
}

// Count, |amount| in cents and its sign: columns 2-20 of every trailer.
std::string trailerAmounts(int32_t count, int64_t cents) {
    return settlementDigits(count, 6) + settlementDigits(cents, 12) + (cents < 0 ? "-" : " ");
}

// Builds 52 columns and leaves them unpadded, so that the copy header can append the moment at
// column 53.
std::string groupHeaderStart(const SettlementBatchHead& head, std::string_view record, int group) {
    const std::string merchant = core::padRight(platform::mid(record, 3, 11), 11);
    std::string line = "1" + core::padRight(head.created, 10) +
                       core::padRight(head.identification, 9) +
                       core::padRight(head.identificationSuffix, 3) + "1 ";
    // The padding to 11 keeps both cuts in range. The rest loses its trailing blanks so that the
    // merchant id follows at once: "890 " and "KAUPPA" give "890KAUPPA".
    line += merchant.substr(0, 7);
    line += core::padRight(platform::trimRight(merchant.substr(7)) + head.merchantId, 13);
    line += core::padRight(head.runCode, 3) + settlementDigits(head.batchNumber, 2) +
            settlementDigits(group, 2);
    return line;
}

}  // namespace

// The sign is dropped, so trailers print it in a column of its own. A value too long loses its
// leading digits: 1001 in two columns gives "01".
std::string settlementDigits(int64_t value, int width) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) >= width) return digits.substr(digits.size() - width);
    return std::string(width - digits.size(), '0') + digits;
}

void SettlementTotals::add(std::string_view record) {
    ++lines;
    const int64_t cents = cardRecordCents(record);
    const char type = recordType(record);
    // The kind is tested before the type, since a notification can carry a refund type and must
    // still raise the net.
    if (isNotification(record)) {
        ++notifications;
        notificationCents += cents;
        netCents += cents;
    } else if (isChargeType(type)) {
        ++charges;
        chargeCents += cents;
        netCents += cents;
        ++copyLines;
        // The copy sums the other way round: a charge of 1250 and a refund of 2000 leave netCents
        // at -750 and copyCents at 750.
        copyCents -= cents;
    } else if (isRefundType(type)) {
        ++refunds;
        refundCents += cents;
        netCents -= cents;
        ++copyLines;
        copyCents += cents;
    }
}

std::string_view settlementGroupKey(std::string_view record) {
    return record.substr(0, std::min(kGroupKeyLength, record.size()));
}

int64_t cardRecordCents(std::string_view record) {
    if (record.size() <= kAmountAt) return 0;
    return platform::leadingNumber(record.substr(kAmountAt, kAmountLength));
}

std::string batchHeaderLine(const SettlementBatchHead& head) {
    std::string line = "0MT  " + core::padRight(head.created, 10);
    line += settlementDigits(platform::leadingNumber(head.identification), 9);
    line += settlementDigits(platform::leadingNumber(head.identificationSuffix), 3);
    line += core::padRight(head.settlementBank, 2);
    // Repeats the last four identification digits and the three suffix digits from offsets 20 to
    // 26: "012345678" and "007" give "5678007".
    line += line.substr(20, 7);
    line += settlementDigits(head.batchNumber, 5) + "DSK00131NOXCA   ";
    return batchLine(line);
}

std::string groupHeaderLine(const SettlementBatchHead& head, std::string_view record, int group) {
    return batchLine(groupHeaderStart(head, record, group));
}

std::string batchDataLine(std::string_view record) {
    return batchLine(record.size() > kRecordKindAt ? record.substr(kRecordKindAt) : "");
}

std::string groupTrailerLine(const SettlementBatchHead& head, const SettlementTotals& group,
                             int groupNumber) {
    return batchLine("8" + trailerAmounts(group.lines, group.netCents) +
                     core::padRight(head.runCode, 3) + settlementDigits(head.batchNumber, 2) +
                     settlementDigits(groupNumber, 2));
}

std::string batchTrailerLine(const SettlementTotals& batch) {
    return batchLine("9" + trailerAmounts(batch.lines, batch.netCents));
}

std::string copyGroupHeaderLine(const SettlementBatchHead& head, std::string_view record,
                                int group) {
    return batchLine(groupHeaderStart(head, record, group) + core::padRight(head.created, 10));
}

std::string copyDataLine(std::string_view record) {
    if (isNotification(record)) return "";
    const char type = recordType(record);
    if (!isChargeType(type) && !isRefundType(type)) return "";
    std::string line = batchDataLine(record);
    // Four types become two in the copy: "0" and "2" turn into "1", "1" and "3" into "0".
    line[1] = isChargeType(type) ? '1' : '0';
    return line;
}

std::string copyGroupTrailerLine(const SettlementBatchHead& head, const SettlementTotals& group,
                                 int groupNumber) {
    // Five digits of the batch number take the place of the run code and two digits, so the group
    // number stays in columns 26-27 of both trailers.
    return batchLine("8" + trailerAmounts(group.copyLines, group.copyCents) +
                     settlementDigits(head.batchNumber, 5) + settlementDigits(groupNumber, 2));
}

std::string copyBatchTrailerLine(const SettlementTotals& batch) {
    return batchLine("9" + trailerAmounts(batch.copyLines, batch.copyCents));
}

}  // namespace cards
