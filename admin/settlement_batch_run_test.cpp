/*
 * Forms card settlement batches in a temporary data folder and compares the files, the control
 * record and the message boxes with what a run must leave. The fixture sets a fixed clock, a
 * control record and the settlement settings; a test then appends card records to DALMO.013 and
 * calls formBatch, which runs the batch inside write mode. The first two tests cover the exact
 * file contents and how batch numbers and record ranges move on over several runs and two tills.
 * The other three refuse, fail or kill the run and compare the folder's bytes, leaving out the
 * work files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "cards/settlement_batch.h"
#include "core/amount_format.h"
#include "core/control_record.h"
#include "core/file_table.h"
#include "core/kassa_window.h"
#include "core/menu_window.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/system_records.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/report_sort.h"
#include "tests/support/card_transaction_records.h"
#include "tests/support/file_calls.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_times.h"
#include "tests/support/till_fixture.h"

namespace cards {
namespace {

using namespace platform::literals;
using testing_support::cardTransactionRecord;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;

// 09.12.2025 12:34:56, the moment of every run here.
constexpr double kBatchRunMoment = 46'000 + (12 * 3600 + 34 * 60 + 56) * testing_support::kSecond;

// A data set whose till settles its card payments to bank 31, batch files TILI_XXXX.DAT.
class SettlementBatchRun : public testing::Test {
  protected:
    void SetUp() override {
        t.clock->set(kBatchRunMoment);
        writeBytes(data("DALMO.008"), core::padRight("31: LIIKEPANKKI OY JA MUUT", 29) + "\r\n" +
                                          core::padRight("AX: KORTTIYHTIO AMEX", 29) + "\r\n");
        core::manageDataFiles(*t, 0);
        core::enterWriteMode(*t);
        core::writeRecord(t->files.at(core::kSystemSlot), 1,
                          core::newControlRecord(t.clock->now()));
        core::leaveWriteMode(*t);
        settleCards(t);
    }

    // Takes the till as a parameter so that a second till on the same data can be given the same
    // settings. The sort hook runs the record sort directly in the test process.
    static void settleCards(TestTill& till) {
        till.hooks.sortCardWorkCopy = [](core::Till& x) { return reports::sortRecordFile(x, -1); };
        till->bankSettings.identification = "012345678";
        till->bankSettings.identificationSuffix = "007";
        till->bankSettings.settlementBank = "31";
        till->bankSettings.merchantId = "KAUPPA";
        till->shopHeader1 = "KAUPPA OY";
        till->shopHeader2 = "KATU 1";
        // Loading the window fills its pages from the records, so the two fields are set after it
        // exists. The settlement reads the file name from the live field yrtie(10), and nothing is
        // saved here.
        auto& settings = till.app.form<admin::SettingsWindow>(*till);
        settings.yrtie[4].setText("31");
        settings.yrtie[10].setText("tili_XXXX.dat");
        core::fillLookupLists(*till);
    }

    std::string data(const std::string& name) { return t->dataFolder + name; }

    // Appends by rewriting the whole file, an absent one counting as empty. Earlier records keep
    // their positions, which the batch ranges in the control record count on: after two records,
    // the next one added is number 3.
    void addCardRecords(const std::vector<std::string>& records) {
        std::string bytes =
            platform::fileExists(data("DALMO.013")) ? readBytes(data("DALMO.013")) : "";
        for (const std::string& record : records) bytes += record;
        writeBytes(data("DALMO.013"), bytes);
    }

    // The batch must be formed between entering and leaving write mode. An exception would skip
    // the leaving, so the test that makes writes fail does these steps itself.
    static void formBatch(TestTill& till) {
        core::enterWriteMode(*till);
        formSettlementBatch(*till);
        core::leaveWriteMode(*till);
    }

    // Opens the files again first, since tests close them between runs, and reads the record from
    // disk. This shows what was stored, whichever till formed the batch.
    core::ControlRecord storedControl() {
        core::manageDataFiles(*t, 0);
        return core::readRecord<core::ControlRecord>(t->files.at(core::kSystemSlot), 1).value();
    }

    TestTill t;
};

// A batch line is 70 characters and a line end, 72 bytes in all; batchFileLines relies on that
// length to find the trailer.
std::string batchLine(const std::string& text) {
    return core::padRight(text, 70) + "\r\n";
}

// The data line of a record in the batch's copy: column 2 says charge "1" or refund "0".
std::string copiedLine(const std::string& record, char direction) {
    // The first 13 characters of a stored record are not part of its batch line. The batch file
    // carries the rest unchanged; only the copy has its second character replaced by the
    // direction.
    std::string line = record.substr(13);
    line[1] = direction;
    return batchLine(line);
}

// The indent counts towards the width: a 70-character batch line indented by 4 fills a report line
// of 74 exactly.
std::string linesOf(const std::vector<std::string>& lines, std::size_t width,
                    const std::string& indent = "") {
    std::string bytes;
    for (const std::string& line : lines) bytes += core::padRight(indent + line, width) + "\r\n";
    return bytes;
}

TEST_F(SettlementBatchRun, ThreeGroupsGoldenFiles) {
    // Stored out of order: the sort puts the blank type first and each type by archive reference.
    const std::string amexCharge = cardTransactionRecord("AX", "7654321", '2', '0', 10000, 3);
    // Amounts are in cents and the last argument is the archive reference. This record is a
    // notice: it counts in the batch's group and total but is left out of the copy.
    const std::string amexNotice = cardTransactionRecord("AX", "7654321", '3', '0', 1000, 4);
    const std::string bankCharge = cardTransactionRecord("  ", "12345678901", '2', '0', 1250, 1);
    const std::string bankRefund = cardTransactionRecord("  ", "12345678901", '2', '1', 2000, 2);
    const std::string otherRefund = cardTransactionRecord("ZZ", "5555555", '2', '3', 500, 5);
    addCardRecords({amexNotice, bankRefund, otherRefund, amexCharge, bankCharge});
    formBatch(t);

    EXPECT_TRUE(t.boxes.shown().empty());
    // The digits after "0MT  " are the clock's date and time, 2512091234, then the identification
    // 012345678 and its suffix 007. The next piece, 01001, is the batch number in five digits.
    const std::string head =
        "0MT  2512091234012345678007315678007"
        "01001"
        "DSK001"
        "31"
        "NOXCA   ";
    // The number 12345678901 is longer than the seven digits that fit before the name, so its last
    // four, 8901, stand in front of KAUPPA within the same 13 characters. The later fields
    // therefore keep their columns, as the groups with a seven-digit number show.
    const std::string bankGroup =
        "125120912340123456780071 1234567"
        "8901KAUPPA   "
        "0070101";
    const std::string amexGroup =
        "125120912340123456780071 7654321"
        "KAUPPA       "
        "0070102";
    const std::string otherGroup =
        "125120912340123456780071 5555555"
        "KAUPPA       "
        "0070103";
    // A group trailer holds 8, a six-digit count, twelve digits of cents and a sign: 1250 - 2000
    // gives 750 with a minus. The batch trailer adds up the groups: -750 + 11000 - 500 = 9750 over
    // 5 records.
    const std::vector<std::string> batch = {
        head,
        bankGroup,
        bankCharge.substr(13),
        bankRefund.substr(13),
        "8000002000000000750-0070101",
        amexGroup,
        amexCharge.substr(13),
        amexNotice.substr(13),
        "8000002000000011000 0070102",
        otherGroup,
        otherRefund.substr(13),
        "8000001000000000500-0070103",
        "9000005000000009750 ",
    };
    EXPECT_EQ(readBytes(data("TILI_1001.DAT")), linesOf(batch, 70));

    // The copy turns the signs round, so that the first group's 750 is positive here. Without the
    // notice the AX group has 1 record of 10000, and the whole copy 4 records: 750 - 10000 + 500 =
    // -8750. Its group headers also end with the date and time.
    EXPECT_EQ(readBytes(data("T01001.0EI")),
              batchLine(head) + batchLine(bankGroup + "2512091234") + copiedLine(bankCharge, '1') +
                  copiedLine(bankRefund, '0') + batchLine("8000002000000000750 0100101") +
                  batchLine(amexGroup + "2512091234") + copiedLine(amexCharge, '1') +
                  batchLine("8000001000000010000-0100102") + batchLine(otherGroup + "2512091234") +
                  copiedLine(otherRefund, '0') + batchLine("8000001000000000500 0100103") +
                  batchLine("9000004000000008750-"));

    // The summary gives amounts without a sign: 12.50 charged and 20.00 refunded total 7.50. Names
    // come from DALMO.008, shortened to fit the line; ZZ has no row there, so nothing follows its
    // slash.
    const std::vector<std::string> summary = {
        " ****** LÄHETYSERÄN MUODOSTUS ******* "_w,
        "",
        "              KAUPPA OY",
        "                KATU 1",
        "",
        " TILITYS NRO : 0070101 / PANKKIKORTIT",
        " VELOITUKSET :    1 KPL     12.50 EUR",
        " OIKAISUERÄT :    1 KPL     20.00 EUR"_w,
        " ILMOITUKSET :    0 KPL      0.00 EUR",
        " ------------------------------------ ",
        " YHTEISSUMMA :    2 KPL      7.50 EUR",
        "",
        " TILITYS NRO : 0070102 / KORTTIYHTIO ",
        " VELOITUKSET :    1 KPL    100.00 EUR",
        " OIKAISUERÄT :    0 KPL      0.00 EUR"_w,
        " ILMOITUKSET :    1 KPL     10.00 EUR",
        " ------------------------------------ ",
        " YHTEISSUMMA :    2 KPL    110.00 EUR",
        "",
        " TILITYS NRO : 0070103 / ",
        " VELOITUKSET :    0 KPL      0.00 EUR",
        " OIKAISUERÄT :    1 KPL      5.00 EUR"_w,
        " ILMOITUKSET :    0 KPL      0.00 EUR",
        " ------------------------------------ ",
        " YHTEISSUMMA :    1 KPL      5.00 EUR",
        "",
        "",
        " ==================================== ",
        " LÄHETYS NRO : 01001 / LIIKEPANKKI OY"_w,
        " MUODOSTETTU : 09.12.2025   klo 12:34",
        " YHTEISSUMMA :    5 KPL     97.50 EUR",
        " ==================================== ",
    };
    std::string expectedSummary;
    for (const std::string& line : summary) expectedSummary += line + "\r\n";
    // Lines without text are 38 blanks; the others as built.
    std::string summaryBytes = readBytes(data("DALMO.015"));
    std::vector<std::string> stored;
    for (std::size_t at = 0; at < summaryBytes.size();) {
        const std::size_t end = summaryBytes.find("\r\n", at);
        // The assertion also keeps the loop finite: without a line end, npos + 2 would wrap round
        // to 1 and the scan would start again near the beginning.
        ASSERT_NE(end, std::string::npos);
        stored.push_back(platform::trimRight(summaryBytes.substr(at, end - at)));
        at = end + 2;
    }
    // Both sides lose their trailing blanks, so the comparison does not depend on how far a line
    // is padded.
    std::vector<std::string> expectedTrimmed;
    for (const std::string& line : summary) expectedTrimmed.push_back(platform::trimRight(line));
    EXPECT_EQ(stored, expectedTrimmed);

    // The report is built from the other results: a page heading, the batch lines indented by 4
    // and the stored summary lines indented by 3, all 74 wide. An error in the batch or the
    // summary therefore shows up here as well.
    const std::string report = readBytes(data("T01001.0TP"));
    const std::string reportHead =
        linesOf({core::padRight("KAUPPA OY", 28) + "LÄHETYSERÄRAPORTTI"_w + std::string(9, ' ') +
                     "SIVUNUMERO" + std::string(8, ' ') + "1",
                 core::padRight("KATU 1", 28) + "TALTIO T01001.0TP" + std::string(10, ' ') +
                     "09.12.2025 12:34:56",
                 "", std::string(74, '-'), "", "", "DATATIETUEET :", ""},
                74);
    EXPECT_EQ(report, reportHead + linesOf(batch, 74, "    ") +
                          linesOf({"", "", "LÄHETYSKUITTI :"_w, ""}, 74) +
                          linesOf(stored, 74, "   "));

    // The menu's scratch list holds the summary; the scratch receipt its shop header lines.
    const ui::ListBox& scratch = core::menuWindow(*t).L[0];
    // The count is asserted before a row is read, so that a short list ends the test instead of
    // being indexed past its end.
    ASSERT_EQ(scratch.listCount(), static_cast<int>(summary.size()));
    EXPECT_EQ(platform::trimRight(scratch.list(5)), summary[5]);
    const ui::ListBox& receipt = core::kassaWindow(*t).List2;
    ASSERT_EQ(receipt.listCount(), 3);
    EXPECT_EQ(platform::trimRight(receipt.list(0)), "              KAUPPA OY");
    EXPECT_FALSE(platform::fileExists(data("DALMO.PKS")));
}

// The work copy and the sort's files belong to the work folder, which these tills share with the
// data folder.
bool isSettlementDataFile(const std::string& name) {
    return name != "DALMO.PKS" && name != "DALMO.key" && name != "DALMO.out";
}

// The names of the data files whose bytes differ from `before` (or that came or went).
std::vector<std::string> changedDataFiles(const std::string& folder,
                                          const testing_support::FolderBytes& before) {
    const testing_support::FolderBytes now = testing_support::folderBytes(folder);
    std::vector<std::string> changed;
    // The first pass finds files that are new or have other bytes; it cannot see a file that has
    // gone, which the second pass looks for in the earlier snapshot.
    for (const auto& [name, bytes] : now) {
        const auto earlier = before.find(name);
        if (isSettlementDataFile(name) && (earlier == before.end() || earlier->second != bytes)) {
            changed.push_back(name);
        }
    }
    for (const auto& [name, bytes] : before) {
        if (isSettlementDataFile(name) && !now.contains(name)) changed.push_back(name);
    }
    return changed;
}

// The batch trailer's line count, from the last line of a batch file.
int batchFileLines(const std::string& bytes) {
    if (bytes.size() < 72) return -1;
    // The last 72 bytes are the trailer line. Its first character is the 9, and the next six are
    // the count: "9000005..." gives 5.
    return std::stoi(bytes.substr(bytes.size() - 72 + 1, 6));
}

TEST_F(SettlementBatchRun, RunsOverTheRangeAndTheDataFolder) {
    // The second till works on the first one's data, so the steps show that a batch begun on one
    // till is continued or confirmed from the other.
    TestTill other(t, "02");
    settleCards(other);
    struct Step {
        const char* label;
        int newRecords;
        bool taken;  // the transfer program took the batch file before the run
        TestTill* till;
        const char* batchFile;  // "" when none is waiting afterwards
        int32_t number;
        int32_t first;
        int32_t last;
        int lines;
    };
    // While the batch file is still waiting, new payments join it under the same number: records 1
    // to 2 become 1 to 3 in batch 1001. Once it is gone the range is confirmed and the next begins
    // after it, at 4; a last record of 0 means that no batch is pending. A number is taken only
    // when a new batch is formed, so the confirming run stays at 1001.
    const std::vector<Step> steps = {
        {"nothing to send", 0, false, &t, "", 0, 1, 0, 0},
        {"a new batch", 2, false, &t, "TILI_1001.DAT", 1001, 1, 2, 2},
        {"the pending batch grows, on the other till", 1, false, &other, "TILI_1001.DAT", 1001, 1,
         3, 3},
        {"taken, nothing new: only confirmed", 0, true, &t, "", 1001, 4, 0, 0},
        {"a newer batch", 1, false, &other, "TILI_1002.DAT", 1002, 4, 4, 1},
        {"taken with newer payments: confirmed and a new batch", 2, true, &t, "TILI_1003.DAT", 1003,
         5, 6, 2},
    };
    int voucher = 0;
    std::string waiting;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        std::vector<std::string> records;
        for (int i = 0; i < step.newRecords; ++i) {
            // One number and card type for every payment keeps each batch to a single group, and
            // the voucher count runs on over the steps so that no reference repeats.
            records.push_back(cardTransactionRecord("  ", "1234567", '2', '0', 100, ++voucher));
        }
        addCardRecords(records);
        // Removing the file that the previous step left waiting stands for the transfer: a missing
        // batch file is how the run learns that the batch was taken.
        if (step.taken) platform::deleteFile(data(waiting));
        formBatch(*step.till);
        EXPECT_TRUE(step.till->boxes.shown().empty());
        const core::ControlRecord control = storedControl();
        EXPECT_EQ(control.cardBatchSeries, step.number);
        EXPECT_EQ(control.batchRangeFirst, step.first);
        EXPECT_EQ(control.batchRangeLast, step.last);
        EXPECT_FALSE(platform::fileExists(data("DALMO.PKS")));
        waiting = step.batchFile;
        // With nothing waiting, no file may exist under the stored number either: TILI_0.DAT in
        // the first step, TILI_1001.DAT after the confirmation.
        if (waiting.empty()) {
            EXPECT_FALSE(
                platform::fileExists(data("TILI_" + std::to_string(step.number) + ".DAT")));
            continue;
        }
        EXPECT_EQ(batchFileLines(readBytes(data(waiting))), step.lines);
        const std::string n = "T0" + std::to_string(step.number);
        EXPECT_TRUE(platform::fileExists(data(n + ".0TP")));
        EXPECT_TRUE(platform::fileExists(data(n + ".0EI")));
        EXPECT_NE(
            readBytes(data("DALMO.015")).find(" LÄHETYS NRO : 0"_w + std::to_string(step.number)),
            std::string::npos);
    }
}

// A batch that cannot be formed leaves the data folder as it was, byte for byte, and says why.
TEST_F(SettlementBatchRun, RefusalsLeaveEveryByte) {
    struct Case {
        const char* label;
        const char* fileSetting;
        int merchants;     // one record each, all of the blank card type
        std::string told;  // empty: a numbered message
    };
    const std::vector<Case> cases = {
        {"no settlement file", "", 1, ""},
        {"a hundred groups", "tili_XXXX.dat", 100,
         "Lähetyserään tulisi liikaa tapahtumia (yli 999999 tai yli 99 ryhmää): erää ei "
         "muodostettu."_w},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts each case from its own records; otherwise the second case would have 101 groups
        // instead of 100.
        platform::deleteFile(data("DALMO.013"));
        std::vector<std::string> records;
        for (int i = 0; i < c.merchants; ++i) {
            // Each record has a different number, 1000000 to 1000099, and so forms a group of its
            // own: 100 groups, one more than the 99 allowed.
            records.push_back(
                cardTransactionRecord("  ", std::to_string(1000000 + i), '2', '0', 100, i + 1));
        }
        addCardRecords(records);
        t.app.form<admin::SettingsWindow>(*t).yrtie[10].setText(c.fileSetting);
        t.boxes.clear();
        // Opening and closing the files before the snapshot takes in any file that the opening
        // itself creates, so that a later difference comes from the batch run.
        core::manageDataFiles(*t, 0);
        t->files.closeAll();
        const auto before = testing_support::folderBytes(t.folder->path());
        formBatch(t);
        t->files.closeAll();
        EXPECT_EQ(changedDataFiles(t.folder->path(), before), std::vector<std::string>{});
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        if (!c.told.empty()) {
            EXPECT_EQ(t.boxes.shown()[0].prompt, c.told);
        }
    }
}

// A file that cannot be written stops the run with a message naming it; nothing of the batch is
// put in place and no number is taken. The run is tried with each of its changes failing in turn.
TEST_F(SettlementBatchRun, AFailedWriteNamesTheFileAndFormsNothing) {
    addCardRecords({cardTransactionRecord("  ", "1234567", '2', '0', 1250, 1),
                    cardTransactionRecord("AX", "7654321", '2', '0', 2500, 2)});
    t->files.closeAll();
    const auto before = testing_support::folderBytes(t.folder->path());
    int failures = 0;
    int formedInARow = 0;
    // The change number rises until three runs in a row form the batch without a message. One such
    // run is not enough, as a single change may be allowed to fail while later ones still matter.
    // The limit of 200 stops a loop that would never get there.
    for (int change = 1; formedInARow < 3; ++change) {
        SCOPED_TRACE(change);
        ASSERT_LT(change, 200);
        t.boxes.clear();
        core::manageDataFiles(*t, 0);
        core::enterWriteMode(*t);
        bool thrown = false;
        {
            // The failure covers only the forming of the batch. Write mode is entered before it
            // and left after it, so change 1 is the batch's own first change.
            testing_support::FailingChange failing(change);
            try {
                formSettlementBatch(*t);
            } catch (const platform::FileError&) {
                thrown = true;
            }
        }
        // After an exception write mode is abandoned, not left in the ordinary way; a run that
        // returned, even with a message, leaves it normally.
        if (thrown) {
            core::abandonWriteMode(*t);
        } else {
            core::leaveWriteMode(*t);
        }
        t->files.closeAll();
        if (!thrown && t.boxes.shown().empty()) {
            // The failing change was one the run may let fail (an absent work copy not deleted).
            ++formedInARow;
            EXPECT_TRUE(platform::fileExists(data("TILI_1001.DAT")));
            EXPECT_EQ(storedControl().cardBatchSeries, 1001);
            t->files.closeAll();
            // A formed batch would be pending in the next round, which would then test another
            // path, so the folder is put back. A failed run needs no restoring, since it must
            // leave the bytes unchanged.
            testing_support::restoreFolder(t.folder->path(), before);
            continue;
        }
        formedInARow = 0;
        ++failures;
        EXPECT_EQ(changedDataFiles(t.folder->path(), before), std::vector<std::string>{});
        if (!thrown) {
            // A run that ends without an exception must have told exactly one thing, and the text
            // must contain the data folder's path.
            ASSERT_EQ(t.boxes.shown().size(), 1u);
            EXPECT_NE(t.boxes.shown()[0].prompt.find(t->dataFolder), std::string::npos)
                << t.boxes.shown()[0].prompt;
        }
    }
    // Guards against a loop that passes because hardly any change was made to fail.
    EXPECT_GT(failures, 4);
}

TEST_F(SettlementBatchRun, KilledAtEveryWriteHoldsTheBatchOrNothing) {
    // A charge and a refund of two card types give the killed run two groups to write.
    addCardRecords({cardTransactionRecord("  ", "1234567", '2', '0', 1250, 1),
                    cardTransactionRecord("AX", "7654321", '2', '1', 2500, 2)});
    // The functions passed close the files, form the batch, check that a fresh start has nothing
    // to report, and choose which files count. DALMO.UND is left out together with the work files.
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); }, [&] { formBatch(t); },
        [&] { return testing_support::freshStartIsQuiet(t); },
        [](const std::string& name) { return name != "DALMO.UND" && isSettlementDataFile(name); });
    // The table must hold more than four kill points, so that finding none broken means something.
    EXPECT_GT(table.points, 4);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

}  // namespace
}  // namespace cards
