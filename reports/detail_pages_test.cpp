/*
 * Runs the detail page printing against a temporary till and checks the exact text of each print
 * job. A test passes detail rows to print(), which writes them as DALMO.TXT behind six heading
 * lines and calls printDetailPages. A launcher hook stands in for both companion programs: it
 * sorts the page file when the sorter is started, and otherwise copies the page file into the list
 * of printed pages. The tests then compare those lines by position and look at the message boxes,
 * the started programs and the files left behind. Hook, sorter status and flags take effect only
 * when set before print().
 */
#include "reports/detail_pages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companions/line_sort.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"
#include "tests/support/register_data_set.h"
#include "tests/support/settlement_lines.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace reports {
namespace {

using testing::ElementsAre;
using testing::SizeIs;
using testing_support::readBytes;
using testing_support::rightIn;
using testing_support::StartedCompanion;
using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;

// Pads with blanks or cuts, so the result has exactly the given width. The width counts the bytes
// of the string, and the default of 98 is the width of a full page line.
std::string padded(const std::string& text, std::size_t width = 98) {
    return text.size() >= width ? text.substr(0, width)
                                : text + std::string(width - text.size(), ' ');
}
std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

// The period as the page heading shows it. It has to agree with the two times that print() writes
// as the first lines of the detail file.
const std::string kPeriod = "15.03.23 08:00:00   - 15.03.23 18:00:00  ";
const std::string kDashes(98, '-');
const std::string kEquals(98, '=');

// A settlement block line: the left and the right column.
std::string block(const std::string& left, const std::string& right) {
    // 36 + 26 + 36 columns make the page width of 98.
    return padded(left, 36) + blanks(26) + padded(right, 36);
}

// Detail rows of the day close as the summary writes them.
std::string journalRow(const std::string& group, const std::string& voucher,
                       const std::string& code, const std::string& amount,
                       const std::string& text = "") {
    // The fields stand at fixed columns: the group takes 6, the code starts at column 44, the
    // amount ends at column 77 and the free text follows unpadded from column 78. Group and
    // voucher must therefore be given with six characters each.
    return padded(group + "ABC  M" + voucher + "-001  15.03.23 12:00:00  " + padded(code, 13) +
                  rightIn(amount, 21) + text);
}
std::string productRow(const std::string& party, const std::string& voucher,
                       const std::string& code, const std::string& name, const std::string& vat,
                       const std::string& quantity, const std::string& amount) {
    // Packed without separators: 36 columns up to the time, then 13 for the code, 25 for the name,
    // 3 for the rate, 9 for the quantity and 12 for the amount, 98 in all. This holds only for a
    // six-character party and voucher and a two-character rate.
    return padded(party + "ABCM" + voucher + "-00115.03.2312:00:00" + padded(code, 13) +
                  padded(name, 25) + vat + "%" + rightIn(quantity, 9) + rightIn(amount, 12));
}
std::string commissionRow(const std::string& party, const std::string& voucher,
                          const std::string& code, const std::string& name, const std::string& vat,
                          const std::string& quantity, const std::string& sales,
                          const std::string& commission) {
    // Unlike a product row it has no time, and the 20 columns at the end are two amounts of 10: 28
    // + 13 + 25 + 3 + 9 + 10 + 10 = 98.
    return padded(party + "ABCM" + voucher + "-00115.03.23" + padded(code, 13) + padded(name, 25) +
                  vat + "%" + rightIn(quantity, 9) + rightIn(sales, 10) + rightIn(commission, 10));
}

// Fixture that holds the till, the result the sorter reports, and the pages of each print job in
// the order they were started.
class DetailPagesTest : public testing::Test {
  protected:
    // Sets up a day close: the data set has to be written to the folder before the data files are
    // opened from it. Rows name a party by the number of its key, so the order of the key() calls
    // matters: "S00004" is the fourth key and "000001" the first.
    DetailPagesTest() {
        testing_support::RegisterDataSet data;
        data.key("RJUOMAT");                             // 1
        data.key("RLEIPÄ"_w);                            // 2
        data.key("RKAHVI");                              // 3
        data.key("STILITYS", "Tilitili 123\r\nKatu 2");  // 4
        data.key("SVIENTI");                             // 5: no address
        data.key("HTUKKU", "Tukku Oy\r\nKatu 1");        // 6
        data.key("HPIENI");                              // 7: no address
        data.write(t.folder->path());
        core::manageDataFiles(*t, 0);
        t->shopHeader1 = "KAUPPA OY";
        t->shopHeader2 = "KATU 1";
        t->storeRecord.tillId = "01";
        t->currentModule = 'A';
        // Called at each start of a companion, while the page file still holds what that program
        // is meant to work on.
        t.launcher.onStart = [this](const StartedCompanion& started) {
            const std::string pageFile = t.folder->file("DALMO.txt");
            if (started.program.filename() == "DAL00.EXE") {
                // The leading digits ask for a sort on the first 13 columns, the product code of a
                // merge line; the sort below uses the same 1 and 13.
                EXPECT_EQ(started.argument, "001013" + t.folder->path());
                t.launcher.exitStatus = sorterStatus;
                // A failing sorter leaves the page file in its unsorted order.
                if (sorterStatus == 0) companions::sortFileLines(pageFile, 1, 13);
            } else {
                EXPECT_EQ(started.argument, "0000000" + t.folder->path());
                t.launcher.exitStatus = 0;
                // The text is copied now because the next party's pages go to the same file name.
                printed.push_back(companions::splitLines(readBytes(pageFile)));
            }
        };
    }

    // Writes the detail file and runs the printing once. The rows must come grouped by party, as a
    // change of party starts a new job. The file is written anew for each call, since the run
    // moves it away and deletes it.
    void print(int16_t level, const std::vector<std::string>& rows) {
        std::string text =
            padded("15.03.23 08:00:00") + "\r\n" + padded("15.03.23 18:00:00") + "\r\n";
        // Four blank lines after the two times bring the heading to six lines, so the first row is
        // the seventh line.
        for (int i = 0; i < 4; ++i) text += padded("") + "\r\n";
        for (const std::string& row : rows) text += row + "\r\n";
        writeBytes(t.folder->file("DALMO.TXT"), text);
        printDetailPages(*t, level);
    }

    // The first line of each job; at() throws if a job has an empty page file.
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& page : printed) out.push_back(page.at(0));
        return out;
    }

    TestTill t;
    int sorterStatus = 0;
    // One entry per print job, each a list of the page file's lines.
    std::vector<std::vector<std::string>> printed;
};

// Each change of party starts a job of its own, with its page number back at 1.
TEST_F(DetailPagesTest, AJournalOfThreePartiesIsThreePrintJobs) {
    print(6, {journalRow("000001", "000001", "A1", "20.00", "VIITE 123"),
              journalRow("000001", "000002", "B2", "-5.50"),
              journalRow("000002", "000003", "C3", "4.50"),
              journalRow("000003", "000004", "D4", "1.00")});
    // 37 columns of shop name, 11 of title, 25 of party, 14 blanks and 11 of page number fill the
    // 98 columns.
    const std::string shop = padded("KAUPPA OY", 37) + "PÄIVÄKIRJA "_w;
    EXPECT_THAT(titles(), ElementsAre(shop + padded("JUOMAT", 25) + blanks(14) + "SIVU      1",
                                      shop + padded("LEIPÄ"_w, 25) + blanks(14) + "SIVU      1",
                                      shop + padded("KAHVI", 25) + blanks(14) + "SIVU      1"));
    // The printed row has the till number in place of the group, and the free text, last in the
    // detail row, moves between code and amount.
    const auto line = [](const std::string& voucher, const std::string& code,
                         const std::string& text, const std::string& amount) {
        return padded("01  ABC  M" + voucher + "-001  15.03.23 12:00:00  " + padded(code, 13) +
                      "  " + padded(text, 21) + rightIn(amount, 21));
    };
    // The whole page is compared, so an extra or missing line fails too. The total counts two rows
    // and sums 20.00 - 5.50 = 14.50.
    EXPECT_THAT(
        printed[0],
        ElementsAre(titles()[0], padded(padded("KATU 1", 37) + kPeriod), padded(""),
                    padded("KN  HLÖ  TOSITE/RIVI  PP.KK.VV HH:MM:SS  NIMIKE         MAKSUVIITE"_w +
                           blanks(27) + "SUMMA"),
                    kDashes, padded(""), line("000001", "A1", "VIITE 123", "20.00"),
                    line("000002", "B2", "", "-5.50"), padded(""), kDashes,
                    padded("TAPAHTUMIA YHTEENSÄ 2 KPL"_w, 84) + rightIn("14.50", 14), kEquals));
    // Each job waited for before the next page file, the last one before the run ends.
    EXPECT_THAT(t.launcher.started, SizeIs(3));
    // One question per started job shows that the last one was waited for as well.
    EXPECT_THAT(t.launcher.runningAsked, SizeIs(3));
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMO.TMP")));
    EXPECT_TRUE(t.boxes.shown().empty());
}

// Four rows become three lines: the two A1 rows at 14% merge into count 2, quantity 1 + 2 = 3 and
// amount 60.00, while A1 at 24% stays apart. The totals per rate count the rows, not the merged
// lines, hence 3 at 14%. The commission is 17.5% of 100.00 = 17.50, its 22% VAT 3.85 is added on
// top, and 100.00 - 21.35 = 78.65 is paid out.
TEST_F(DetailPagesTest, EqualProductsMergeAndTheIntermediarysCommissionIsSettled) {
    print(7, {productRow("S00004", "000001", "B2", "KAHVI", "14", "1", "20.00"),
              productRow("S00004", "000002", "A1", "MEHU", "14", "1", "20.00"),
              productRow("S00004", "000003", "A1", "MEHU", "14", "2", "40.00"),
              productRow("S00004", "000004", "A1", "MEHU", "24", "1", "20.00")});
    ASSERT_THAT(printed, SizeIs(1));
    // A merged line, where count is the number of rows joined into it.
    const auto merged = [](const std::string& code, const std::string& name, const std::string& vat,
                           int count, const std::string& quantity, const std::string& amount) {
        return padded(code, 13) + blanks(3) + padded(name, 25) + blanks(5) + vat + "%" +
               rightIn(std::to_string(count), 17) + rightIn(quantity, 20) + rightIn(amount, 12);
    };
    EXPECT_THAT(
        printed[0],
        ElementsAre(
            padded("KAUPPA OY", 37) + "TILITYS " + padded("TILITYS ", 42) + "SIVU      1",
            padded(padded("KATU 1", 37) + kPeriod), padded(""),
            padded("TUOTEKOODI      TUOTTEEN NIMITYS" + blanks(14) +
                   "ALV         KAUPPOJA               MÄÄRÄ    YHTEENSÄ"_w),
            kDashes, padded(""), merged("A1", "MEHU", "14", 2, "3", "60.00"),
            merged("A1", "MEHU", "24", 1, "1", "20.00"),
            merged("B2", "KAHVI", "14", 1, "1", "20.00"), padded(""), kDashes,
            padded("TAPAHTUMIA YHTEENSÄ 3 KPL"_w, 46) + "14%" + rightIn("80.00", 49),
            padded("TAPAHTUMIA YHTEENSÄ 1 KPL"_w, 46) + "24%" + rightIn("20.00", 49), kEquals,
            padded(""), padded(""),
            block("VÄLITYSPALKKIO 17.5%"_w + rightIn("17.50", 16),
                  "MYYNTI YHTEENSÄ"_w + rightIn("100.00", 21)),
            block("+ ALV 22%" + rightIn("3.85", 27), "./. VÄLITYSPALKKIO"_w + rightIn("21.35", 18)),
            block(std::string(36, '-'), std::string(36, '-')),
            block("VÄHENNETÄÄN"_w + rightIn("21.35", 25),
                  "MAKSETAAN " + padded("Tilitili 123", 15) + rightIn("78.65", 11)),
            block(std::string(36, '='), std::string(36, '='))));
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMO.TMX")));
}

// The V of the row goes with the export terms, although key 5 itself begins with S. With no
// address, the payment line names the account instead. The commission is 5.00 plus 1.10 VAT, so
// 100.00 - 6.10 = 93.90 is paid.
TEST_F(DetailPagesTest, AnExportPartyReadsTheExportPercentAndIsPaidToTheAccount) {
    print(8, {productRow("V00005", "000001", "A1", "MEHU", "14", "1", "100.00")});
    ASSERT_THAT(printed, SizeIs(1));
    EXPECT_EQ(printed[0][0],
              padded("KAUPPA OY", 37) + "TILITYS " + padded("VIENTI VIENTI", 42) + "SIVU      1");
    // Index 6 is the first row, after title, period, blank, column heads, dashes and blank.
    EXPECT_EQ(printed[0][6],
              padded("ABC M000001-001 15.03.23 12:00:00 " + padded("A1", 13) + " " +
                     padded("MEHU", 25) + " 14%" + rightIn("1", 9) + rightIn("100.00", 12)));
    const auto& page = printed[0];
    // The settlement is the last five lines of the page, so it is counted from the end: size - 5
    // is the commission and size - 2 the payment.
    EXPECT_EQ(page[page.size() - 5], block("VÄLITYSPALKKIO    5%"_w + rightIn("5.00", 16),
                                           "MYYNTI YHTEENSÄ"_w + rightIn("100.00", 21)));
    EXPECT_EQ(page[page.size() - 2],
              block("VÄHENNETÄÄN"_w + rightIn("6.10", 25),
                    "MAKSETAAN " + padded("TILILLE", 15) + rightIn("93.90", 11)));

    // The percent is read from the registry at each run, so a change counts from the next print.
    t->registry.set("Asiakas", "v-pros", "10");
    // Without this, index 0 would still be the page of the first run.
    printed.clear();
    print(8, {productRow("V00005", "000001", "A1", "MEHU", "14", "1", "100.00")});
    EXPECT_EQ(printed[0][printed[0].size() - 5],
              block("VÄLITYSPALKKIO   10%"_w + rightIn("10.00", 16),
                    "MYYNTI YHTEENSÄ"_w + rightIn("100.00", 21)));
}

// Here the commission comes with the rows and already includes its VAT: 100.00 + 12.00 + 10.00 =
// 122.00 is split into 122.00 / 1.22 = 100.00 and 22.00, rather than having VAT added. The payment
// is 650.00 - 122.00 = 528.00.
TEST_F(DetailPagesTest, CommissionPagesTotalByVatAndSettleTheCommissionWithItsVat) {
    print(9, {commissionRow("000006", "000001", "A1", "MEHU", "14", "1", "500.00", "100.00"),
              commissionRow("000006", "000002", "A1", "MEHU", "14", "1", "100.00", "12.00"),
              commissionRow("000006", "000003", "B2", "KAHVI", "24", "2", "50.00", "10.00")});
    ASSERT_THAT(printed, SizeIs(1));
    const auto& page = printed[0];
    EXPECT_EQ(page[0],
              padded("KAUPPA OY", 37) + "TILITYS " + padded("TUKKU OY ", 42) + "SIVU      1");
    // The two A1 rows merged: count 2, quantity 2, sales 500.00 + 100.00 and commission 100.00 +
    // 12.00.
    EXPECT_EQ(page[6], padded(padded("A1", 13) + blanks(3) + padded("MEHU", 25) + blanks(4) +
                              "14%" + rightIn("2", 14) + rightIn("2", 12) + rightIn("600.00", 12) +
                              rightIn("112.00", 12)));
    EXPECT_EQ(page[10], padded("YHTEENSÄ ALV 14%"_w + blanks(58) + rightIn("600.00", 12) +
                               rightIn("112.00", 12)));
    EXPECT_EQ(page[11], padded(blanks(9) + "ALV 24%" + blanks(58) + rightIn("50.00", 12) +
                               rightIn("10.00", 12)));
    EXPECT_EQ(page[15], block("VEROTON PALKKIO     " + rightIn("100.00", 16),
                              "MYYNTI YHTEENSÄ"_w + rightIn("650.00", 21)));
    EXPECT_EQ(page[16], block("+ ALV 22%" + rightIn("22.00", 27),
                              "./. VÄLITYSPALKKIO"_w + rightIn("122.00", 18)));
    EXPECT_EQ(page[18], block("VÄHENNETÄÄN"_w + rightIn("122.00", 25),
                              "MAKSETAAN TILILLE" + rightIn("528.00", 19)));
}

TEST_F(DetailPagesTest, ARowOfAVatBeyondTheTableCountsInTheSumsOnly) {
    // A party with no address is titled with an empty name; a missing key with full stops.
    print(10, {commissionRow("000007", "000001", "A1", "MEHU", "-5", "1", "10.00", "1.00"),
               commissionRow("000007", "000002", "A1", "MEHU", "24", "1", "20.00", "2.00"),
               commissionRow("000099", "000003", "A1", "MEHU", "24", "1", "20.00", "2.00")});
    ASSERT_THAT(printed, SizeIs(2));
    const auto& page = printed[0];
    EXPECT_EQ(page[0], padded("KAUPPA OY", 37) + "TILITYS " + blanks(42) + "SIVU      1");
    // The row is still listed with its odd rate; only the totals per rate leave it out.
    EXPECT_EQ(page[6],
              padded("ABC M000001-001 15.03.23 " + padded("A1", 13) + " " + padded("MEHU", 25) +
                     " -5%" + rightIn("1", 9) + " " + rightIn("10.00", 10) + rightIn("1.00", 10)));
    EXPECT_EQ(page[10], padded("YHTEENSÄ ALV 24%"_w + blanks(62) + rightIn("20.00", 10) +
                               rightIn("2.00", 10)));
    // The closing rule directly after the 24% line shows that -5% got no total of its own.
    EXPECT_EQ(page[11], kEquals);
    // The settlement does include that row: sales 10.00 + 20.00 = 30.00, and commission 3.00 /
    // 1.22 = 2.459, rounded to 2.46.
    EXPECT_EQ(page[14], block("VEROTON PALKKIO     " + rightIn("2.46", 16),
                              "MYYNTI YHTEENSÄ"_w + rightIn("30.00", 21)));
    EXPECT_EQ(printed[1][0], padded("KAUPPA OY", 37) + "TILITYS " + blanks(42) + "SIVU      1");
}

// Merging joins only neighbouring lines. Unsorted, the two A1 rows are parted by B2 and stay two
// lines; the page is printed all the same, with one message box.
TEST_F(DetailPagesTest, AFailedMergeSortIsReportedAndMergesTheLinesAsTheyStand) {
    sorterStatus = 1;
    print(7, {productRow("S00004", "000001", "A1", "MEHU", "14", "1", "20.00"),
              productRow("S00004", "000002", "B2", "KAHVI", "14", "1", "20.00"),
              productRow("S00004", "000003", "A1", "MEHU", "14", "1", "20.00")});
    ASSERT_THAT(printed, SizeIs(1));
    EXPECT_EQ(printed[0][6].substr(0, 2), "A1");
    EXPECT_EQ(printed[0][7].substr(0, 2), "B2");
    EXPECT_EQ(printed[0][8].substr(0, 2), "A1");
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].title, " VIRHETILANNE");
}

// Three parties, but a single attempt and a single box: the first failed start ends the printing,
// and the working copy of the rows is still deleted.
TEST_F(DetailPagesTest, APrintProgramThatCannotStartIsReportedOnce) {
    t.launcher.companionsStart = false;
    print(6, {journalRow("000001", "000001", "A1", "1.00"),
              journalRow("000002", "000002", "A1", "1.00"),
              journalRow("000003", "000003", "A1", "1.00")});
    EXPECT_THAT(t.launcher.started, SizeIs(1));
    EXPECT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMO.TMP")));
}

TEST_F(DetailPagesTest, EscInAReportStopsAndRemovesTheFiles) {
    std::vector<int16_t> jobs;
    // Records the module switches the run asks for instead of carrying them out.
    t.hooks.switchModule = [&](core::Till&, int16_t job) { jobs.push_back(job); };
    t->currentModule = '3';
    // Set before the run, so the first look at the flag already stops it and nothing is printed.
    t->reportEngine.reportCancelled = -1;
    print(6, {journalRow("000001", "000001", "A1", "1.00"),
              journalRow("000002", "000002", "A1", "1.00")});
    EXPECT_TRUE(printed.empty());
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMO.TMP")));
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMO.txt")));
    // The report was left as Esc leaves it: the flag is cleared for the next report.
    EXPECT_EQ(t->reportEngine.reportCancelled, 0);
    EXPECT_THAT(jobs, SizeIs(1));

    // The day close goes on whatever the flag says.
    t->currentModule = 'A';
    print(6, {journalRow("000001", "000001", "A1", "1.00")});
    EXPECT_THAT(printed, SizeIs(1));
}

}  // namespace
}  // namespace reports
