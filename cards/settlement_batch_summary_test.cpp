/*
 * Pins the fixed-width texts of the batch summary and the batch report by comparing whole lines,
 * so a shifted column fails as surely as a wrong amount. The group and end tests add card
 * transaction records, with amounts in cents, to a SettlementTotals and pass it with the shared
 * test head to the function that formats the lines. Literals with Finnish letters carry _w,
 * because the texts hold one byte for each character and are compared byte for byte.
 */
#include "cards/settlement_batch_summary.h"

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
using testing_support::kSecond;
using testing_support::settlementTestHead;

// 09.12.2025 15:25:07.
constexpr double kSummaryMoment = kNow + (3 * 3600 + 25 * 60 + 7) * kSecond;

TEST(SettlementBatchSummary, HeadCentresOnlyTheShopLinesThatAreThere) {
    const std::string blank(38, ' ');
    const std::string title = " ****** LÄHETYSERÄN MUODOSTUS ******* "_w;
    // The empty second and third headers leave no gaps: title, blank, the one header, blank.
    EXPECT_EQ(
        batchSummaryHead({"KAUPPA OY", "", ""}),
        (std::vector<std::string>{title, blank, core::centreReceiptLine("KAUPPA OY"), blank}));
    // An empty second header is skipped while the third is still printed, so the list must not
    // stop at the first empty one.
    EXPECT_EQ(summaryShopHeaderLines({"KAUPPA OY", "", "00100 HELSINKI"}),
              (std::vector<std::string>{core::centreReceiptLine("KAUPPA OY"),
                                        core::centreReceiptLine("00100 HELSINKI"), blank}));
}

TEST(SettlementBatchSummary, GroupLinesOfChargesAndANotification) {
    SettlementTotals group;
    for (int i = 0; i < 3; ++i)
        group.add(cardTransactionRecord("  ", "12345678901", '2', '0', 5000));
    // The '3' makes this a notification that adds 20.00, although the same '1' on a '2' record
    // counts against the total (see the next test). Three charges of 5000 cents give 150.00, so
    // the sum is 170.00 over four records.
    group.add(cardTransactionRecord("  ", "12345678901", '3', '1', 2000));
    const std::vector<std::string> lines =
        batchSummaryGroupLines(settlementTestHead(), 2, "PANKKIKORTIT", group);
    const std::vector<std::string> expected = {
        " TILITYS NRO : 0070102 / PANKKIKORTIT",
        " VELOITUKSET :    3 KPL    150.00 EUR",
        " OIKAISUERÄT :    0 KPL      0.00 EUR"_w,
        " ILMOITUKSET :    1 KPL     20.00 EUR",
        " ------------------------------------ ",
        " YHTEISSUMMA :    4 KPL    170.00 EUR",
        std::string(38, ' '),
    };
    EXPECT_EQ(lines, expected);
}

TEST(SettlementBatchSummary, NetTotalIsShownWithoutItsSign) {
    SettlementTotals group;
    group.add(cardTransactionRecord("  ", "12345678901", '2', '0', 1250));
    group.add(cardTransactionRecord("  ", "12345678901", '2', '1', 2000));
    // 1250 - 2000 is -750 cents, printed as 7.50, and both records still count as pieces. Index 5
    // is the total line, after the settlement line, the three kinds and the rule.
    EXPECT_EQ(batchSummaryGroupLines(settlementTestHead(), 1, "", group).at(5),
              " YHTEISSUMMA :    2 KPL      7.50 EUR");
}

TEST(SettlementBatchSummary, GroupNames) {
    struct Case {
        const char* type;
        const char* bankName;
        const char* expected;
    };
    // The blank type gets its fixed name without any bank name, a long bank name is cut to 12
    // characters, and an unknown type gives an empty name rather than the fixed one.
    const std::vector<Case> cases = {
        {"  ", "", "PANKKIKORTIT"},
        {"AX", "KANSAINVALINEN LUOTTOKORTTI", "KANSAINVALIN"},
        {"ZZ", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(summaryGroupName(c.type, c.bankName), c.expected) << c.type;
    }
}

TEST(SettlementBatchSummary, EndLines) {
    SettlementTotals batch;
    batch.add(cardTransactionRecord("  ", "12345678901", '2', '0', 1250));
    // The bank name is cut after 14 characters, which drops " JA MUUT", and the moment 15:25:07 is
    // shown without its seconds.
    const std::vector<std::string> expected = {
        std::string(38, ' '),
        " ==================================== ",
        " LÄHETYS NRO : 01001 / LIIKEPANKKI OY"_w,
        " MUODOSTETTU : 09.12.2025   klo 15:25",
        " YHTEISSUMMA :    1 KPL     12.50 EUR",
        " ==================================== ",
    };
    EXPECT_EQ(
        batchSummaryEnd(settlementTestHead(), "LIIKEPANKKI OY JA MUUT", kSummaryMoment, batch),
        expected);
}

TEST(SettlementBatchSummary, ReportHeadAndReceipt) {
    const std::vector<std::string> head =
        batchReportHead({"KAUPPA OY", "KATU 1", ""}, 1001, kSummaryMoment);
    ASSERT_EQ(head.size(), 8u);
    // size() counts bytes, so this holds only while Ä takes a single byte.
    for (const std::string& line : head) EXPECT_EQ(line.size(), kBatchReportWidth) << line;
    // The columns add up as 28 + 18 + 28 = 74.
    EXPECT_EQ(head[0], core::padRight("KAUPPA OY", 28) + "LÄHETYSERÄRAPORTTI"_w +
                           "         SIVUNUMERO        1");
    EXPECT_EQ(head[1],
              core::padRight("KATU 1", 28) + "TALTIO T01001.0TP" + "          09.12.2025 15:25:07");
    // The report name starts at 35: 28 columns of shop header and the 7 of "TALTIO ".
    EXPECT_EQ(head[1].substr(35, 10), "T01001.0TP");
    EXPECT_EQ(head[3], std::string(74, '-'));
    EXPECT_EQ(head[6], core::padRight("DATATIETUEET :", 74));

    // Four spaces and a 70-character batch line fill the width exactly.
    EXPECT_EQ(batchReportLine(std::string(70, 'x')), "    " + std::string(70, 'x'));
    const std::vector<std::string> receipt = batchReportReceipt({" ABC"});
    ASSERT_EQ(receipt.size(), 5u);
    EXPECT_EQ(receipt[2], core::padRight("LÄHETYSKUITTI :"_w, 74));
    // The summary line's own leading space and three more of indent make four; the four fixed
    // lines put it at index 4.
    EXPECT_EQ(receipt[4], core::padRight("    ABC", 74));
    EXPECT_EQ(batchCopyName(1001), "T01001.0EI");
}

}  // namespace
}  // namespace cards
