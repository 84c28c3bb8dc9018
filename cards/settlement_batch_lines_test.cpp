#include "cards/settlement_batch_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amount_format.h"

namespace cards {
namespace {

// A DALMO.013 record as the card payment writer lays it down.
std::string batchCardRecord(const std::string& type, const std::string& merchant, char kind,
                            char transaction, int64_t cents, const std::string& reference) {
    std::string amount = std::to_string(cents);
    amount = std::string(11 - amount.size(), '0') + amount;
    std::string record = core::padRight(type, 2) + core::padRight(merchant, 11);
    record += std::string(1, kind) + std::string(1, transaction);
    record += "0000004571000011112";  // card number, 19 digits
    record += "3" + amount + core::padRight(reference, 14) + "A1" + "123456" + "1" + " " +
              std::string(13, ' ');
    return record;
}

SettlementBatchHead batchLinesHead() {
    SettlementBatchHead head;
    head.identification = "012345678";
    head.identificationSuffix = "007";
    head.settlementBank = "31";
    head.merchantId = "KAUPPA";
    head.runCode = "007";
    head.batchNumber = 1001;
    head.created = "2612131805";
    return head;
}

TEST(SettlementBatchLines, BatchHeaderColumns) {
    struct Case {
        const char* identification;
        const char* suffix;
        const char* bank;
        const char* expected;
    };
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
        SettlementBatchHead head = batchLinesHead();
        head.identification = c.identification;
        head.identificationSuffix = c.suffix;
        head.settlementBank = c.bank;
        const std::string line = batchHeaderLine(head);
        EXPECT_EQ(line, core::padRight(c.expected, 70)) << c.identification;
    }
}

TEST(SettlementBatchLines, GroupHeaderAndCopyHeader) {
    const SettlementBatchHead head = batchLinesHead();
    const std::string record =
        batchCardRecord("AX", "1234567890 ", '2', '0', 1250, "26121301000001");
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
    EXPECT_EQ(copyGroupHeaderLine(head, record, 3), core::padRight(expected + "2612131805", 70));

    // A long merchant id is cut to the thirteen columns.
    SettlementBatchHead longId = head;
    longId.merchantId = "PITKA KAUPAN NIMI";
    EXPECT_EQ(groupHeaderLine(longId, record, 1).substr(32, 13), "890PITKA KAUP");
}

TEST(SettlementBatchLines, DataLinesOfBatchAndCopy) {
    struct Case {
        char kind;
        char transaction;
        const char* copyColumnTwo;  // "" when the line stays out of the copy
    };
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
            batchCardRecord("  ", "12345678901", c.kind, c.transaction, 1250, "26121301000001");
        EXPECT_EQ(batchDataLine(record), record.substr(13));
        const std::string copy = copyDataLine(record);
        if (*c.copyColumnTwo == '\0') {
            EXPECT_EQ(copy, "") << c.kind << c.transaction;
            continue;
        }
        std::string expected = record.substr(13);
        expected[1] = *c.copyColumnTwo;
        EXPECT_EQ(copy, expected) << c.kind << c.transaction;
    }
}

TEST(SettlementBatchLines, TrailersOfPurchaseAndRefund) {
    const SettlementBatchHead head = batchLinesHead();
    SettlementTotals group;
    group.add(batchCardRecord("  ", "12345678901", '2', '0', 1250, "26121301000001"));
    group.add(batchCardRecord("  ", "12345678901", '2', '1', 2000, "26121301000002"));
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

TEST(SettlementBatchLines, NotificationAloneCountsInBatchNotInCopy) {
    const SettlementBatchHead head = batchLinesHead();
    SettlementTotals group;
    group.add(batchCardRecord("  ", "12345678901", '3', '1', 1000, "26121301000001"));
    EXPECT_EQ(groupTrailerLine(head, group, 2), core::padRight("8"
                                                               "000001"
                                                               "000000001000"
                                                               " "
                                                               "007"
                                                               "01"
                                                               "02",
                                                               70));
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
    const std::string purchase =
        batchCardRecord("  ", "12345678901", '2', '0', 100, "26121301000001");
    for (int i = 0; i < 40000; ++i) batch.add(purchase);
    EXPECT_EQ(batch.lines, 40000);
    EXPECT_EQ(batch.netCents, 4000000);
    EXPECT_EQ(batchTrailerLine(batch).substr(0, 20),
              "9"
              "040000"
              "000004000000"
              " ");
}

TEST(SettlementBatchLines, GroupKeyIsTypeAndMerchant) {
    const std::string record =
        batchCardRecord("AX", "12345678901", '2', '0', 100, "26121301000001");
    ASSERT_EQ(record.size(), kCardRecordSize);
    EXPECT_EQ(settlementGroupKey(record), "AX12345678901");
    EXPECT_EQ(cardRecordCents(record), 100);
}

}  // namespace
}  // namespace cards
