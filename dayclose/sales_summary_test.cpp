/*
 * Runs the day close's bookkeeping summary on small journals in a test till's folder and compares
 * the settlement lines, the detail rows, the programs started and the boxes shown. The fixture
 * sets up keys and products; each test then calls writeDay to put registers, journal and selection
 * on disk before it composes. Detail rows lie in DALMO.TXT only until the compose call ends, so
 * composeWithRows copies them when the sorter starts. Answers to boxes are queued beforehand, in
 * the order the boxes come up.
 */
#include "dayclose/sales_summary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "dayclose/bookkeeping_summary.h"
#include "dayclose/dayclose_state.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/log_selection_record.h"
#include "reports/report_window.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/settlement_lines.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace dayclose {
namespace {

using core::LogRecord;
using platform::Currency;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::bytesOf;
using testing_support::kBlankRow;
using testing_support::kDoubleRuleRow;
using testing_support::kSingleRuleRow;
using testing_support::padded;
using testing_support::readBytes;
using testing_support::rightIn;
using testing_support::settlementLines;
using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;

const std::string kGroupHead = " TUOTERYHMÄERITTELY             SUMMA "_w;
const std::string kSettlementHead = " TILITYKSET         KPL         SUMMA ";
const std::string kDots(25, '.');
constexpr double kNoon = 45000.5;  // 15.03.23 12:00:00

// A summary row of levels 2 and 4 to 6, and one of levels 7 to 10.
std::string groupRow(const std::string& name, const std::string& amount) {
    // Both row helpers come to 37 columns, 1 + 20 + 16 here and 1 + 15 + 7 + 14 with a count, so
    // the amounts end in the same column at every level.
    return " " + padded(name, 20) + rightIn(amount, 16);
}
std::string countedRow(const std::string& name, int count, const std::string& amount) {
    return " " + padded(name, 15) + rightIn(std::to_string(count), 7) + rightIn(amount, 14);
}

// The price is given in cents and stored with four decimals: 1'000 becomes raw 100'000, which is
// 10.00, and a quantity of 2 then makes a sale of 20.00. `link` is the 1-based journal position of
// a text record.
LogRecord saleLine(const std::string& code, const std::string& voucher, int64_t priceCents,
                   int64_t quantity, int32_t customer = 0, int32_t link = 0) {
    LogRecord r;
    r.recordType = "M";
    r.voucherNumber = voucher;
    r.lineNumber = "001";
    r.eventTime = kNoon;
    r.userCode = "ABC";
    r.itemCode = code;
    r.keyRecordNumber = customer;
    r.amount2 = Currency::fromRaw(priceCents * 100);
    r.amount3 = Currency::fromUnits(quantity);
    r.link = link;
    return r;
}

// Encoded as a text record and decoded again as a LogRecord, so that one vector can hold both
// kinds in journal order.
LogRecord textLine(const std::string& text) {
    core::LogTextRecord t;
    t.recordType = "T";
    t.lineText = text;
    return platform::decodeRecord<LogRecord>(platform::encodeRecord(t));
}

// Keys by number: groups, classes, customers and suppliers.
class SalesSummaryTest : public testing::Test {
  protected:
    // Key numbers follow from the order of these calls, and products, journals and expected rows
    // refer to them as plain numbers, so a new key belongs at the end. The first letter tells the
    // kind (R group, S class, H supplier, A customer) and is left off in the summary: RJUOMAT
    // shows as juomat.
    SalesSummaryTest() {
        data.key("RJUOMAT");                       // 1
        data.key("RLEIPÄ"_w);                      // 2
        data.key("RVANHAT").passiveFlag = "1";     // 3
        data.key("SJUOMAT");                       // 4
        // A percent in the class name is the commission rate of the supplier levels.
        data.key("S12,5%");                        // 5
        data.key("S7%");                           // 6
        data.key("STARVIKE");                      // 7
        data.key("HTUKKU", "Tukku Oy\r\nKatu 1");  // 8
        data.key("HPIENI");                        // 9: no address
        // The third text decides the print mode of the customer's product rows: VAT= gives V, #R
        // gives R, and a sale without a customer gets S.
        data.key("AVIENTI", "", "VAT=SE123");      // 10
        data.key("AKOTI", "", "#R");               // 11
        data.key("R*");                            // 12
        data.key("SMUUT");                         // 13
        product("A1", "OMENAMEHU", 1, 4, 8, 14);
        product("B2", "KAHVI", 1, 13, 9, 24);
        product("C3", "SÄMPYLÄ"_w, 2, 5, 8, 14);
        product("D4", "KORI", 12, 12, 9, 24);  // group "*" whose class is "*" as well
        product("E5", "KUPPI", 2, 6, 9, 24);
        product("F6", "LUSIKKA", 2, 7, 8, 24);
        t->currentModule = 'A';
        // A quarter of a day past noon is 18:00, the end of the period in the detail header.
        t->transactionTime = kNoon + 0.25;
        t->dayclose.settlementStartTime = "15.03.23 08:00:00";
    }

    void product(const std::string& code, const std::string& name, int32_t group, int32_t classKey,
                 int32_t supplier, int16_t vat) {
        auto& p = data.product(code, name);
        p.groupKeyRecord = group;
        p.classKeyRecord = classKey;
        p.supplierKeyRecord = supplier;
        p.vatPercent = vat;
    }

    void writeDay(const std::vector<LogRecord>& journal) {
        data.write(t.folder->path());
        std::string bytes;
        std::string numbers;
        for (std::size_t i = 0; i < journal.size(); ++i) {
            bytes += bytesOf(journal[i]);
            if (journal[i].recordType.str() != "T") {
                // Entries are 1-based journal positions and text records get none: a sale, a text
                // and a sale give 1 and 3.
                numbers += bytesOf(reports::LogSelectionRecord{static_cast<int32_t>(i + 1)});
            }
        }
        writeBytes(t.folder->file("DALMO.004"), bytes);
        writeBytes(t.folder->file("DALMOTAP.TMP"), numbers);
        // Comes last, when registers, journal and selection already lie in the folder.
        core::manageDataFiles(*t, 0);
    }

    // Levels 6 to 10: the detail rows as the sorter is given them, and the rest of the summary.
    std::string composeWithRows(int16_t level) {
        std::string rows;
        // The rows are complete when the sorter starts, and the file is gone once the compose call
        // returns. If nothing starts, the result stays empty.
        t.launcher.onStart = [&](const testing_support::StartedCompanion&) {
            rows = readBytes(t.folder->file("DALMO.TXT"));
        };
        composeBookkeepingSummary(*t, level);
        return rows;
    }

    // Six lines of 98 columns plus CR LF, 100 bytes each: start, end and four blank ones. The
    // tests that cut the text at 100 or 200 bytes rely on this length.
    std::string header(const std::string& start, const std::string& end) {
        std::string rows = padded(start, 98) + "\r\n" + padded(end, 98) + "\r\n";
        for (int i = 0; i < 4; ++i) rows += padded("", 98) + "\r\n";
        return rows;
    }

    testing_support::RegisterDataSet data;
    TestTill t;
};

TEST_F(SalesSummaryTest, GroupSummariesOfLevelsTwoFourAndFive) {
    // Worth 20.00, 5.00 and 5.00: juomat gets 25.00 from A1 and B2, "*" gets 5.00 from D4, and
    // leipä sells nothing.
    writeDay({saleLine("A1", "000001", 1'000, 2), saleLine("B2", "000001", 500, 1),
              saleLine("D4", "000002", 250, 2)});
    composeBookkeepingSummary(*t, 2);
    // Every active group, from the highest number down; the passive one has no row.
    EXPECT_THAT(settlementLines(t),
                ElementsAre(kBlankRow, kGroupHead, kDoubleRuleRow, groupRow("*", "5.00"),
                            groupRow("leipä"_w, "0.00"), groupRow("juomat", "25.00"),
                            kSingleRuleRow, " Yhteensä            "_w + rightIn("30.00", 16)));

    // Composing appends to the list, so it is emptied between the levels.
    t.app.form<reports::ReportWindow>(*t).raplistc.clear();
    // Level 4 leaves out an active group without sales, here leipä.
    composeBookkeepingSummary(*t, 4);
    EXPECT_THAT(settlementLines(t),
                ElementsAre(kBlankRow, kGroupHead, kDoubleRuleRow, groupRow("*", "5.00"),
                            groupRow("juomat", "25.00"), kSingleRuleRow,
                            " Yhteensä            "_w + rightIn("30.00", 16)));

    // Only the apple juice has a class named as its group; "*" never counts as a name.
    t.app.form<reports::ReportWindow>(*t).raplistc.clear();
    // B2 (class muut) and D4 bring 5.00 each to the row of the other groups, 10.00.
    composeBookkeepingSummary(*t, 5);
    EXPECT_THAT(settlementLines(t),
                ElementsAre(kBlankRow, kGroupHead, kDoubleRuleRow, groupRow("juomat", "20.00"),
                            groupRow("muut ryhmät"_w, "10.00"), kSingleRuleRow,
                            " Yhteensä            "_w + rightIn("30.00", 16)));

    // These levels write no detail rows, so there is nothing to sort or to ask about.
    EXPECT_THAT(t.launcher.started, IsEmpty());
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMO.TXT")));
    // The sales export of the day close reads the selection after this.
    EXPECT_TRUE(platform::fileExists(t.folder->file("DALMOTAP.TMP")));
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMOtuo.tmp")));
    EXPECT_EQ(t->reportEngine.historyLookupOff, 1);
}

TEST_F(SalesSummaryTest, JournalRowsOfLevelSixAreSortedAndTheQuestionAskedWhileTheySort) {
    // The text is journal record 2, which the first sale links to; the journal ends at 3, so link
    // 99 points past it.
    writeDay({saleLine("A1", "000001", 1'000, 2, 0, 2), textLine("  VIITE 1234567890123456789 "),
              saleLine("C3", "000002", 150, 3, 0, 99)});
    const std::string rows = composeWithRows(6);
    // Group rows show no count at this level, yet the total row counts the two sale lines.
    EXPECT_THAT(settlementLines(t),
                ElementsAre(kBlankRow, kSettlementHead, kDoubleRuleRow, groupRow("leipä"_w, "4.50"),
                            groupRow("juomat", "20.00"), kSingleRuleRow,
                            " Yhteensä       "_w + rightIn("2", 7) + rightIn("24.50", 14)));
    // The leading six digits are the group's key number, which here happens to equal the voucher
    // number. The columns before the text take 77 of the 98, so the linked text is trimmed and cut
    // to 21: VIITE, a blank and 15 digits.
    const std::string row1 = "000001ABC  M000001-001  15.03.23 12:00:00  A1           " +
                             rightIn("20.00", 21) + "VIITE 123456789012345";
    // A link beyond the journal gives no text.
    const std::string row2 =
        "000002ABC  M000002-001  15.03.23 12:00:00  C3           " + rightIn("4.50", 21);
    EXPECT_EQ(rows, header("15.03.23 08:00:00", "15.03.23 18:00:00") + padded(row1, 98) + "\r\n" +
                        padded(row2, 98) + "\r\n");

    // One start only, the sorter's: with no Yes queued for the question, the print program does
    // not follow.
    ASSERT_EQ(t.launcher.started.size(), 1u);
    EXPECT_EQ(t.launcher.started[0].argument, "001017" + t.folder->path());
    EXPECT_EQ(t.launcher.started[0].program.filename(), "DAL00.EXE");
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt, "Tulostetaanko erittelysivut ?");
    EXPECT_EQ(t.boxes.shown()[0].title, "Kysymys");
    // The second button, No, is the default, so pages print only on a deliberate Yes.
    EXPECT_EQ(t.boxes.shown()[0].style, ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2);
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMO.TXT")));
}

TEST_F(SalesSummaryTest, ProductRowsOfLevelsSevenAndEightCarryTheCustomersPrintMode) {
    writeDay({saleLine("A1", "000001", 1'000, 2, 10), saleLine("B2", "000002", 500, 1, 11),
              saleLine("A1", "000003", 1'000, 1)});
    const std::string rows = composeWithRows(8);
    // The count is of sale lines, not of pieces: juomat has 2 lines for 3 pieces.
    EXPECT_THAT(
        settlementLines(t),
        ElementsAre(kBlankRow, kSettlementHead, kDoubleRuleRow, countedRow("muut", 1, "5.00"),
                    countedRow("juomat", 2, "30.00"), kSingleRuleRow,
                    " Yhteensä       "_w + rightIn("3", 7) + rightIn("35.00", 14)));
    // The widths add up to 98: 36 up to the time, then 13 + 25 + 3 + 9 + 12. Nothing separates the
    // first fields, so the arguments for them must fill their widths exactly, such as five digits
    // for the class key.
    const auto row = [](const std::string& mode, const std::string& classKey,
                        const std::string& voucher, const std::string& code,
                        const std::string& name, const std::string& vat,
                        const std::string& quantity, const std::string& amount) {
        return padded(mode + classKey + "ABCM" + voucher + "-001" + "15.03.23" + "12:00:00" +
                          padded(code, 13) + padded(name, 25) + vat + "%" + rightIn(quantity, 9) +
                          rightIn(amount, 12),
                      98) +
               "\r\n";
    };
    // Still in journal order, classes 4, 13 and 4, because the rows are copied as the sorter
    // starts.
    EXPECT_EQ(rows, header("15.03.23 08:00:00", "15.03.23 18:00:00") +
                        row("V", "00004", "000001", "A1", "OMENAMEHU", "14", "2", "20.00") +
                        row("R", "00013", "000002", "B2", "KAHVI", "24", "1", "5.00") +
                        row("S", "00004", "000003", "A1", "OMENAMEHU", "14", "1", "10.00"));
}

TEST_F(SalesSummaryTest, CommissionRowsOfLevelsNineAndTenLeaveOutClassesWithoutAPercent) {
    writeDay({saleLine("C3", "000001", 1'000, 10),  // 12,5 %: 12.50
              saleLine("E5", "000002", 10'000, 1),  // 7 %: 7.00
              saleLine("F6", "000003", 1'000, 1),   // TARVIKE: no commission, no row
              saleLine("E5", "000004", 1, 1)});     // 7 % of 0.01 rounds to 0.00
    // F6's sale of 10.00 is missing from its supplier's row and from the total too, 200.01 of the
    // day's 210.01. A commission that rounds to zero keeps its row and its count.
    const std::string rows = composeWithRows(9);
    // The supplier by the first line of its address, or by its key without one.
    EXPECT_THAT(
        settlementLines(t),
        ElementsAre(kBlankRow, kSettlementHead, kDoubleRuleRow, countedRow("pieni", 2, "100.01"),
                    countedRow("tukku oy", 1, "100.00"), kSingleRuleRow,
                    " Yhteensä       "_w + rightIn("3", 7) + rightIn("200.01", 14)));
    // These rows have no time of day, which makes room for both sales and commission: 28 + 13 + 25
    // + 3 + 9 + 10 + 10 = 98.
    const auto row = [](const std::string& supplier, const std::string& voucher,
                        const std::string& code, const std::string& name, const std::string& vat,
                        const std::string& quantity, const std::string& sales,
                        const std::string& commission) {
        return padded(supplier + "ABCM" + voucher + "-001" + "15.03.23" + padded(code, 13) +
                          padded(name, 25) + vat + "%" + rightIn(quantity, 9) + rightIn(sales, 10) +
                          rightIn(commission, 10),
                      98) +
               "\r\n";
    };
    EXPECT_EQ(rows, header("15.03.23 08:00:00", "15.03.23 18:00:00") +
                        row("000008", "000001", "C3", "SÄMPYLÄ"_w, "14", "10", "100.00", "12.50") +
                        row("000009", "000002", "E5", "KUPPI", "24", "1", "100.00", "7.00") +
                        row("000009", "000004", "E5", "KUPPI", "24", "1", "0.01", "0.00"));
}

TEST_F(SalesSummaryTest, ADayWithoutSaleLinesSortsAndAsksNothing) {
    // Journal and selection exist but are empty; heading, rules and a zero total still appear.
    writeDay({});
    composeBookkeepingSummary(*t, 7);
    EXPECT_THAT(settlementLines(t),
                ElementsAre(kBlankRow, kSettlementHead, kDoubleRuleRow, kSingleRuleRow,
                            " Yhteensä       "_w + rightIn("0", 7) + rightIn("0.00", 14)));
    EXPECT_THAT(t.launcher.started, IsEmpty());
    EXPECT_THAT(t.boxes.shown(), IsEmpty());
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMO.TXT")));
}

TEST_F(SalesSummaryTest, AReprintFromTheReportsTakesThePeriodOfTheReportWindow) {
    writeDay({saleLine("A1", "000001", 1'000, 1)});
    // With no settlement start time the period comes from the report window.
    t->dayclose.settlementStartTime.clear();
    auto& window = t.app.form<reports::ReportWindow>(*t);
    window.pvmin[0].setText("01.03.2023");
    window.pvmin[1].setText("15.03.2023");
    // Text and chosen day are set together and name the same date: day number 45000 is 15.03.2023,
    // 44999 the day before.
    window.setChosenDay(1, 45000);
    // The last day is the day of transactionTime, so the period ends at that time, 18:00:00. The
    // first 200 bytes are the start and end lines.
    EXPECT_EQ(composeWithRows(6).substr(0, 200),
              header("01.03.2023 00:00:00", "15.03.2023 18:00:00").substr(0, 200));
    window.pvmin[1].setText("14.03.2023");
    window.setChosenDay(1, 44999);
    // An earlier last day counts in full, to 24:00:00. Bytes 100 to 199 are the end line alone.
    EXPECT_EQ(composeWithRows(6).substr(100, 100), padded("14.03.2023 24:00:00", 98) + "\r\n");
}

TEST_F(SalesSummaryTest, AFailedSortIsReportedAndThePagesPrintOnlyOnAYesAfterIt) {
    writeDay({saleLine("A1", "000001", 1'000, 1)});
    // The sorter starts but ends with an error. The Yes given meanwhile no longer holds: the
    // failure is reported and the question asked again.
    t.launcher.exitStatus = 3;
    t.boxes.queueAnswer(ui::kAnswerYes);  // while it sorts
    t.boxes.queueAnswer(ui::kAnswerOk);   // the report
    t.boxes.queueAnswer(ui::kAnswerNo);   // asked again: no pages
    composeBookkeepingSummary(*t, 6);
    ASSERT_EQ(t.boxes.shown().size(), 3u);
    EXPECT_EQ(t.boxes.shown()[1].title, " VIRHETILANNE");
    EXPECT_EQ(t.boxes.shown()[2].prompt, "Tulostetaanko erittelysivut ?");
    // Only the sorter was started; the final No kept the print program away.
    ASSERT_EQ(t.launcher.started.size(), 1u);
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMO.TXT")));

    // A sorter that cannot start is reported by its start; a Yes after that prints unsorted.
    t.boxes.clear();
    // Emptied so that the count below covers the second run alone.
    t.launcher.started.clear();
    // Now no program starts. The question comes just once, after the report, since no sort runs
    // during which to ask it.
    t.launcher.companionsStart = false;
    t.boxes.queueAnswer(ui::kAnswerOk);
    t.boxes.queueAnswer(ui::kAnswerYes);
    composeBookkeepingSummary(*t, 6);
    ASSERT_EQ(t.boxes.shown().size(), 3u);  // the start, the question, the print program's start
    // The launcher notes failed attempts as well, so the sorter and the print program both count.
    EXPECT_EQ(t.launcher.started.size(), 2u);
    EXPECT_EQ(t.launcher.started[1].program.filename(), "DAL01.EXE");
}

TEST_F(SalesSummaryTest, RowsThatCannotBeWrittenAreReportedAndTheSummaryGoesOn) {
    writeDay({saleLine("A1", "000001", 1'000, 1)});
    // This folder does not exist, so DALMO.TXT cannot be created in it.
    t->programFolder = t.folder->file("gone/");
    composeBookkeepingSummary(*t, 6);
    EXPECT_THAT(
        settlementLines(t),
        ElementsAre(kBlankRow, kSettlementHead, kDoubleRuleRow, groupRow("juomat", "10.00"),
                    kSingleRuleRow, " Yhteensä       "_w + rightIn("1", 7) + rightIn("10.00", 14)));
    // The single box is the error report; without the rows neither the sorter nor the question
    // follows.
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].title, " VIRHETILANNE");
    EXPECT_THAT(t.launcher.started, IsEmpty());
}

}  // namespace
}  // namespace dayclose
