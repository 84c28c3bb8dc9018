/*
 * Checks the batch and copy lines column by column against literal texts, and the totals behind
 * the trailers. The records come from cardTransactionRecord and the head from settlementTestHead,
 * whose identification 012345678, suffix 007, run code 007, batch number 1001 and merchant id
 * KAUPPA are built into the expected lines. A change to that shared head therefore breaks several
 * tests at once. Most expected texts are padded to 70 columns before the comparison, so a wrong
 * width fails as well as a wrong column.
 */
#include "cards/settlement_batch_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amount_format.h"
#include "tests/support/card_transaction_records.h"

namespace cards {
namespace {

using testing_support::cardTransactionRecord;
using testing_support::settlementTestHead;

TEST(SettlementBatchLines, BatchHeaderColumns) {
    struct Case {
        const char* identification;
        const char* suffix;
        const char* bank;
        const char* expected;
    };
    // The second literal of each case is the repeated part: four identification digits and the
    // suffix. "ABC" gives nine zeros and "7  " gives "007", hence "0000007", while the
    // one-character bank is filled with a blank.
    const std::vector<Case> cases = {
        {"012345678", "007", "31",
         "0MT  261213180501234567800731"
         "5678007"
         "01001DSK00131NOXCA   "},
        // A non-numeric identification reads 0; the suffix is read as a number too.
        {"ABC", "7  ", "3",
         "0MT  26121318050000000000073 "
         "0000007"
         "01001DSK00131NOXCA   "},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh head, so only the three fields set below differ between
        // cases.
        SettlementBatchHead head = settlementTestHead("2612131805");
        head.identification = c.identification;
        head.identificationSuffix = c.suffix;
        head.settlementBank = c.bank;
        const std::string line = batchHeaderLine(head);
        EXPECT_EQ(line, core::padRight(c.expected, 70)) << c.identification;
    }
}

TEST(SettlementBatchLines, GroupHeaderAndCopyHeader) {
    const SettlementBatchHead head = settlementTestHead("2612131805");
    // The merchant number ends in a blank on purpose: the header must drop it and let the merchant
    // id follow "890" directly.
    const std::string record = cardTransactionRecord("AX", "1234567890 ", '2', '0', 1250, 1);
    // The pieces add up to 52 columns. The group number 3 appears as "03" and the batch number
    // 1001 as its last two digits, "01".
    const std::string expected =
        "1"
        "2612131805"
        "012345678"
        "007"
        "1"
        " "
        "1234567"
        "890KAUPPA    "
        "007"
        "01"
        "03";
    EXPECT_EQ(groupHeaderLine(head, record, 3), core::padRight(expected, 70));
    // The copy header is the same text with the moment appended, which puts it in columns 53-62.
    EXPECT_EQ(copyGroupHeaderLine(head, record, 3), core::padRight(expected + "2612131805", 70));

    // A long merchant id is cut to the thirteen columns.
    SettlementBatchHead longId = head;
    longId.merchantId = "PITKA KAUPAN NIMI";
    // Offset 32 is column 33, where three merchant digits leave room for ten characters of the
    // merchant id.
    EXPECT_EQ(groupHeaderLine(longId, record, 1).substr(32, 13), "890PITKA KAUP");
}

TEST(SettlementBatchLines, DataLinesOfBatchAndCopy) {
    struct Case {
        char kind;
        char transaction;
        const char* copyColumnTwo;  // "" when the line stays out of the copy
    };
    // The notification has a refund type, so its case shows that the kind alone keeps it out of
    // the copy. The last case has a payment kind but a type that is neither charge nor refund.
    const std::vector<Case> cases = {
        {'2', '0', "1"},  // purchase
        {'2', '2', "1"},  // cash withdrawal
        {'2', '1', "0"},  // refund
        {'2', '3', "0"},  // reversal
        {'3', '1', ""},   // blacklist notification
        {'2', '7', ""},   // a type the batch does not know
    };
    for (const Case& c : cases) {
        const std::string record =
            cardTransactionRecord("  ", "12345678901", c.kind, c.transaction, 1250, 1);
        // The record is 83 characters, so what follows the 13-character key already fills the line
        // and nothing is padded or cut.
        EXPECT_EQ(batchDataLine(record), record.substr(13));
        const std::string copy = copyDataLine(record);
        if (*c.copyColumnTwo == '\0') {
            EXPECT_EQ(copy, "") << c.kind << c.transaction;
            // An empty copy line has no column two to compare.
            continue;
        }
        std::string expected = record.substr(13);
        // Column two is the only place where the copy line may differ from the batch data line.
        expected[1] = *c.copyColumnTwo;
        EXPECT_EQ(copy, expected) << c.kind << c.transaction;
    }
}

// A purchase of 1250 and a refund of 2000 net to -750 in the batch and 750 in the copy, so the
// digits agree and only the sign column tells the two sums apart.
TEST(SettlementBatchLines, TrailersOfPurchaseAndRefund) {
    const SettlementBatchHead head = settlementTestHead("2612131805");
    SettlementTotals group;
    group.add(cardTransactionRecord("  ", "12345678901", '2', '0', 1250, 1));
    group.add(cardTransactionRecord("  ", "12345678901", '2', '1', 2000, 2));
    EXPECT_EQ(groupTrailerLine(head, group, 1), core::padRight("8"
                                                               "000002"
                                                               "000000000750"
                                                               "-"
                                                               "007"
                                                               "01"
                                                               "01",
                                                               70));
    EXPECT_EQ(copyGroupTrailerLine(head, group, 1), core::padRight("8"
                                                                   "000002"
                                                                   "000000000750"
                                                                   " "
                                                                   "01001"
                                                                   "01",
                                                                   70));
    // The same totals serve as the batch's here. Batch trailers end after the sign, with no run
    // code, batch or group number.
    EXPECT_EQ(batchTrailerLine(group), core::padRight("9"
                                                      "000002"
                                                      "000000000750"
                                                      "-",
                                                      70));
    EXPECT_EQ(copyBatchTrailerLine(group), core::padRight("9"
                                                          "000002"
                                                          "000000000750"
                                                          " ",
                                                          70));
}

// The record has kind "3" with refund type "1". Were the type looked at first, the net would be
// -1000 and the copy would count a line.
TEST(SettlementBatchLines, NotificationAloneCountsInBatchNotInCopy) {
    const SettlementBatchHead head = settlementTestHead("2612131805");
    SettlementTotals group;
    group.add(cardTransactionRecord("  ", "12345678901", '3', '1', 1000, 1));
    EXPECT_EQ(groupTrailerLine(head, group, 2), core::padRight("8"
                                                               "000001"
                                                               "000000001000"
                                                               " "
                                                               "007"
                                                               "01"
                                                               "02",
                                                               70));
    // The copy trailer is still written with zero lines, and a zero sum takes the blank sign.
    EXPECT_EQ(copyGroupTrailerLine(head, group, 2), core::padRight("8"
                                                                   "000000"
                                                                   "000000000000"
                                                                   " "
                                                                   "01001"
                                                                   "02",
                                                                   70));
    EXPECT_EQ(group.notifications, 1);
    EXPECT_EQ(group.notificationCents, 1000);
}

TEST(SettlementBatchLines, TotalsCountPastSixteenBits) {
    SettlementTotals batch;
    const std::string purchase = cardTransactionRecord("  ", "12345678901", '2', '0', 100, 1);
    // 40000 is above 32767, the largest signed 16-bit value, so a narrower counter would fail
    // here. At 100 cents each the sum is 4000000.
    for (int i = 0; i < 40000; ++i) batch.add(purchase);
    EXPECT_EQ(batch.lines, 40000);
    EXPECT_EQ(batch.netCents, 4000000);
    // The first 20 columns are the line type, six digits of count, twelve of cents and the sign.
    EXPECT_EQ(batchTrailerLine(batch).substr(0, 20),
              "9"
              "040000"
              "000004000000"
              " ");
}

TEST(SettlementBatchLines, GroupKeyIsTypeAndMerchant) {
    const std::string record = cardTransactionRecord("AX", "12345678901", '2', '0', 100, 1);
    // ASSERT stops the test here, since the checks below mean little on a record of the wrong
    // size.
    ASSERT_EQ(record.size(), kCardRecordSize);
    EXPECT_EQ(settlementGroupKey(record), "AX12345678901");
    EXPECT_EQ(cardRecordCents(record), 100);
}

}  // namespace
}  // namespace cards
