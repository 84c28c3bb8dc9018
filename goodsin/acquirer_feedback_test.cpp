/*
 * Tests how a till reads the card acquirer's feedback files, prints them as reports and marks the
 * batch reports they answer. Small builders compose fixed-column records into files, and a fixture
 * puts a till on a temporary folder and records the documents it hands to the printer. A typical
 * test writes files, runs the step once in write mode, and then compares three results: the
 * prints, the message boxes and the names left in the folder. Table-driven tests of the step build
 * a new till for each case, so that no file or prompt carries over.
 */
#include "cards/acquirer_feedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cards/acquirer_feedback_report.h"
#include "core/control_record.h"
#include "core/menu_window.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/system_records.h"
#include "core/till.h"
#include "devices/print_dispatch.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace cards {
namespace {

using namespace platform::literals;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;

// A 70-column feedback record of the type, the columns not read filled with '.', each field
// written from its column (counted from 1).
std::string feedbackRecord(char type, const std::vector<std::pair<int, std::string>>& fields) {
    // Filler dots instead of blanks make a field read from a wrong column visible in the report.
    std::string record(kFeedbackRecordColumns, '.');
    record[0] = type;
    for (const auto& [column, text] : fields) {
        // The replaced length equals the text's, so the record keeps its 70 columns as long as
        // each field ends within them; a longer one would stretch the record and shift those after
        // it in the file.
        record.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    }
    return record;
}

// Each record takes 72 bytes, 70 columns and CR LF; the length tests below count on it.
std::string feedbackFileBytes(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& record : records) bytes += record + "\r\n";
    return bytes;
}

// The time at column 6 is year, month, day, hour and minute: "9112241530" is 24.12.1991 at 15:30.
const std::string kFeedbackHeader = feedbackRecord('0', {{2, "MP"}, {6, "9112241530"}, {28, "LK"}});
// Euro, contract 112345678, settlement 0014501 answering batch 00145, account FI123456789012.
const std::string kFeedbackOrigin = feedbackRecord(
    '1', {{2, "0501311200"}, {24, "112345678"}, {46, "0014501"}, {53, "FI123456789012"}});
// Amounts are in cents: purchases 100.00 in 5 events and corrections 25.00 in 1. The report adds
// the counts and subtracts the corrections, giving 6 events and 75.00.
const std::string kFeedbackAccepted = feedbackRecord('7', {{2, "Visa electron  "},
                                                           {22, "00000010000"},
                                                           {33, "000005"},
                                                           {39, "00000002500"},
                                                           {50, "000001"}});
// The same sums as in the accepted record, but from column 2 on, as this type carries no card
// name.
const std::string kFeedbackCheckTotals =
    feedbackRecord('8', {{2, "00000010000"}, {13, "000005"}, {19, "00000002500"}, {30, "000001"}});
const std::string kFeedbackSettledTotals =
    feedbackRecord('9', {{2, "00000010000"}, {13, "000005"}, {19, "00000002500"}, {30, "000001"}});
const std::string kFeedbackRejected = feedbackRecord('2', {{2, "1"},
                                                           {3, "0000004123456789012"},
                                                           {22, "3"},
                                                           {23, "00000012345"},
                                                           {34, "12345678901234"},
                                                           {50, "A1B2C3"},
                                                           {56, "KORTTI SULJETTU"}});
const std::string kFeedbackOtherType = feedbackRecord('5', {});

// A well-formed feedback of the four smallest records, answering batch `batch` (five digits).
std::string smallFeedbackFile(const std::string& batch) {
    // The batch fills columns 46 to 50 only, so columns 51 and 52 stay dots and show up in the
    // report's settlement line.
    const std::string origin = feedbackRecord('1', {{24, "1"}, {46, batch}});
    return feedbackFileBytes(
        {kFeedbackHeader, origin, kFeedbackCheckTotals, kFeedbackSettledTotals});
}

const std::string kFeedbackStars = " ************************************ ";
const std::string kFeedbackDashes = " ------------------------------------ ";

// The defaulted comparison lets a test check kind and lines of a print in one expectation.
struct FeedbackPrint {
    core::DocumentKind kind{};
    std::vector<std::string> lines;
    bool operator==(const FeedbackPrint&) const = default;
};

// A till on the feedback fixture: the shipped bank codes as DALMO.008, the control record with
// card batch series 150, the setting "PAL", and the receipt printer behind the real print
// dispatcher, each print's kind and buffer recorded.
class FeedbackTill {
  public:
    // The control record and the bank codes must be in the folder before prepare, which opens the
    // data files and fills the lookup lists from there.
    FeedbackTill() : FeedbackTill(std::make_unique<TestTill>("01")) {
        writeBytes(t->folder->file("DALMO.000"),
                   testing_support::bytesOf(core::newControlRecord(t->clock->now())));
        testing_support::installShippedTables((*t)->programFolder);
        std::filesystem::copy_file((*t)->programFolder + "dalmo.ltu", folder() + "DALMO.008");
        prepare();
    }
    // A second till on the folder of `other`, with its own id, settings and printer. It installs
    // no tables, since the first till has put them there.
    FeedbackTill(FeedbackTill& other, const std::string& tillId)
        : FeedbackTill(std::make_unique<TestTill>(*other.t, tillId)) {
        prepare();
    }

    core::Till& till() { return **t; }
    std::string folder() { return t->folder->path(); }
    std::string path(const std::string& name) { return folder() + name; }
    void setFeedback(const std::string& setting) { till().bankSettings.feedbackFile = setting; }

    // The step inside a write-mode bracket, as the login runs it.
    void run() {
        core::enterWriteMode(till());
        readAcquirerFeedback(till());
        core::leaveWriteMode(till());
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> all;
        for (const auto& box : t->boxes.shown()) all.push_back(box.prompt);
        return all;
    }

    // Members are destroyed in reverse order, so the printer goes before its folder and the till
    // it was built on. The print hook holds a pointer to this object, which must therefore stay
    // where it was built.
    std::unique_ptr<TestTill> t;
    testing_support::TempFolder deviceFolder;
    std::unique_ptr<testing_support::ReceiptDevice> printer;
    std::vector<FeedbackPrint> printed;

  private:
    explicit FeedbackTill(std::unique_ptr<TestTill> till) : t(std::move(till)) {}

    void prepare() {
        core::Till& till = **t;
        till.app = &t->app;
        // Messages that carry their own number let a test tell which one was shown without knowing
        // its wording.
        testing_support::writeNumberedMessages(till);
        core::manageDataFiles(till, 0);
        core::fillLookupLists(till);
        till.shopHeader1 = "KORTTIKAUPPA";
        till.shopHeader2 = "Kauppakatu 1";
        till.shopHeader3 = "";
        till.controlRecord.cardBatchSeries = 150;
        setFeedback("PAL");
        printer = std::make_unique<testing_support::ReceiptDevice>(till, deviceFolder.file("lp"));
        // The buffer is copied before the real dispatcher gets it, so the record shows what the
        // step composed, whatever the printing does to the list afterwards.
        t->hooks.dispatchPrintList = [this](core::Till& on, core::DocumentKind kind,
                                            ui::ListBox* list) {
            const ui::ListBox& buffer = core::menuWindow(on).L[5];
            FeedbackPrint print{kind, {}};
            for (int i = 0; i < buffer.listCount(); ++i) print.lines.push_back(buffer.list(i));
            printed.push_back(std::move(print));
            devices::dispatchPrintList(on, kind, list);
        };
    }
};

// Names of the files in a folder, but for the till's own journal and lock files.
std::vector<std::string> feedbackFolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& name : platform::listFolder(folder, "*")) {
        // "DALMO.0" hides the numbered data files such as DALMO.000 and DALMO.008, while the
        // pending summaries in DALMO.P15 stay visible. It hides DALMO.015 too, so a test that
        // cares about that file must look at it directly.
        if (name != "DALMO.UND" && name != "DALMO.RWL" && !name.starts_with("DALMO.0") &&
            name != "DALMO.MSG" && !name.starts_with("dalmo.") && !name.starts_with("registry-"))
            names.push_back(name);
    }
    return names;
}

TEST(AcquirerFeedbackRecords, AreCountedByTheRoundedLengthAndATornLastOneReadsBlanks) {
    const std::string four = feedbackFileBytes(
        {kFeedbackHeader, kFeedbackOrigin, kFeedbackCheckTotals, kFeedbackSettledTotals});
    EXPECT_EQ(feedbackRecords(four).size(), 4u);
    // Four records are 288 bytes. With 35 more, 323 / 72 is 4.49 and rounds to 4, so the tail is
    // dropped; with 36 more, 324 / 72 is 4.5 and rounds up to 5.
    EXPECT_EQ(feedbackRecords(four + std::string(35, 'x')).size(), 4u);
    const auto torn = feedbackRecords(four + "9" + std::string(35, '1'));
    ASSERT_EQ(torn.size(), 5u);
    // The torn record has 36 of its 70 columns; the missing 34 read as blanks.
    EXPECT_EQ(torn[4], "9" + std::string(35, '1') + std::string(34, ' '));
    std::string eighteen;
    for (int n = 0; n < 18; ++n) eighteen += kFeedbackOtherType + "\r\n";
    // Guards the divisor: 1296 / 72 is exactly 18, whereas dividing by the 70 columns alone would
    // give 18.5 and round to 19.
    EXPECT_EQ(eighteen.size(), 1296u);
    EXPECT_EQ(feedbackRecords(eighteen).size(), 18u);
}

TEST(AcquirerFeedbackRecords, TimesShowTheirCenturyByTheTwoDigitYear) {
    // The century turns between 90 and 91: year 91 is 1991, while 05 is 2005 and 90 is 2090.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"9112241530", "24.12.1991 klo 15:30"},
        {"0501311200", "31.01.2005 klo 12:00"},
        {"9001010000", "01.01.2090 klo 00:00"},
    };
    for (const auto& [time, shown] : cases) EXPECT_EQ(feedbackDateTime(time), shown) << time;
}

TEST(AcquirerFeedbackSetting, DecidesWhetherATillReadsFeedbackAndUnderWhichName) {
    struct Case {
        std::string setting;
        std::string tillId;
        std::string read;
    };
    // Trailing blanks are cut, and a blank setting reads nothing. Two digits and a dash bind the
    // setting to the till of that number, and the prefix stays part of the file name. "02" without
    // a dash is a plain name, so till 01 reads it.
    const std::vector<Case> cases = {
        {"", "01", ""},       {"    ", "01", ""},           {"PAL   ", "01", "PAL"},
        {"02-PAL", "01", ""}, {"02-PAL  ", "02", "02-PAL"}, {"PAL.TXT", "01", "PAL.TXT"},
        {"02", "01", "02"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(feedbackSettingOfTill(c.setting, c.tillId), c.read)
            << "'" << c.setting << "' on " << c.tillId;
    }
}

// Series 150: batches below 140 go, whatever the feedback setting; only "T" + five digits count.
TEST(AcquirerFeedbackStep, DeletesBatchFilesMoreThanTenBatchesBack) {
    struct Case {
        int32_t series;
        std::vector<std::string> kept;
    };
    // The names cover both sides of the limit, 139 and 140, a lower-case name, and near misses
    // that must stay: letters for digits, two or six digits, and another extension.
    const std::vector<std::string> names = {
        "T00139.0OK", "t00139.0tp", "T00139.0EI", "T00140.0OK", "T00140.0TP",  "T00140.0EI",
        "T00150.0TP", "T00009.0EI", "TABC.0OK",   "T12.0TP",    "T001399.0TP", "T00139.TXT"};
    // `kept` lists what stays besides the eight names common to all cases. The limit is the series
    // less 10, whatever its sign: 150 and -150 remove the files of batches 139 and 9, 20 removes
    // batch 9 alone, and 10 removes none.
    const std::vector<Case> cases = {
        {150, {}},
        {-150, {}},
        {10, {"T00009.0EI", "T00139.0EI", "T00139.0OK", "t00139.0tp"}},
        {20, {"T00139.0EI", "T00139.0OK", "t00139.0tp"}},
    };
    for (const Case& c : cases) {
        FeedbackTill a;
        a.setFeedback("");
        for (const std::string& name : names) writeBytes(a.path(name), name);
        // Replaces the 150 set by the fixture, so it has to come before the run.
        a.till().controlRecord.cardBatchSeries = c.series;
        a.run();
        std::vector<std::string> expected = {"T00140.0EI", "T00140.0OK",  "T00140.0TP",
                                             "T00150.0TP", "T001399.0TP", "T00139.TXT",
                                             "T12.0TP",    "TABC.0OK"};
        expected.insert(expected.end(), c.kept.begin(), c.kept.end());
        // The folder listing is compared in name order without regard to case, so "t00139.0tp" has
        // its place among the upper-case names.
        std::sort(expected.begin(), expected.end(), [](const auto& x, const auto& y) {
            return platform::upperCase(x) < platform::upperCase(y);
        });
        EXPECT_EQ(feedbackFolderNames(a.folder()), expected) << "series " << c.series;
        EXPECT_TRUE(a.printed.empty());
    }
}

// One file of every record type: its report, line for line, printed on the receipt printer.
TEST(AcquirerFeedbackStep, PrintsEveryRecordTypeAsItsLinesAndMarksTheBatchReport) {
    FeedbackTill a;
    writeBytes(a.path("PAL.001"),
               feedbackFileBytes({kFeedbackHeader, kFeedbackOrigin, kFeedbackAccepted,
                                  kFeedbackCheckTotals, kFeedbackSettledTotals, kFeedbackRejected,
                                  kFeedbackOtherType}));
    writeBytes(a.path("T00145.0TP"), "raportti 145\r\n");
    a.run();

    // The 12 characters of each header line are centred on the 38 columns of the receipt: 13 + 12
    // + 13.
    const std::string shop = std::string(13, ' ') + "KORTTIKAUPPA" + std::string(13, ' ');
    const std::string street = std::string(13, ' ') + "Kauppakatu 1" + std::string(13, ' ');
    // The report follows the records in the file. The net of the accepted events, 100.00 - 25.00,
    // appears as 75.00 in the sum, the amount paid and both total lines, with 5 + 1 = 6 events.
    // The currency and account come from the origin record, and the rejected 12345 cents are shown
    // as -123.45.
    const std::vector<std::string> expected = {
        " ********* MAKSUPÄÄTEPALAUTE ********"_w,
        "",
        shop,
        street,
        std::string(38, ' '),
        kFeedbackStars,
        " Lähettäjä  : LK Luottokorttiyhtiö"_w,
        " Luontipvm  : 24.12.1991 klo 15:30",
        kFeedbackStars,
        "",
        " >------------ ALKUPERÄ ------------<"_w,
        "",
        " TILITYS .. : 0014501",
        " TEHTY .... : 31.01.2005 klo 12:00",
        "",
        " >----------- HYVÄKSYTTY -----------<"_w,
        "",
        " VISA ELECTRON" + std::string(6, ' ') + "KPL" + std::string(8, ' ') + "SUMMAT",
        kFeedbackDashes,
        " Korttiostot  " + std::string(8, ' ') + "5" + std::string(8, ' ') + "100.00",
        " Oikaisuerät  "_w + std::string(8, ' ') + "1" + std::string(9, ' ') + "25.00",
        kFeedbackDashes,
        " Yhteensä     "_w + std::string(8, ' ') + "6" + std::string(9, ' ') + "75.00",
        "",
        " Sopimus .. : 112345678",
        " Maksetaan  : 75.00 EUR",
        " Tilille .. : FI123456789012",
        "",
        " >------------ TARKISTUS -----------<",
        "",
        " Tilitetty  : 6 / 75.00 EUR",
        "",
        kFeedbackStars,
        " TILITETTY  : 6 / 75.00 EUR",
        kFeedbackStars,
        "",
        " >------------ HYLÄTTY -------------<"_w,
        " Kortti nro : 0000004123456789012",
        " Käyttötapa : 3 Luottokortti"_w,
        " Maksusumma : -123.45",
        " Ark.-viite : 12345678901234 / A1B2C3",
        " Hylkäyssyy : KORTTI SULJETTU"_w,
        "",
        "",
    };
    ASSERT_EQ(a.printed.size(), 1u);
    EXPECT_EQ(a.printed[0].kind, core::DocumentKind::feedbackList);
    EXPECT_EQ(a.printed[0].lines, expected);
    EXPECT_EQ(a.printer->texts().size(), 1u);
    // Columns 46 to 50 of the origin, "00145" out of "0014501", name the batch report. It changes
    // its extension from 0TP to 0OK with its content as it was, and the feedback file is gone once
    // printed.
    EXPECT_EQ(feedbackFolderNames(a.folder()), std::vector<std::string>{"T00145.0OK"});
    EXPECT_EQ(readBytes(a.path("T00145.0OK")), "raportti 145\r\n");
    EXPECT_TRUE(a.prompts().empty());
}

// Left open by the acquirer's layout: an unknown usage shows as it stands, records before any
// origin have no contract, account or suffix, and unreadable numbers read 0.
TEST(AcquirerFeedbackStep, ShowsUnknownUsagesAndTotalsBeforeAnyOriginPlainly) {
    FeedbackTill a;
    const std::string rejected = feedbackRecord('2', {{2, "2"}, {22, "4"}, {23, "ABC"}});
    // "  1234" before the filler reads as 1234 cents, the "x" as a count of 0, and the correction
    // count as 2. That gives 0 + 2 events and 12.34 in the line checked below.
    const std::string totals = feedbackRecord('8', {{2, "  1234"}, {13, "x"}, {30, "2"}});
    // The origin comes last on purpose, so that the records before it are shown without its
    // contract, account and currency. The file is named by the bare stem, with no extension, and
    // is read all the same.
    writeBytes(a.path("PAL"),
               feedbackFileBytes({kFeedbackHeader, rejected, totals, kFeedbackOrigin}));
    a.run();
    ASSERT_EQ(a.printed.size(), 1u);
    const std::vector<std::string>& lines = a.printed[0].lines;
    // Stops the test here if the report is shorter, before the fixed indices below read past its
    // end.
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[12], " Käyttötapa : 4"_w);
    EXPECT_EQ(lines[13], " Maksusumma : 0.00");
    EXPECT_EQ(lines[19], " Tilitetty  : 2 / 12.34");
    // The reference "T" + columns 46-50 as they stand names no batch report.
    EXPECT_TRUE(feedbackFolderNames(a.folder()).empty());
}

TEST(AcquirerFeedbackStep, ReadsEveryFileOfTheStemInNameOrderEachAsItsOwnReport) {
    FeedbackTill a;
    // Written in reverse order and with mixed case: the report of pal.001 must still come first,
    // so neither the order of writing nor the letter case decides.
    writeBytes(a.path("PAL.002"), smallFeedbackFile("00146"));
    writeBytes(a.path("pal.001"), smallFeedbackFile("00145"));
    writeBytes(a.path("T00145.0OK"), "vanha");
    writeBytes(a.path("T00146.0TP"), "raportti 146");
    a.run();
    ASSERT_EQ(a.printed.size(), 2u);
    for (const FeedbackPrint& print : a.printed) {
        EXPECT_EQ(print.kind, core::DocumentKind::feedbackList);
        ASSERT_EQ(print.lines.size(), 23u);
        EXPECT_EQ(print.lines[0], " ********* MAKSUPÄÄTEPALAUTE ********"_w);
    }
    // The settlement line shows seven columns, 46 to 52; the last two are the filler left by
    // smallFeedbackFile.
    EXPECT_EQ(a.printed[0].lines[12], " TILITYS .. : 00145..");
    EXPECT_EQ(a.printed[1].lines[12], " TILITYS .. : 00146..");
    // Batch 145 had no report under T00145.0TP: its old marked report goes quietly.
    EXPECT_EQ(feedbackFolderNames(a.folder()), std::vector<std::string>{"T00146.0OK"});
    EXPECT_EQ(readBytes(a.path("T00146.0OK")), "raportti 146");
}

// Without a receipt printer the print lets no file go, so the whole step runs holding the writer
// lock: the answered report's replacement follows its delete with no pause (the test clock fails
// a pause while the lock is held), and the marked report stands under the answered one's name.
TEST(AcquirerFeedbackStep, MarksTheBatchReportWithoutPausingUnderTheWriterLock) {
    FeedbackTill a;
    std::size_t printed = 0;
    // Takes the place of the fixture's hook, so the real dispatcher and its printer are not
    // reached.
    a.t->hooks.dispatchPrintList = [&printed](core::Till&, core::DocumentKind, ui::ListBox*) {
        ++printed;
    };
    writeBytes(a.path("PAL.001"), smallFeedbackFile("00145"));
    // The old marked report has a lower-case name, and it must be found and replaced all the same:
    // a single T00145.0OK with the new content is left.
    writeBytes(a.path("t00145.0ok"), "vanha");
    writeBytes(a.path("T00145.0TP"), "raportti 145");
    a.run();
    EXPECT_EQ(printed, 1u);
    EXPECT_EQ(feedbackFolderNames(a.folder()), std::vector<std::string>{"T00145.0OK"});
    EXPECT_EQ(readBytes(a.path("T00145.0OK")), "raportti 145");
    EXPECT_TRUE(a.prompts().empty());
}

// With a dot the setting is a whole file name, compared without regard to case. Taken as a stem it
// would match PAL.TXT2 as well, which is why that file has to be left.
TEST(AcquirerFeedbackStep, ANameWithADotIsTheOneFileRead) {
    FeedbackTill a;
    a.setFeedback("PAL.TXT");
    writeBytes(a.path("pal.txt"), smallFeedbackFile("00145"));
    writeBytes(a.path("PAL.TXT2"), smallFeedbackFile("00146"));
    a.run();
    EXPECT_EQ(a.printed.size(), 1u);
    EXPECT_EQ(feedbackFolderNames(a.folder()), std::vector<std::string>{"PAL.TXT2"});
}

// The pending batch summaries print on the till that reads feedback, before the feedback.
TEST(AcquirerFeedbackStep, PrintsThePendingSummariesOnlyOnTheTillThatReadsFeedback) {
    FeedbackTill one;
    // Both tills work in the same folder, so what the first one leaves is what the second one
    // finds.
    FeedbackTill two(one, "02");
    for (FeedbackTill* till : {&one, &two}) till->setFeedback("02-PAL");
    writeBytes(one.path("DALMO.P15"), "  ERÄ 1 \r\nRIVI 2\r\n"_w);
    writeBytes(one.path("02-PAL1"), smallFeedbackFile("00145"));
    writeBytes(one.path("02-PAL2"), smallFeedbackFile("00146"));

    one.run();
    // The setting names till 02, so till 01 touches neither the summaries nor the feedback.
    EXPECT_TRUE(one.printed.empty());
    EXPECT_TRUE(platform::fileExists(one.path("DALMO.P15")));
    EXPECT_TRUE(platform::fileExists(one.path("02-PAL1")));

    two.run();
    ASSERT_EQ(two.printed.size(), 3u);
    // The summary lines keep their outer blanks, and their document kind differs from that of a
    // feedback report.
    EXPECT_EQ(two.printed[0],
              (FeedbackPrint{core::DocumentKind::feedbackFile, {"  ERÄ 1 "_w, "RIVI 2"}}));
    EXPECT_EQ(two.printed[1].kind, core::DocumentKind::feedbackList);
    EXPECT_EQ(two.printed[2].kind, core::DocumentKind::feedbackList);
    EXPECT_TRUE(feedbackFolderNames(one.folder()).empty());
    EXPECT_FALSE(platform::fileExists(one.path("DALMO.P15")));
}

TEST(AcquirerFeedbackStep, ABlankSettingReadsNothingAndLeavesThePendingSummaries) {
    // The summaries wait for a till that reads feedback, so a blank setting must leave both files
    // in place.
    FeedbackTill a;
    a.setFeedback("   ");
    writeBytes(a.path("DALMO.P15"), "ERÄ\r\n"_w);
    writeBytes(a.path("PAL"), smallFeedbackFile("00145"));
    a.run();
    EXPECT_TRUE(a.printed.empty());
    EXPECT_EQ(feedbackFolderNames(a.folder()), (std::vector<std::string>{"DALMO.P15", "PAL"}));
}

// A file that is no feedback stops the step where it stands: the files before it are done, it
// and those after it stay with their batch reports for a later login.
TEST(AcquirerFeedbackStep, AFileThatIsNoFeedbackStopsTheStepAndStays) {
    struct Case {
        std::string what;
        std::string bytes;
    };
    const std::string badHeader = feedbackRecord('0', {{2, "XP"}});
    // The first letter is right here, so a check of the "M" alone would let the record through.
    const std::string lateBadHeader = feedbackRecord('0', {{2, "MX"}});
    // In each case the faulty file stands between two good ones. 287 bytes is one short of the
    // four records a feedback needs (4 * 72 = 288), although the rounded count would still be 4.
    // The late header shows that a file is refused before any part of it prints.
    const std::vector<Case> cases = {
        {"header without MP", feedbackFileBytes({badHeader, kFeedbackOrigin, kFeedbackCheckTotals,
                                                 kFeedbackSettledTotals})},
        {"first record no header",
         feedbackFileBytes(
             {kFeedbackOrigin, kFeedbackHeader, kFeedbackCheckTotals, kFeedbackSettledTotals})},
        {"a later header without MP", feedbackFileBytes({kFeedbackHeader, kFeedbackOrigin,
                                                         kFeedbackCheckTotals, lateBadHeader})},
        {"287 bytes", smallFeedbackFile("00146").substr(0, 287)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        FeedbackTill a;
        writeBytes(a.path("PAL.001"), smallFeedbackFile("00145"));
        writeBytes(a.path("PAL.002"), c.bytes);
        writeBytes(a.path("PAL.003"), smallFeedbackFile("00147"));
        writeBytes(a.path("T00145.0TP"), "145");
        writeBytes(a.path("T00146.0TP"), "146");
        writeBytes(a.path("T00147.0TP"), "147");
        a.run();
        // Only PAL.001 printed: nothing of the faulty file reached the printer, and the good
        // PAL.003 was not tried.
        EXPECT_EQ(a.printed.size(), 1u) << c.what;
        EXPECT_EQ(a.prompts(), std::vector<std::string>{testing_support::numberedPrompt(132)})
            << c.what;
        // Batch 145 is marked because its feedback was done before the stop; 146 and 147 keep
        // their unmarked reports and can be answered later.
        EXPECT_EQ(feedbackFolderNames(a.folder()),
                  (std::vector<std::string>{"PAL.002", "PAL.003", "T00145.0OK", "T00146.0TP",
                                            "T00147.0TP"}))
            << c.what;
        EXPECT_EQ(readBytes(a.path("PAL.002")), c.bytes) << c.what;
    }
}

// A stem that the system's own files also begin with reads none of them.
TEST(AcquirerFeedbackStep, PassesOverTheSystemsOwnFilesThatTheStemMatches) {
    struct Case {
        std::string stem;
        std::vector<std::string> own;
    };
    // The own files are of three kinds: the till's data files and summaries, batch reports or
    // names like them, and the files named in the bank settings, including one with a further
    // extension.
    const std::vector<Case> cases = {
        {"DALMO", {"DALMO.P15", "DALMO.015"}},
        {"T", {"T00145.0TP", "T00145.0EI", "T00146.0OK", "TABC.0OK"}},
        {"MP", {"MPERA.DAT", "MPKIELTO", "MPKIELTO.D01"}},
    };
    for (const Case& c : cases) {
        FeedbackTill a;
        a.setFeedback(c.stem);
        a.till().bankSettings.settlementFile = "MPERA.DAT";
        a.till().bankSettings.blacklistFile = "MPKIELTO";
        for (const std::string& name : c.own) {
            // Each file holds a well-formed feedback, so one taken by mistake would print a report
            // instead of being refused for its content.
            writeBytes(a.path(name), smallFeedbackFile("00145"));
        }
        a.run();
        // The one print for "DALMO" is the pending summary file, which goes through its own path
        // and not as feedback.
        EXPECT_EQ(a.printed.size(), c.stem == "DALMO" ? 1u : 0u) << c.stem;
        // The pending summaries print and go as always; nothing else is touched.
        for (const std::string& name : c.own) {
            if (name == "DALMO.P15") {
                EXPECT_FALSE(platform::fileExists(a.path(name)));
            } else {
                EXPECT_EQ(readBytes(a.path(name)), smallFeedbackFile("00145")) << name;
            }
        }
        EXPECT_TRUE(a.prompts().empty()) << c.stem;
    }
}

// A printed file that cannot be deleted is named once and stays: a feedback leaves its batch
// report unmarked, and the next file is read all the same.
TEST(AcquirerFeedbackStep, APrintedFileThatCannotBeDeletedIsNamedOnceAndKept) {
    struct Case {
        std::string refused;
        std::vector<std::string> left;
    };
    // When PAL.001 stays, its batch report stays unmarked too, so a later reading can still mark
    // it. When the summaries stay, the feedback is handled in full and the report is marked.
    // PAL.002 goes in both cases, having no batch report to mark.
    const std::vector<Case> cases = {
        {"PAL.001", {"PAL.001", "T00145.0TP"}},
        {"DALMO.P15", {"DALMO.P15", "T00145.0OK"}},
    };
    for (const Case& c : cases) {
        FeedbackTill a;
        writeBytes(a.path("PAL.001"), smallFeedbackFile("00145"));
        writeBytes(a.path("PAL.002"), smallFeedbackFile("00146"));
        writeBytes(a.path("T00145.0TP"), "145");
        writeBytes(a.path("DALMO.P15"), "ERÄ\r\n"_w);
        {
            // The refusal lasts for this block only, so it covers the run and ends before the
            // folder is examined.
            testing_support::RefusedDelete refused(c.refused);
            a.run();
        }
        // The summaries and both feedback files print in either case, as the deletion is tried
        // after the print.
        EXPECT_EQ(a.printed.size(), 3u) << c.refused;
        const auto prompts = a.prompts();
        ASSERT_EQ(prompts.size(), 1u) << c.refused;
        EXPECT_NE(prompts[0].find(a.path(c.refused)), std::string::npos) << prompts[0];
        EXPECT_EQ(feedbackFolderNames(a.folder()), c.left) << c.refused;
    }
}

// Killed at any change of the step, the next start finds every file as it was or the step done.
TEST(AcquirerFeedbackStepKilled, LeavesTheFilesAllHandledOrAllAsTheyWere) {
    FeedbackTill a;
    // The files make the step do each kind of change: print and delete the summaries, read two
    // feedbacks, mark one report afresh, replace an older marked one, and remove batch 100, which
    // is below the limit of 140.
    writeBytes(a.path("DALMO.P15"), "ERÄ\r\n"_w);
    writeBytes(a.path("PAL.001"), smallFeedbackFile("00145"));
    writeBytes(a.path("PAL.002"), smallFeedbackFile("00146"));
    writeBytes(a.path("T00145.0TP"), "145");
    writeBytes(a.path("T00146.0OK"), "146 vanha");
    writeBytes(a.path("T00146.0TP"), "146");
    writeBytes(a.path("T00100.0EI"), "100");
    const auto table = testing_support::killAtEveryChange(
        a.folder(), [&] { a.till().files.closeAll(); }, [&] { a.run(); },
        [&] {
            // Opens the data files and runs the start check, as after a kill; a message box shown
            // there counts as a failure.
            core::manageDataFiles(a.till(), 0);
            core::checkDatabaseAtStart(a.till());
            return a.t->boxes.shown().empty();
        },
        [](const std::string& name) { return !name.starts_with("DALMO.") || name == "DALMO.P15"; });
    // Guards the test itself: with hardly any kill points, zero broken ones would prove nothing.
    EXPECT_GT(table.points, 10);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

}  // namespace
}  // namespace cards
