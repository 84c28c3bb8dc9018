/*
 * Runs the composer with sinks that collect their lines in memory and compares the batch file,
 * copy, report and summary. Group changes, signs and totals are checked on small sets of records,
 * and the two limits by filling a batch up to them and adding one record more.
 */
#include "cards/settlement_batch_composer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amount_format.h"
#include "platform/text.h"
#include "tests/support/card_transaction_records.h"
#include "tests/support/test_times.h"

namespace cards {
namespace {

using namespace platform::literals;
using testing_support::cardTransactionRecord;
using testing_support::kNow;

// The composed texts of one run, each line as its sink received it.
struct ComposedBatch {
    std::vector<std::string> batchFile;
    std::vector<std::string> copy;
    std::vector<std::string> report;
    std::vector<std::string> summary;
};

class SettlementBatchComposing : public testing::Test {
  protected:
    // The sinks write into the fixture's out, so the composer must not outlive the fixture, and a
    // second one in the same test would append to the same lists.
    SettlementBatchComposer composer() {
        return SettlementBatchComposer(
            testing_support::settlementTestHead(),
            {[this](const std::string& l) { out.batchFile.push_back(l); },
             [this](const std::string& l) { out.copy.push_back(l); },
             [this](const std::string& l) { out.report.push_back(l); }},
            [](std::string_view type) {
                return summaryGroupName(type, type == "AX" ? "AMERICAN EXPRESS KORTIT" : "");
            });
    }
    ComposedBatch compose(const std::vector<std::string>& records) {
        SettlementBatchComposer batch = composer();
        batch.start({"KAUPPA OY", "", ""}, kNow);
        for (const std::string& record : records) EXPECT_TRUE(batch.add(record));
        batch.finish("LIIKEPANKKI", kNow);
        out.summary = batch.summary();
        return out;
    }
    // Shortens each line to its first character, the line's kind, so the structure of a whole
    // batch reads as one string.
    static std::string kinds(const std::vector<std::string>& lines) {
        std::string first;
        for (const std::string& line : lines) first += line.substr(0, 1);
        return first;
    }

    ComposedBatch out;
};

// Three groups: bank cards of one merchant, then two merchants under type AX.
const std::vector<std::string> kThreeGroups = {
    cardTransactionRecord("  ", "11111111111", '2', '0', 1250, 1),
    cardTransactionRecord("  ", "11111111111", '2', '1', 2000, 2),
    cardTransactionRecord("AX", "22222222222", '2', '0', 5000, 3),
    cardTransactionRecord("AX", "33333333333", '3', '1', 1000, 4),
};

TEST_F(SettlementBatchComposing, ThreeGroupsInBatchCopyReportAndSummary) {
    const ComposedBatch c = compose(kThreeGroups);
    // Header 0 and trailer 9 enclose the groups, each of them a 1, its records and an 8. The last
    // group's record is of kind 3.
    EXPECT_EQ(kinds(c.batchFile),
              "01228128138"
              "9");
    // The kind 3 record has no line in the copy, but its group keeps header and trailer, the
    // latter with zero count and sum.
    EXPECT_EQ(kinds(c.copy),
              "0122812818"
              "9");
    for (const std::string& line : c.batchFile) EXPECT_EQ(line.size(), kBatchLineWidth);
    for (const std::string& line : c.copy) EXPECT_EQ(line.size(), kBatchLineWidth);
    // Two records with 12.50 - 20.00 = -7.50 give the count 000002 and the sum 750 with its minus
    // behind. The closing 0070101 ends in the group number, which rises to 02 and 03 below.
    EXPECT_EQ(c.batchFile[4], core::padRight("8000002000000000750-0070101", 70));
    EXPECT_EQ(c.batchFile[7], core::padRight("8000001000000005000 0070102", 70));
    EXPECT_EQ(c.batchFile[10], core::padRight("8000001000000001000 0070103", 70));
    // 12.50 - 20.00 + 50.00 + 10.00
    EXPECT_EQ(c.batchFile[11], core::padRight("9000004000000005250 ", 70));
    EXPECT_EQ(c.copy[9], core::padRight("8000000000000000000 0100103", 70));
    // Refunds minus charges: 20.00 - 12.50 - 50.00
    EXPECT_EQ(c.copy[10], core::padRight("9000003000000004250-", 70));

    // The report: its head, every batch line indented, the receipt with the summary.
    ASSERT_EQ(c.report.size(), 8 + c.batchFile.size() + 4 + c.summary.size());
    for (std::size_t i = 0; i < c.batchFile.size(); ++i) {
        EXPECT_EQ(c.report[8 + i], "    " + c.batchFile[i]);
    }
    EXPECT_EQ(c.report.back(), core::padRight("   " + c.summary.back(), 74));

    // The summary: head of four, seven lines a group, the end of six.
    ASSERT_EQ(c.summary.size(), 4u + 3 * 7 + 6);
    // With four head lines and seven to a group, the groups begin at 4, 11 and 18 and the end at
    // 25, so 27 is the third line of the end.
    EXPECT_EQ(c.summary[4], " TILITYS NRO : 0070101 / PANKKIKORTIT");
    EXPECT_EQ(c.summary[11], " TILITYS NRO : 0070102 / AMERICAN EXP");
    EXPECT_EQ(c.summary[18], " TILITYS NRO : 0070103 / AMERICAN EXP");
    EXPECT_EQ(c.summary[27], " LÄHETYS NRO : 01001 / LIIKEPANKKI"_w);
}

TEST_F(SettlementBatchComposing, MerchantsInterleavedUnderOneTypeMakeSeveralGroups) {
    const ComposedBatch c = compose({
        cardTransactionRecord("AX", "22222222222", '2', '0', 100, 1),
        cardTransactionRecord("AX", "33333333333", '2', '0', 100, 2),
        cardTransactionRecord("AX", "22222222222", '2', '0', 100, 3),
    });
    // The third record has the first one's merchant, yet opens a group of its own because another
    // merchant came between them.
    EXPECT_EQ(kinds(c.batchFile),
              "0128128128"
              "9");
}

TEST_F(SettlementBatchComposing, HundredthGroupIsRefused) {
    SettlementBatchComposer batch = composer();
    batch.start({"KAUPPA OY", "", ""}, kNow);
    for (int group = 1; group <= kMaxBatchGroups; ++group) {
        // The merchant number changes with every pass, from 10000000001 to 10000000099, so each
        // record opens a new group and the loop ends with group 99 still open.
        ASSERT_TRUE(batch.add(cardTransactionRecord("AX", std::to_string(10000000000 + group), '2',
                                                    '0', 100, group)));
    }
    const std::size_t written = out.batchFile.size();
    EXPECT_FALSE(batch.add(cardTransactionRecord("AX", "99999999999", '2', '0', 100, 100)));
    // The refusal must come before group 99 is closed; a trailer already written would show here,
    // and the next record could no longer join that group.
    EXPECT_EQ(out.batchFile.size(), written);
    // A further record of the last group still fits.
    EXPECT_TRUE(
        batch.add(cardTransactionRecord("AX", std::to_string(10000000099), '2', '0', 100, 101)));
}

// The line limit by a small stand-in of it: a million records take too long in a test run.
TEST_F(SettlementBatchComposing, LineBeyondTheLimitIsRefused) {
    // The composer calls its sinks unconditionally, and calling an empty std::function throws, so
    // even unwanted lines need a sink.
    const BatchLineSink ignored = [](const std::string&) {};
    SettlementBatchComposer batch(SettlementBatchHead{}, {ignored, ignored, ignored},
                                  [](std::string_view) { return std::string(); },
                                  {40000, kMaxBatchGroups});
    batch.start({"KAUPPA OY", "", ""}, kNow);
    const std::string record = cardTransactionRecord("  ", "11111111111", '2', '0', 100, 1);
    for (int32_t i = 0; i < 40000; ++i) ASSERT_TRUE(batch.add(record));
    EXPECT_FALSE(batch.add(record));
    EXPECT_EQ(batch.batchTotals().lines, 40000);
    // 40000 records of 100 cents make 4000000, so the refused record has not reached the totals.
    EXPECT_EQ(batch.batchTotals().netCents, 4000000);
}

}  // namespace
}  // namespace cards
