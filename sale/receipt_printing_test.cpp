/*
 * Checks how the buffered receipt lines become bytes in a DALMO.KP* spool file, and how that spool
 * then reaches a printer. A test fills the buffer, calls printReceiptBuffer with a document code,
 * and looks at the spool files, the companions started, the boxes shown and the clock. Two routes
 * are covered: a companion program for the port USB99, and a direct copy to the file named as the
 * port's device. The spool name, the time of the last print and spools not yet delivered carry
 * over from one print to the next, so the order of calls within a test matters.
 */
#include "devices/receipt_printing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <map>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "core/record_files.h"
#include "core/wait_window.h"
#include "devices/device_settings.h"
#include "devices/devices_state.h"
#include "platform/text.h"
#include "sale/sale_window.h"
#include "tests/support/device_till.h"
#include "tests/support/test_times.h"
#include "ui/colors.h"
#include "ui/screen.h"

namespace devices {
namespace {

using namespace platform::literals;
using testing_support::DeviceTill;
using testing_support::kSecond;
using testing_support::StartedCompanion;

// Compared with the prompt after trimRight, so this text must not end in blanks itself.
const std::string kTearOff = "Repäise edellinen kuitti irti ja paina sitten OK."_w;

// A till whose receipts go to the line-printer companion, which leaves the spool for the test to
// read; no rest time and a cutter, so nothing waits or asks unless a test says so.
struct CompanionPrinter : DeviceTill {
    // The cutter setting is a list of decimal character codes: 027/105 puts the bytes 27 (0x1B)
    // and 105 ('i') at the end of the spool. Tests that expect other bytes have to set Leikkuri
    // again after this constructor.
    CompanionPrinter() {
        set("Portti", "USB99");
        set("Viive", "0");
        set("Leikkuri", "027/105");
    }
};

// The last letter of the name depends on the port: COM gives C, RAW X, WIN Z and ING D, whatever
// was used before. LPT1 and PRINTER swap between A and B: KPA is followed by KPB, while KPB, KPC
// or no previous name leads to KPA.
TEST(ReceiptSpoolName, FollowsThePortTypeAndAlternatesForLinePrinters) {
    struct Case {
        std::string portSetting;
        std::string previous;
        std::string spool;
    };
    for (const Case& c :
         {Case{"COM1", "", "DALMO.KPC"}, Case{"com2x", "DALMO.KPC", "DALMO.KPC"},
          Case{"RAW", "DALMO.KPA", "DALMO.KPX"}, Case{"win", "", "DALMO.KPZ"},
          Case{"ING1", "", "DALMO.KPD"}, Case{"LPT1", "", "DALMO.KPA"},
          Case{"LPT1", "DALMO.KPA", "DALMO.KPB"}, Case{"LPT1", "DALMO.KPB", "DALMO.KPA"},
          Case{"PRINTER", "DALMO.KPC", "DALMO.KPA"}}) {
        EXPECT_EQ(receiptSpoolName(portField(c.portSetting), c.previous), c.spool)
            << c.portSetting << " after " << c.previous;
    }
    // The port field is upper case and exactly five characters wide: four-letter "lpt1" gains a
    // blank, and "com1:xyz" is cut after the colon.
    EXPECT_EQ(portField("lpt1"), "LPT1 ");
    EXPECT_EQ(portField("com1:xyz"), "COM1:");
}

TEST(ReceiptPrinting, BlankOrA4PortsAndEmptyBuffersPrintNothing) {
    for (const char* port : {"", "   ", "A4", "a4", "A4   "}) {
        DeviceTill d;
        d.set("Portti", port);
        d.fillBuffer({"RIVI"});
        printReceiptBuffer(*d, "");
        EXPECT_TRUE(platform::listFolder(d->programFolder, "DALMO.KP*").empty()) << port;
        EXPECT_TRUE(d.t.launcher.started.empty());
        // The refused print leaves the line in the buffer list.
        EXPECT_EQ(core::menuWindow(*d).L[5].listCount(), 1);
    }
    CompanionPrinter empty;
    empty.fillBuffer({});
    printReceiptBuffer(*empty, "");
    EXPECT_FALSE(empty.exists("DALMO.KPA"));
    // An empty buffer does not count as a print, so it cannot make the next receipt wait out the
    // rest time.
    EXPECT_EQ(empty->devices.lastPrintTime, 0);
}

// Pins the order of the bytes: start code, blank lines before, the lines with their margin, blank
// lines after, cutter code. Each text line and blank line ends in CR LF; the start and cutter
// codes have none.
TEST(ReceiptPrinting, SpoolBytes) {
    struct Case {
        std::string name;
        std::map<std::string, std::string> settings;
        std::vector<std::string> lines;
        std::string spool;
    };
    const std::string forty(40, 'X');
    // The margin follows the last line. With Sarkain 3 and a last line of 40 characters, not
    // counting its trailing blanks, every line is indented by 3 - 2 = 1, the short first line too;
    // with Sarkain 1 the result stops at 0. A code of two characters works as a start code but not
    // as a cutter. Settings that are no number, or negative, act as 0.
    const std::vector<Case> cases = {
        {"plain lines", {{"Leikkuri", ""}}, {"A", "BB"}, "A\r\nBB\r\n"},
        {"start codes",
         {{"Init", "027/065"}},
         {"A"},
         "\x1b"
         "AA\r\n\x1b"
         "i"},
        {"two-character start code",
         {{"Init", "12"}},
         {"A"},
         "\x0c"
         "A\r\n\x1b"
         "i"},
        {"two characters are no cutter", {{"Leikkuri", "12"}}, {"A"}, "A\r\n"},
        {"three characters cut", {{"Leikkuri", "012"}}, {"A"}, "A\r\n\x0c"},
        {"blank lines and margin",
         {{"Alkurivit", "2"}, {"Loppurivit", "1"}, {"Sarkain", "3"}, {"Leikkuri", ""}},
         {"A", "B"},
         "\r\n\r\n   A\r\n   B\r\n\r\n"},
        {"a 40-column last line takes the margin less two",
         {{"Sarkain", "3"}, {"Leikkuri", ""}},
         {"A", forty + "  "},
         " A\r\n " + forty + "  \r\n"},
        {"never below no margin", {{"Sarkain", "1"}, {"Leikkuri", ""}}, {forty}, forty + "\r\n"},
        {"DOS code page", {{"Merkistö"_w, "dos"}, {"Leikkuri", ""}}, {"Äö\xa0"_w}, "\x8e\x94 \r\n"},
        {"Windows code page", {{"Merkistö"_w, "WIN"}, {"Leikkuri", ""}}, {"Äö"_w}, "Äö\r\n"_w},
        {"settings without numbers",
         {{"Alkurivit", "x"}, {"Sarkain", "-4"}, {"Leikkuri", ""}},
         {"A"},
         "A\r\n"},
    };
    for (const Case& c : cases) {
        CompanionPrinter d;
        for (const auto& [key, value] : c.settings) d.set(key, value);
        // Ten seconds back is long enough that the cases without a cutter do not bring up the
        // tear-off question.
        d->devices.lastReceiptTime = d.t.clock->now() - 10 * kSecond;
        d.fillBuffer(c.lines);
        printReceiptBuffer(*d, "");
        // Handed to the companion under a name of its own.
        EXPECT_EQ(d.spool("DALMO.KPA.USB99.0000000001"), c.spool) << c.name;
        // Printing does not empty the buffer, so the same receipt can be printed again.
        EXPECT_EQ(core::menuWindow(*d).L[5].listCount(), static_cast<int>(c.lines.size()));
    }
}

// Each spool is handed over under a name of its own, numbered after those still waiting.
TEST(ReceiptPrinting, LinePrinterCompanionsGetThePortFieldAndTheSpoolInTurn) {
    CompanionPrinter d;
    d.fillBuffer({"A"});
    printReceiptBuffer(*d, "");
    // The second print moves on to KPB because the first used KPA, and its number is 2 because the
    // first spool still lies in the folder.
    printReceiptBuffer(*d, "");
    const std::string folder = d->programFolder;
    using platform::WindowStyle;
    // USB99 fills the five-character port field, so the path follows it with no blank between.
    EXPECT_EQ(d.t.launcher.started,
              (std::vector<StartedCompanion>{
                  {folder + "DAL02.EXE", "USB99" + folder + "DALMO.KPA.USB99.0000000001",
                   WindowStyle::MinimisedNoFocus},
                  {folder + "DAL02.EXE", "USB99" + folder + "DALMO.KPB.USB99.0000000002",
                   WindowStyle::MinimisedNoFocus}}));

    // Once DALPR.BAT exists in the program folder it is started in place of DAL02.EXE, and its
    // arguments have a blank between port field and path. The spool name is back at KPA, its turn
    // after KPB.
    testing_support::writeBytes(d.file("DALPR.BAT"), "");
    printReceiptBuffer(*d, "");
    EXPECT_EQ(
        d.t.launcher.started.back(),
        (StartedCompanion{folder + "DALPR.BAT", "USB99 " + folder + "DALMO.KPA.USB99.0000000003",
                          WindowStyle::MinimisedNoFocus}));
}

TEST(ReceiptPrinting, CodedDocumentsPrintOnlyWithTheirBoxTicked) {
    // The order matters: the position of a code here is the index of its box in Chk.
    const std::string codes[] = {"KT", "OT", "IT", "KL"};
    for (int box = 0; box < 4; ++box) {
        CompanionPrinter d;
        d.fillBuffer({"A"});
        auto& settings = d.t.app.form<admin::SettingsWindow>(*d.t);
        printReceiptBuffer(*d, codes[box]);
        EXPECT_FALSE(d.exists("DALMO.KPA")) << codes[box];
        EXPECT_FALSE(d.exists("DALMO.KPB")) << codes[box];
        // A spool handed to a companion no longer bears the plain name, so the untouched print
        // time is the stronger sign that nothing went out.
        EXPECT_EQ(d->devices.lastPrintTime, 0) << codes[box];

        // Another box ticked does not help; its own does.
        settings.Chk[(box + 1) % 4].setValue(ui::kChecked);
        printReceiptBuffer(*d, codes[box]);
        EXPECT_EQ(d->devices.lastPrintTime, 0) << codes[box];
        settings.Chk[box].setValue(ui::kChecked);
        printReceiptBuffer(*d, codes[box]);
        EXPECT_EQ(d->devices.lastPrintTime, d.t.clock->now()) << codes[box];
    }
    // Uncoded documents always print, also in a till whose settings window is not loaded.
    for (const char* code : {"", "XX", "kt"}) {
        // "kt" prints without a box because codes are compared with their case; only the
        // upper-case KT is tied to one.
        CompanionPrinter d;
        d.fillBuffer({"A"});
        printReceiptBuffer(*d, code);
        EXPECT_EQ(d->devices.lastPrintTime, d.t.clock->now()) << code;
    }
}

TEST(ReceiptPrinting, RestTimeCountsTheSecondsFieldSinceTheLastPrint) {
    struct Case {
        std::string restTime;
        double secondsSinceLast;
        int64_t waitMs;
    };
    // The wait is the rest time less the seconds part of the time elapsed. After 61 seconds that
    // part is 1, so a rest time of 2 still waits 2 - 1 = 1 second, although a whole minute has
    // passed; after 3 seconds nothing is left to wait.
    for (const Case& c : {Case{"0", 0, 0}, Case{"2", 61, 1000}, Case{"2", 3, 0},
                          Case{"2", 0.5, 1500}, Case{"-5", 0, 0}, Case{"x", 0, 0},
                          // A rest time past the seconds field ends at 59 seconds.
                          Case{"75", 0, 59000}}) {
        CompanionPrinter d;
        d.set("Viive", c.restTime);
        d.fillBuffer({"A"});
        d->devices.lastPrintTime = d.t.clock->now() - c.secondsSinceLast * kSecond;
        const int64_t before = d.t.clock->tickMs();
        printReceiptBuffer(*d, "");
        EXPECT_EQ(d.t.clock->tickMs() - before, c.waitMs)
            << c.restTime << " " << c.secondsSinceLast;
        // Both times are taken after the wait, not when the print was asked for.
        EXPECT_EQ(d->devices.lastPrintTime, d.t.clock->now());
        EXPECT_EQ(d->devices.lastReceiptTime, d.t.clock->now());
    }
}

TEST(ReceiptPrinting, WithoutACutterASecondReceiptSoonAsksForTheFirstToBeTornOff) {
    CompanionPrinter d;
    d.set("Leikkuri", "");
    d.fillBuffer({"A"});
    auto& sale = d.t.app.form<sale::SaleWindow>(*d.t);
    // Black beforehand, so that the white expected below can only come from the print.
    sale.Annettu[0].setBackColor(ui::kBlack);
    core::WaitWindow& wait = core::waitWindow(*d);
    bool pictureShown = true;
    // Looks at the picture while the box is open: it has to be hidden then and visible again
    // afterwards. Starting from true makes the check fail if no box opens.
    d.t.boxes.onShow = [&](const ui::ShownBox&) { pictureShown = wait.Image1.visible(); };

    // Five seconds since the last receipt is just enough to print without asking.
    d->devices.lastReceiptTime = d.t.clock->now() - 5 * kSecond;
    printReceiptBuffer(*d, "");
    EXPECT_TRUE(d.t.boxes.shown().empty());

    // The print above set the receipt time to now, so this one comes four seconds later and asks.
    d.t.clock->advanceMs(4000);
    printReceiptBuffer(*d, "");
    ASSERT_EQ(d.t.boxes.shown().size(), 1u);
    EXPECT_EQ(platform::trimRight(d.t.boxes.shown()[0].prompt), kTearOff);
    EXPECT_FALSE(pictureShown);
    EXPECT_TRUE(wait.Image1.visible());
    EXPECT_EQ(sale.Annettu[0].backColor(), ui::kWhite);
    EXPECT_EQ(d.t.app.screen().mousePointer(), ui::kPointerDefault);

    // With a cutter the receipts come off by themselves.
    d.set("Leikkuri", "027/105");
    // No time has passed since the last receipt, yet the count of boxes stays at one.
    printReceiptBuffer(*d, "");
    EXPECT_EQ(d.t.boxes.shown().size(), 1u);
}

TEST(ReceiptPrinting, ASpoolLeftByAFailedCopyGoesOutAheadOfTheNextTextOfItsName) {
    DeviceTill d;
    d.set("Portti", "LPT1");
    d.set("Viive", "0");
    d.set("Leikkuri", "012");
    // The folder "missing" does not exist, so opening the device's file fails.
    d.device("LPT1", d.file("missing/lp0"));
    d.t.boxes.queueAnswer(ui::kAnswerYes);
    d.fillBuffer({"EKA"});
    printReceiptBuffer(*d, "");
    ASSERT_EQ(d.t.boxes.shown().size(), 1u);
    const ui::ShownBox& question = d.t.boxes.shown()[0];
    EXPECT_EQ(question.prompt,
              " Tarkista miksi LPT1 : -portti ei ole nyt käytettävissä. \r\n\r\n"
              " Tiedostoa "_w +
                  d.file("missing/lp0") +
                  " ei voi avata: tiedostoa tai kansiota ei ole.\r\n\r\n"
                  " Onko vika korjattu?");
    EXPECT_EQ(question.title, " Tulostusvirhe ");
    EXPECT_EQ(question.style, ui::kYesNo + ui::kIconStop);
    // Yes does not send it again: the text waits in its spool.
    EXPECT_EQ(d.spool("DALMO.KPA"), "EKA\r\n\x0c");

    // The failed print still used up the name KPA, so this text goes to KPB and fails in its turn.
    d.fillBuffer({"TOKA"});
    printReceiptBuffer(*d, "");
    EXPECT_EQ(d.spool("DALMO.KPB"), "TOKA\r\n\x0c");

    const std::string printer = d.file("lp0");
    testing_support::writeBytes(printer, "");
    d.device("LPT1", printer);
    // The turn is back at KPA, where EKA still waits. The new text is added behind it and both go
    // out in one copy, after which the spool is removed. TOKA stays in KPB until that name comes
    // round again.
    d.fillBuffer({"KOLMAS"});
    printReceiptBuffer(*d, "");
    EXPECT_EQ(testing_support::readBytes(printer),
              "EKA\r\n\x0c"
              "KOLMAS\r\n\x0c");
    EXPECT_FALSE(d.exists("DALMO.KPA"));
    EXPECT_TRUE(d.exists("DALMO.KPB"));
    EXPECT_EQ(d.t.boxes.shown().size(), 2u);
}

// The question after a failed copy names the device's file and what befell it, so that a port
// with no device named, a printer unplugged and a folder at the device's name are told apart.
TEST(ReceiptPrinting, AFailedCopyNamesTheDeviceAndItsCause) {
    struct Case {
        const char* port;
        const char* device;  // under the test's folder; empty: no device named
        const char* folder;  // made at the device's name
        std::string cause;
    };
    // One case for each cause: no device named for the port, a path whose folder is absent, and a
    // folder where the file should be. The last is matched only up to "ei voi avata", so the
    // wording after it is left open.
    const Case cases[] = {
        {"XYZ1", "", "",
         " Portille XYZ1 ei ole laitetta. Laitteen voi nimetä asetustiedoston "
         "osaan [Laitteet], esimerkiksi XYZ1=/dev/usb/lp0."_w},
        {"LPT2", "missing/lp1", "", " ei voi avata: tiedostoa tai kansiota ei ole."_w},
        {"LPT2", "lp1", "lp1", " ei voi avata"_w},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.port) + " " + c.device);
        DeviceTill d;
        d.set("Portti", c.port);
        d.set("Viive", "0");
        d.set("Leikkuri", "012");
        if (*c.device != 0) d.device(c.port, d.file(c.device));
        if (*c.folder != 0) std::filesystem::create_directories(d.file(c.folder));
        d.t.boxes.queueAnswer(ui::kAnswerNo);
        d.fillBuffer({"EKA"});
        printReceiptBuffer(*d, "");
        ASSERT_EQ(d.t.boxes.shown().size(), 1u);
        const std::string& told = d.t.boxes.shown()[0].prompt;
        EXPECT_NE(told.find(c.cause), std::string::npos) << told;
        if (*c.device != 0) {
            EXPECT_NE(told.find(d.file(c.device)), std::string::npos) << told;
        }
        EXPECT_TRUE(told.ends_with("\r\n\r\n Onko vika korjattu?")) << told;
        // Answering No keeps the spool as well.
        EXPECT_EQ(d.spool("DALMO.KPA"), "EKA\r\n\x0c");
    }
}

TEST(ReceiptPrinting, LetsGoOfTheDataFilesAndGivesABracketItsWriteSetBack) {
    CompanionPrinter d;
    d.fillBuffer({"A"});
    core::manageDataFiles(*d, 0);
    core::enterWriteMode(*d);
    printReceiptBuffer(*d, "");
    // The document is the bracket's: handed over with its commit.
    EXPECT_TRUE(d.exists("DALMO.KPA"));
    EXPECT_FALSE(d.exists("DALMO.KPA.USB99.0000000001"));
    EXPECT_TRUE(d.t.launcher.started.empty());
    // The item file is open for writing again after the print, so the bracket can go on saving.
    EXPECT_EQ(d->files.at(core::kItemSlot).access(), platform::Access::ReadWrite);
    // The writer lock is not taken again: the bracket goes on without it until it is left.
    EXPECT_FALSE(d->files.isOpen(core::kWriterLockSlot));
    EXPECT_EQ(d->writeModeDepth, 1);
    // Leaving the bracket gives the spool its own name and starts the companion, once.
    core::leaveWriteMode(*d);
    EXPECT_TRUE(d.exists("DALMO.KPA.USB99.0000000001"));
    EXPECT_FALSE(d.exists("DALMO.KPA"));
    EXPECT_EQ(d.t.launcher.started.size(), 1u);

    // Outside a bracket the item file comes back for reading only, and the print is handed over at
    // once.
    printReceiptBuffer(*d, "");
    EXPECT_EQ(d->files.at(core::kItemSlot).access(), platform::Access::Read);
}

}  // namespace
}  // namespace devices
