/*
 * Checks that the fields CountedFields takes from an encoded record agree with the LogRecord that
 * was encoded. One test encodes a record of distinct values and compares it field by field; the
 * other pairs every type byte with ordinary and extreme times and compares two yes-or-no answers
 * with the record's own.
 */
#include "reports/counted_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/record_codec.h"

namespace reports {
namespace {

using core::LogRecord;
using platform::Currency;

// Every field set, each to a value no other field holds, so that a field read from the wrong
// place shows.
LogRecord everyFieldSet() {
    LogRecord r;
    r.recordType = "M";
    r.voucherNumber = "123456";
    r.lineNumber = "789";
    r.eventTime = 45'000.625;
    r.storeId = "S1";
    r.tillId = "T2";
    r.userCode = "USR";
    r.keyRecordNumber = 11;
    r.itemCode = "ITEMCODE12345";
    r.amount1 = Currency::fromRaw(1'111);
    r.amount2 = Currency::fromRaw(-22'222);
    r.amount3 = Currency::fromRaw(333'333);
    r.amount4 = Currency::fromRaw(-4'444'444);
    r.amount5 = Currency::fromRaw(55'555'555'555);
    r.attribute = -66;
    r.productChainLink = 77;
    r.documentText = "-DOC";
    r.accountEventKind = -88;
    r.link = 99'999;
    r.extra = 1'010;
    return r;
}

TEST(CountedFields, ReadsEachFieldWhereTheRecordStoresIt) {
    const LogRecord record = everyFieldSet();
    const CountedFields stored = CountedFields::ofStored(platform::encodeRecord(record));
    EXPECT_EQ(stored.type, 'M');
    EXPECT_TRUE(stored.commission);
    EXPECT_EQ(stored.attribute, -66);
    EXPECT_EQ(stored.accountEventKind, -88);
    EXPECT_EQ(stored.link, 99'999);
    // 45'000.625 is a sum of powers of two (0.625 = 5/8), so the double holds it exactly and the
    // comparison needs no tolerance.
    EXPECT_EQ(stored.eventTime, 45'000.625);
    EXPECT_EQ(stored.amount1.raw(), 1'111);
    EXPECT_EQ(stored.amount2.raw(), -22'222);
    EXPECT_EQ(stored.amount3.raw(), 333'333);
    EXPECT_EQ(stored.amount4.raw(), -4'444'444);
    EXPECT_EQ(stored.amount5.raw(), 55'555'555'555);

    // Only the text differs from the first record, so the commission answer must follow
    // documentText: "-DOC" gave true, "KUITTI" gives false, both from the stored bytes and from
    // the record itself.
    LogRecord sold = record;
    sold.documentText = "KUITTI";
    EXPECT_FALSE(CountedFields::ofStored(platform::encodeRecord(sold)).commission);
    EXPECT_FALSE(CountedFields::of(sold).commission);
}

// Whether a record reads as one and carries amounts is told from its type and time alone, for
// every byte its type may hold.
TEST(CountedFields, TellsReadableRecordsAndAmountKindsAsTheWholeRecordDoes) {
    const double times[] = {0,
                            45'000.5,
                            -0.5,
                            2'958'466,
                            2'958'466.5,
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
    // The counter is an int because an unsigned char would wrap to 0 before reaching 256.
    for (int byte = 0; byte < 256; ++byte) {
        for (const double time : times) {
            LogRecord record;
            record.recordType = std::string(1, static_cast<char>(byte));
            record.eventTime = time;
            // The time itself is not compared here, since NaN differs even from itself.
            const CountedFields stored = CountedFields::ofStored(platform::encodeRecord(record));
            EXPECT_EQ(stored.decodable(), record.decodable()) << byte << " at " << time;
            EXPECT_EQ(stored.carriesAmounts(), record.carriesAmounts()) << byte;
        }
    }
}

}  // namespace
}  // namespace reports
