/*
 * Checks the listings by running each against small data files and comparing the whole report
 * text, line by line, with what is expected. The base fixture opens the report text, runs one
 * listing, closes the text and reads the file back; lines come back padded to 98 characters, so
 * expectations are padded the same way. The pick-up log tests add a log folder and a typed
 * supplier code. The settlement tests replace the composing step with a fake that fills the list
 * of the report window, but keep the real print dispatch in front of fake print queues.
 */
#include "reports/special_listings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/control_record.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "devices/devices_state.h"
#include "devices/print_dispatch.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/file.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "reports/engine/report_text.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/voucher_chooser.h"
#include "tests/support/record_bytes.h"
#include "tests/support/recording_printers.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "tests/support/voucher_choice.h"
#include "ui/application.h"

namespace reports {
namespace {

using namespace platform::literals;
using Lines = std::vector<std::string>;

// The report text pads its lines to 98 characters; resize would also cut a longer line.
std::string in98(std::string line) {
    line.resize(98, ' ');
    return line;
}

Lines all98(const Lines& lines) {
    Lines padded;
    for (const std::string& line : lines) padded.push_back(in98(line));
    return padded;
}

TEST(SettingsTreeListing, SectionsInTheirOrderValuesInFileOrder) {
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder.file(".config/Daskivorn Oy"));
    platform::Registry registry(folder.file(".config/Daskivorn Oy/registry.ini"));
    // The values cover the limits of a line: names are cut or padded to 17 characters, so
    // "PitkäArvonNimiYliRajan" loses "Rajan", and a value is cut at 30, so "LOPPU" is not shown.
    registry.set({{"Asiakas", "Sovitus", "KAUPPA"},
                  {"Asiakas", "PitkäArvonNimiYliRajan"_w, "rivi\r\ntoinen"},
                  {"Kuitit", "Portti", "LPT1"},
                  {"Argox", "Malli", std::string(70, 'x') + "LOPPU"}});
    // 35 blanks bring the branches and the later section names under the first section's name.
    const std::string branch(35, ' ');
    // CR and LF become one blank each, hence two between "rivi" and "toinen". Sections without
    // values, such as "Tilit", are still drawn.
    EXPECT_EQ(settingsTreeLines(registry),
              (Lines{"HKEY_CURRENT_USER", "|_ Software", "   |_ .config", "      |_ Daskivorn Oy",
                     "         |________________________ Asiakas",
                     branch + "|____________ Sovitus          = KAUPPA",
                     branch + "|____________ PitkäArvonNimiYli= rivi  toinen"_w, branch + "|",
                     branch + "Kuitit", branch + "|____________ Portti           = LPT1",
                     branch + "|", branch + "Tilit", branch + "|", branch + "Printteri",
                     branch + "|", branch + "Muuntotaulu", branch + "|", branch + "Argox",
                     branch + "|____________ Malli            = " + std::string(30, 'x')}));
}

// A till with its report window and the report text open, as the listing producer finds it.
class SpecialListingTest : public ::testing::Test {
  protected:
    SpecialListingTest() {
        // The control record has to be on disk before manageDataFiles is called below.
        testing_support::writeBytes(
            t->dataFolder + "DALMO.000",
            testing_support::bytesOf(core::newControlRecord(t.clock->now())));
        core::manageDataFiles(*t, 0);
        core::mainWindow(*t).show();
        reportWindow(*t).show();
    }

    Lines run(int16_t number) {
        engine::openReportText(*t);
        runSpecialListing(*t, number);
        // The settlement reprints have closed the text themselves by now; for the other listings
        // this call completes the file before it is read.
        engine::closeReportText(*t);
        return *core::readTextLines(*t, t->workFolder + "DALMO.txt");
    }

    testing_support::TestTill t;
};

TEST_F(SpecialListingTest, BenefitListShowsEachCampaignAndItsChosenKeys) {
    testing_support::RegisterDataSet data;
    // The order of the calls matters: the campaign's C000001 and R000002 name these two keys by
    // their record numbers 1 and 2.
    data.key("CKANTA-ASIAKKAAT");
    data.key("RTYÖKALUT"_w);
    data.product("100", "VASARA");
    data.write(t->dataFolder);
    core::manageDataFiles(*t, 0);
    // The end day comes before the start day, both as day numbers: 46000 is 09.12.25 and 46010 is
    // 19.12.25. The keys that follow include a product without a record (T999) and numbers without
    // a key (C000000, S000099), which are listed with an empty name.
    core::replaceTextFile(*t, t->dataFolder + "a0002.0ET",
                          " 46010\r\n 46000\r\nKEVÄTALE\r\n-15\r\n1\r\n1\r\n0\r\n1\r\n"
                          "????????????\r\n*\r\nC000001\r\nR000002\r\nT100\r\nT999\r\n"
                          "C000000\r\nS000099\r\nX1\r\n"_w);
    // Fewer than eight lines: the rest reads empty. Listed first: names go without regard to case.
    core::replaceTextFile(*t, t->dataFolder + "A0001.0ET", "46020\r\n46015\r\nLYHYT\r\n9.90");
    const std::string indent(20, ' ');
    // The two amounts end in the same column: 35 blanks before the four characters of "9.90", 33
    // before the six of "-15.00". An empty line closes each campaign.
    EXPECT_EQ(run(48),
              all98({"24.12.25-29.12.25   LYHYT" + std::string(30 + 35, ' ') + "9.90 eur", "",
                     "09.12.25-19.12.25   " + core::padRight("KEVÄTALE"_w, 35) +
                         std::string(33, ' ') + "-15.00   %",
                     indent + "ARY : " + core::padRight("KANTA-ASIAKKAAT", 25),
                     indent + "TRY : " + core::padRight("TYÖKALUT"_w, 25),
                     indent + "TUO : 100           " + core::padRight("VASARA", 25),
                     indent + "TUO : 999           " + std::string(25, ' '),
                     indent + "ARY : ", indent + "TLU : ",
                     // Any other letter: no prefix, the key named by the number.
                     indent + core::padRight("KANTA-ASIAKKAAT", 25), "", std::string(98, '-')}));
}

TEST_F(SpecialListingTest, BenefitListWithoutCampaignsIsADashLine) {
    EXPECT_EQ(run(48), Lines{std::string(98, '-')});
}

// A log line: the event class in column 1, the quantity in 69-77, the amount in 88-98.
std::string pickupLogLine(char kind, const std::string& quantity, const std::string& amount) {
    std::string line(98, ' ');
    line[0] = kind;
    testing_support::putText(line, 1, "tapahtuma");
    // Offset 68 is column 69, and the padding makes the text end in column 77. The quantity may
    // have at most 9 characters and the amount 11, or the unsigned count of blanks would wrap
    // around.
    testing_support::putText(line, 68, std::string(9 - quantity.size(), ' ') + quantity);
    testing_support::putText(line, 87, std::string(11 - amount.size(), ' ') + amount);
    return line;
}

class PickupLogListingTest : public SpecialListingTest {
  protected:
    void writeLog(const std::string& name, const Lines& lines) {
        std::filesystem::create_directories(t->workFolder + "NoutoLoki");
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        core::replaceTextFile(*t, t->workFolder + "NoutoLoki/" + name, text);
    }
    void typeSupplier(const std::string& code) {
        t.app.form<goodsin::GoodsReceiptWindow>(*t).akoodi2.setText(code);
    }
    static Lines closing(const std::string& summary) {
        return {in98(""), std::string(98, '-'), in98(summary), std::string(98, '-')};
    }
};

TEST_F(PickupLogListingTest, CopiesTheLogAndTotalsItsEvents) {
    const Lines log = {pickupLogLine('H', "2", "10.00"), pickupLogLine('H', "1", "2.5"),
                       pickupLogLine('I', "1.5", "-4"),  pickupLogLine('M', "  4", " 20.00"),
                       pickupLogLine('X', "9", "9"),     "M lyhyt rivi"};
    writeLog("ACME.txt", log);
    // Blanks around the code and lower case must still lead to ACME.txt.
    typeSupplier(" acme ");
    Lines expected = all98(log);
    // The last 32 characters of this string are the sales text aligned to the right: 9 blanks and
    // 23 characters. With the two 33-wide parts before it the line is 98 wide.
    const std::string sales = std::string(33, ' ') + "MYYNNIT 4 YKS 20,00 EUR";
    for (const std::string& line : closing(core::padRight("OSTOT 3 YKS 12,50 EUR", 33) +
                                           core::padRight("INVENTOINNIT 1,5 YKS -4,00 EUR", 33) +
                                           sales.substr(sales.size() - 32))) {
        expected.push_back(line);
    }
    EXPECT_EQ(run(901), expected);
}

TEST_F(PickupLogListingTest, ACodeThatIsNoPlainNameReadsTheCommonLog) {
    // The two logs differ in their first letter, so the first line of the listing tells which one
    // was read.
    writeLog("muut.txt", {pickupLogLine('H', "1", "1.00")});
    writeLog("tähti.txt"_w, {pickupLogLine('M', "1", "1.00")});
    // "PUUTTUVA" is a plain name, but no log exists for it, and it falls back to the common log
    // like the names that hold path characters.
    for (const std::string code : {"../ACME", "a/b", "C:x", "a\\b", "PUUTTUVA"}) {
        SCOPED_TRACE(code);
        typeSupplier(code);
        EXPECT_EQ(run(901).front(), pickupLogLine('H', "1", "1.00"));
    }
    // An empty code reads the same log as one holding "*".
    for (const std::string code : {"", " * "}) {
        typeSupplier(code);
        EXPECT_EQ(run(901).front(), pickupLogLine('M', "1", "1.00"));
    }
}

TEST_F(PickupLogListingTest, NoLogAtAllShowsZeroTotals) {
    typeSupplier("ACME");
    const std::string sales = std::string(33, ' ') + "MYYNNIT 0 YKS 0,00 EUR";
    // A missing log is no error: the listing has no copied lines and goes straight to the closing
    // block with zeros.
    EXPECT_EQ(run(901), closing(core::padRight("OSTOT 0 YKS 0,00 EUR", 33) +
                                core::padRight("INVENTOINNIT 0 YKS 0,00 EUR", 33) +
                                sales.substr(sales.size() - 32)));
}

class SettlementReprintTest : public SpecialListingTest {
  protected:
    SettlementReprintTest() {
        t->devices.printQueues = &queues;
        queues.queues = {"Kuitti"};
        for (const auto& [key, value] :
             {std::pair{"Kirjoitin", "Kuitti"}, {"Viive", "0"}, {"Leikkuri", "027/105"}}) {
            t->registry.set("Kuitit", key, value);
        }
        t.hooks.dispatchPrintList = devices::dispatchPrintList;
        // Stands in for the composition: it records the mode it was called with, fills the list
        // the reprint takes its lines from, and reports through composes whether the user went on
        // or cancelled.
        t.hooks.composeCashSettlement = [this](core::Till& till, int16_t mode) {
            modes.push_back(mode);
            ui::ListBox& list = reportWindow(till).raplistc;
            list.clear();
            for (const std::string& line : settlement) list.addItem(line);
            return composes;
        };
        testing_support::chooseVoucher(t, voucherRow("000012", 100, 110));
    }

    testing_support::FakePrintQueues queues;
    Lines settlement = {"KASSATILITYS", "KÄTEINEN 12.50"_w};
    std::vector<int16_t> modes;
    bool composes = true;
};

TEST_F(SettlementReprintTest, TheSettlementIsShownAndPrintedWhereAPortIsSet) {
    for (const char* port : {"", "RAW"}) {
        SCOPED_TRACE(port);
        t->registry.set("Kuitit", "Portti", port);
        queues.jobs.clear();
        // Chosen anew in each round, because a finished reprint clears the choice, as the check of
        // chosenVoucherRow below shows.
        testing_support::chooseVoucher(t, voucherRow("000012", 100, 110));
        const Lines text = run(58);
        EXPECT_TRUE(t.boxes.shown().empty());
        // Three empty lines come first and the settlement is indented by 29, which makes the five
        // lines that the view counts.
        EXPECT_EQ(text, all98({"", "", "", std::string(29, ' ') + "KASSATILITYS",
                               std::string(29, ' ') + "KÄTEINEN 12.50"_w}));
        EXPECT_EQ(chosenVoucherRow(*t), "");
        // Without a port the text is still written and shown, but no print job is made.
        EXPECT_EQ(queues.jobs.size(), std::string(port).empty() ? 0u : 1u);
        if (!queues.jobs.empty()) {
            EXPECT_NE(queues.jobs[0].bytes.find("KASSATILITYS"), std::string::npos);
        }
        EXPECT_EQ(t->reports.view.lineCount, 5);
    }
    EXPECT_EQ(modes, (std::vector<int16_t>{-1, -1}));
}

TEST_F(SettlementReprintTest, ACancelledCompositionWritesAndPrintsNothing) {
    t->registry.set("Kuitit", "Portti", "RAW");
    composes = false;
    // Opened by hand instead of through run, so that a line stands in the text beforehand and the
    // check that the slot is closed sees the listing's own work.
    engine::openReportText(*t);
    engine::writeReportLine(*t, "OTSAKE");
    runSpecialListing(*t, 97);
    EXPECT_FALSE(t->files.isOpen(engine::kReportTextSlot));
    // The line written before the listing survives, and nothing of the settlement follows it.
    EXPECT_EQ(*core::readTextLines(*t, t->workFolder + "DALMO.txt"), Lines{in98("OTSAKE")});
    EXPECT_TRUE(queues.jobs.empty());
    EXPECT_TRUE(reportWindow(*t).pvkpic.visible());
}

}  // namespace
}  // namespace reports
