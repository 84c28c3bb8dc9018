#pragma once
// The 70-column lines of the settlement batch file and of its copy T<n>.0EI, and the totals a
// group and a batch keep while the sorted card records pass. Pure: the run that writes the files
// lives in settlement_batch.h.

#include <cstdint>
#include <string>
#include <string_view>

namespace cards {

// A card transaction record of DALMO.013 is 83 bytes; its last 70 are the batch data line.
inline constexpr std::size_t kCardRecordSize = 83;
inline constexpr std::size_t kBatchLineWidth = 70;

// What every header of one forming run shares.
struct SettlementBatchHead {
    std::string identification;        // "Yksilöinti", nine characters as stored
    std::string identificationSuffix;  // the three characters after "-", as stored
    std::string settlementBank;        // "Tilityspankki", two characters
    std::string merchantId;            // "Toimipiste" without trailing blanks
    std::string runCode;               // settlementRunCode, three digits
    int32_t batchNumber = 0;           // n, written with five digits
    std::string created;               // the run's one moment as YYMMDDHHMM
};

// Counts and cent sums of a group, or of the whole batch. Counts are 32-bit so that a batch of
// more than 32767 lines is counted right; the forming run refuses a batch past 999999 lines.
struct SettlementTotals {
    int32_t lines = 0;
    int64_t netCents = 0;
    int32_t copyLines = 0;
    int64_t copyCents = 0;  // refunds minus charges
    int32_t charges = 0;
    int64_t chargeCents = 0;
    int32_t refunds = 0;
    int64_t refundCents = 0;
    int32_t notifications = 0;
    int64_t notificationCents = 0;

    // Counts one card record in; a type other than "0" to "3" counts as a line only.
    void add(std::string_view record);
};

// The last `width` digits of |value|, zero-filled on the left: every number of the batch lines
// and names ("01001", the group "03").
std::string settlementDigits(int64_t value, int width);

// The group key of a record: cardTypeCode followed by merchantNumber (13 characters).
std::string_view settlementGroupKey(std::string_view record);
// The amount in cents of a record, read leniently as a number.
int64_t cardRecordCents(std::string_view record);

// Batch file lines, each exactly 70 characters without the line end.
std::string batchHeaderLine(const SettlementBatchHead& head);
std::string groupHeaderLine(const SettlementBatchHead& head, std::string_view record, int group);
// The record's bytes 14-83 as they stand.
std::string batchDataLine(std::string_view record);
std::string groupTrailerLine(const SettlementBatchHead& head, const SettlementTotals& group,
                             int groupNumber);
std::string batchTrailerLine(const SettlementTotals& batch);

// Copy lines: the batch header is shared; the group header carries the moment at 53-62.
std::string copyGroupHeaderLine(const SettlementBatchHead& head, std::string_view record,
                                int group);
// Only payment lines (kind "2") of a charge or refund type go to the copy; "" for any other.
std::string copyDataLine(std::string_view record);
std::string copyGroupTrailerLine(const SettlementBatchHead& head, const SettlementTotals& group,
                                 int groupNumber);
std::string copyBatchTrailerLine(const SettlementTotals& batch);

}  // namespace cards
