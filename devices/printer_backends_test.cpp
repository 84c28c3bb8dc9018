#include "devices/printer_backends.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devices/customer_display.h"
#include "devices/device_settings.h"
#include "devices/devices_state.h"
#include "devices/receipt_printing.h"
#include "devices/spool_file.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/device_till.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/test_times.h"

namespace devices {
namespace {

using namespace platform::literals;
using testing_support::DeviceTill;
using testing_support::kSecond;
using testing_support::PrintedDocument;
using testing_support::PseudoTerminal;
using testing_support::RawJob;

// A till whose receipt printer sits on a serial port, a pseudo-terminal, with no rest time and
// receipts cut by the printer.
struct SerialPrinter : DeviceTill {
    // The cutter setting lists character codes in decimal: 027/105 is ESC and "i", which is why
    // the receipts expected below end in "\x1bi".
    explicit SerialPrinter(const std::string& port = "COM1") {
        set("Portti", port);
        set("Viive", "0");
        set("Leikkuri", "027/105");
        // The mapping is always for COM1, also when the port field is "com1" or "COM1X", because
        // the back-end goes by the port digit.
        device("COM1", printer.devicePath());
    }
    // Takes the whole receipt path, so the spool also gets the cut code; spoolAs writes the given
    // bytes and nothing more.
    void print(const std::vector<std::string>& lines) {
        fillBuffer(lines);
        printReceiptBuffer(*t, "");
    }
    PseudoTerminal printer;
};

// Puts a spool file in place as the receipt printing would.
void spoolAs(DeviceTill& d, const std::string& name, const std::string& bytes) {
    // The back-ends find their file through currentSpoolFile, so the name and the file have to be
    // set together.
    d->devices.currentSpoolFile = name;
    testing_support::writeBytes(d.file(name), bytes);
}

TEST(SerialPrinter, SendsTheReceiptAndDeletesTheSpool) {
    // "com1" shows that case does not matter. "COM1X" has five characters and so takes the
    // byte-by-byte send, which must deliver the same bytes as the single piece.
    for (const std::string port : {"COM1", "com1", "COM1X"}) {
        SerialPrinter d(port);
        d.print({"KUITTI", "RIVI"});
        EXPECT_EQ(d.printer.received(), "KUITTI\r\nRIVI\r\n\x1bi") << port;
        EXPECT_FALSE(d.exists("DALMO.KPC"));
        EXPECT_EQ(d.printer.speed(), B9600);
        // The customer display shares this serial control, so the port must not stay open after
        // the send.
        EXPECT_FALSE(d->devices.serialControl.port.isOpen());
    }
}

TEST(SerialPrinter, ReceiptsAtBauditAndLabelsAlwaysAt9600) {
    SerialPrinter d;
    d.set("Baudit", "19200,n,8,1");
    d.print({"A"});
    EXPECT_EQ(d.printer.received(), "A\r\n\x1bi");
    EXPECT_EQ(d.printer.speed(), B19200);

    // "Baudit" still says 19200 here; the spool name argox.txt alone brings the line back to 9600.
    spoolAs(d, "argox.txt", "LABEL");
    printSpoolSerial(*d, portField("COM1"));
    // received() hands over only what came since the last call, so the receipt read above is not
    // in it.
    EXPECT_EQ(d.printer.received(), "LABEL");
    EXPECT_EQ(d.printer.speed(), B9600);
}

// With a burst of 100 the pause falls before bytes 100, 200 and so on: 99 bytes pass without one,
// 100 take one, and 250 take two, at 1000 ms each.
TEST(SerialPrinter, PausesBeforeEveryBurstOfPuskuriKokoBytes) {
    struct Case {
        std::size_t bytes;
        int64_t pausedMs;
    };
    for (const Case& c :
         {Case{99, 0}, Case{100, 1000}, Case{199, 1000}, Case{200, 2000}, Case{250, 2000}}) {
        SerialPrinter d;
        d.set("PuskuriKoko", "100");
        d.set("PuskuriAika", "1");
        const std::string bytes(c.bytes, 'x');
        spoolAs(d, "DALMO.KPC", bytes);
        // The pauses are measured on the test till's own clock, so they can be compared exactly.
        const int64_t before = d.t.clock->tickMs();
        printSpoolSerial(*d, portField("COM1"));
        EXPECT_EQ(d.t.clock->tickMs() - before, c.pausedMs) << c.bytes;
        EXPECT_EQ(d.printer.received(), bytes);
    }
}

TEST(SerialPrinter, APortThatCannotOpenKeepsTheSpoolForTheNextPrint) {
    SerialPrinter d;
    // Points the port at a path that does not exist, which makes the open fail.
    d.device("COM1", d.file("no-such-tty"));
    d.print({"EKA"});
    // The cut code is kept with the text, so when the next print sends both receipts the paper is
    // still cut between them.
    EXPECT_EQ(d.spool("DALMO.KPC"), "EKA\r\n\x1bi");
    // The receipt that stays is told once, naming the printer.
    ASSERT_EQ(d.t.boxes.shown().size(), 1u);
    EXPECT_NE(d.t.boxes.shown()[0].prompt.find("COM1"), std::string::npos);

    d.device("COM1", d.printer.devicePath());
    d.print({"TOKA"});
    // The second receipt was appended to the waiting spool, and one send took both in their order.
    EXPECT_EQ(d.printer.received(), "EKA\r\n\x1biTOKA\r\n\x1bi");
    EXPECT_FALSE(d.exists("DALMO.KPC"));
}

TEST(SerialPrinter, PrinttiBatTakesThePlaceOfTheSendAndKeepsTheSpool) {
    SerialPrinter d;
    testing_support::writeBytes(d.file("printti.bat"), "");
    d.print({"A"});
    // The launcher only records the start: the full path in the program folder, without arguments,
    // in a minimised window that leaves the focus with the till.
    EXPECT_EQ(d.t.launcher.started,
              (std::vector<testing_support::StartedCompanion>{
                  {d.file("printti.bat"), "", platform::WindowStyle::MinimisedNoFocus}}));
    EXPECT_EQ(d.printer.received(), "");
    EXPECT_TRUE(d.exists("DALMO.KPC"));
}

// "Kuitti" is part of both "Kuittitulostin" and "Kuitti2"; the first in the list is taken.
TEST(RawPrinter, FindsTheQueueOfKirjoitinOnceForTheRun) {
    DeviceTill d;
    d.queues.queues = {"Laser", "Kuittitulostin", "Kuitti2"};
    d.queues.defaultName = "Laser";
    d.set("Kirjoitin", "Kuitti");
    spoolAs(d, "DALMO.KPX", "\x1b@ABC");
    printSpoolRaw(*d);
    EXPECT_EQ(d.queues.jobs, (std::vector<RawJob>{{"Kuittitulostin", "\x1b@ABC", "NoxWin"}}));
    EXPECT_FALSE(d.exists("DALMO.KPX"));
    EXPECT_EQ(d->devices.currentPrinter, "Kuittitulostin");

    // "Laser" exists and would match, yet the job still goes to the queue found before: a changed
    // "Kirjoitin" has no effect once a match is remembered.
    d.set("Kirjoitin", "Laser");
    spoolAs(d, "DALMO.KPX", "X");
    printSpoolRaw(*d);
    EXPECT_EQ(d.queues.jobs.back().queue, "Kuittitulostin");
}

TEST(RawPrinter, WithoutAMatchPrintsOnTheCurrentPrinterAndSearchesAgain) {
    DeviceTill d;
    d.queues.queues = {"Laser", "Tarrat"};
    // No current printer has been chosen, so the print system's default stands in for it.
    d.queues.defaultName = "Tarrat";
    d.set("Kirjoitin", "Kuitti");
    spoolAs(d, "DALMO.KPX", "A");
    printSpoolRaw(*d);
    EXPECT_EQ(d.queues.jobs, (std::vector<RawJob>{{"Tarrat", "A", "NoxWin"}}));

    // The fallback to "Tarrat" was not remembered as a match, so a queue that appears later is
    // found at the next print.
    d.queues.queues.push_back("Kuitti");
    spoolAs(d, "DALMO.KPX", "B");
    printSpoolRaw(*d);
    EXPECT_EQ(d.queues.jobs.back(), (RawJob{"Kuitti", "B", "NoxWin"}));

    // An empty text matches the first queue.
    DeviceTill empty;
    empty.queues.queues = {"Laser", "Tarrat"};
    empty.set("Kirjoitin", "");
    spoolAs(empty, "DALMO.KPX", "C");
    printSpoolRaw(*empty);
    EXPECT_EQ(empty.queues.jobs, (std::vector<RawJob>{{"Laser", "C", "NoxWin"}}));
}

// Three ways to fail: no queues at all, a queue that does not match with no default to fall back
// on, and a matching queue that refuses the job.
TEST(RawPrinter, KeepsTheSpoolUnlessTheWholeJobWasTaken) {
    DeviceTill none;
    spoolAs(none, "DALMO.KPX", "A");
    printSpoolRaw(*none);
    EXPECT_TRUE(none.exists("DALMO.KPX"));

    DeviceTill noDefault;
    noDefault.queues.queues = {"Laser"};
    noDefault.set("Kirjoitin", "Kuitti");
    spoolAs(noDefault, "DALMO.KPX", "A");
    printSpoolRaw(*noDefault);
    // "Laser" is installed but gets nothing: the raw back-end does not fall back to the first
    // queue as the driver back-end does.
    EXPECT_TRUE(noDefault.queues.jobs.empty());
    EXPECT_TRUE(noDefault.exists("DALMO.KPX"));

    DeviceTill refused;
    refused.queues.queues = {"Kuitti"};
    refused.queues.takesJobs = false;
    spoolAs(refused, "DALMO.KPX", "A");
    printSpoolRaw(*refused);
    EXPECT_EQ(refused.spool("DALMO.KPX"), "A");
}

TEST(DriverPrinter, PrintsTheSpoolLinesInTheSettingsFont) {
    DeviceTill d;
    d.queues.queues = {"Laser", "Kuitti"};
    d.set("Kirjoitin", "Tarra");
    d.set("Fonttinimi", "Arial");
    d.set("Fonttikoko", "12.5");
    // Case does not matter: "true" gives bold, while "Ei" further down gives plain type.
    d.set("Bold", "true");
    spoolAs(d, "DALMO.KPZ", "EKA\r\nTOKA\r\n");
    printSpoolWindows(*d);
    // No queue matched: the first one prints.
    EXPECT_EQ(d.pages.documents,
              (std::vector<PrintedDocument>{{"Laser", {"Arial", 12.5, true}, {"EKA", "TOKA"}}}));
    EXPECT_FALSE(d.exists("DALMO.KPZ"));

    // The earlier fallback to "Laser" was not remembered either, so the new text is searched and
    // finds "Kuitti".
    d.set("Kirjoitin", "Kuit");
    d.set("Bold", "Ei");
    spoolAs(d, "DALMO.KPZ", "A\r\n");
    d.pages.works = false;
    printSpoolWindows(*d);
    EXPECT_TRUE(d.exists("DALMO.KPZ"));
    // The spool is not written again: the second call prints the same file that the failed one
    // left.
    d.pages.works = true;
    printSpoolWindows(*d);
    EXPECT_EQ(d.pages.documents.back(), (PrintedDocument{"Kuitti", {"Arial", 12.5, false}, {"A"}}));
}

// Every way the desktop's printing fails a driver receipt keeps it in DALMO.KPZ and tells the
// cashier once for each receipt, naming the printer and the file; the next receipt, once the
// printer works, prints what waited ahead of itself, in the same sale.
TEST(DriverPrinter, EveryFailureKeepsTheReceiptAndTellsAndTheNextOnePrintsItOnce) {
    // A way to break the till, the step that undoes it, and a piece of the notice the cashier must
    // then see. Some faults share their wording.
    struct Fault {
        const char* name;
        std::function<void(DeviceTill&)> fail;
        std::function<void(DeviceTill&)> mend;
        const char* cause;
    };
    const std::vector<Fault> faults = {
        {"no printer installed", [](DeviceTill& d) { d.queues.queues.clear(); },
         [](DeviceTill& d) { d.queues.queues = {"Kuitti"}; }, "ei ole"},
        {"print system silent", [](DeviceTill& d) { d.queues.answers = false; },
         [](DeviceTill& d) { d.queues.answers = true; }, "ei vastannut ajoissa"},
        {"printing fails", [](DeviceTill& d) { d.pages.works = false; },
         [](DeviceTill& d) { d.pages.works = true; }, "ei ole"},
        {"printing answers too late", [](DeviceTill& d) { d.pages.silent = true; },
         [](DeviceTill& d) { d.pages.silent = false; }, "ei vastannut ajoissa"},
        {"queue turns jobs away", [](DeviceTill& d) { d.queues.takesJobs = false; },
         [](DeviceTill& d) { d.queues.takesJobs = true; }, "ei ottanut tulostetta vastaan"},
    };
    for (const Fault& fault : faults) {
        DeviceTill d;
        d.set("Portti", "WIN");
        d.set("Kirjoitin", "Kuitti");
        d.set("Viive", "0");
        d.queues.queues = {"Kuitti"};
        // Applied after the queue list is set, because the first fault empties that list.
        fault.fail(d);
        for (const char* line : {"EKA", "TOKA"}) {
            d->devices.lastReceiptTime = d.t.clock->now() - 10 * kSecond;  // torn off long ago
            d.fillBuffer({line});
            printReceiptBuffer(*d, "");
        }
        // The second receipt was appended behind the first, so both wait in one file in the order
        // of sale.
        EXPECT_EQ(d.spool("DALMO.KPZ"), "EKA\r\nTOKA\r\n") << fault.name;
        EXPECT_TRUE(d.pages.documents.empty()) << fault.name;
        // One box for each of the two receipts, although the fault is the same.
        ASSERT_EQ(d.t.boxes.shown().size(), 2u) << fault.name;
        for (const auto& box : d.t.boxes.shown()) {
            EXPECT_NE(box.prompt.find("Kuitti"), std::string::npos) << fault.name;
            EXPECT_NE(box.prompt.find(fault.cause), std::string::npos) << fault.name;
            EXPECT_NE(box.prompt.find("DALMO.KPZ"), std::string::npos) << fault.name;
        }

        fault.mend(d);
        // Clears the earlier notices, so that the last check sees only what the working printer's
        // receipt brings.
        d.t.boxes.clear();
        d->devices.lastReceiptTime = d.t.clock->now() - 10 * kSecond;
        d.fillBuffer({"KOLMAS"});
        printReceiptBuffer(*d, "");
        // What waited and the new receipt come out as one document, so nothing is printed twice.
        ASSERT_EQ(d.pages.documents.size(), 1u) << fault.name;
        EXPECT_EQ(d.pages.documents[0].lines, (std::vector<std::string>{"EKA", "TOKA", "KOLMAS"}))
            << fault.name;
        EXPECT_FALSE(d.exists("DALMO.KPZ")) << fault.name;
        EXPECT_TRUE(d.t.boxes.shown().empty()) << fault.name;
    }
}

// Without a current printer the sheet goes to the print system's default queue, by its name.
TEST(SheetPrinter, PrintsTheBufferShiftedRightAndEmptiesItEvenOnFailure) {
    DeviceTill d;
    d.queues.defaultName = "Arkki";
    d.fillBuffer({"RIVI", ""});
    printBufferOnA4(*d);
    const std::string shift(30, ' ');
    EXPECT_EQ(d.pages.documents,
              (std::vector<PrintedDocument>{
                  {"Arkki", {"Courier New", 10, false}, {shift + "RIVI", shift}}}));
    EXPECT_FALSE(d.exists("DALMO.KPS"));
    EXPECT_EQ(core::menuWindow(*d).L[5].listCount(), 0);

    // The buffer has to be emptied on failure too, or these lines would come out again with the
    // next sheet.
    d.pages.works = false;
    d.fillBuffer({"RIVI"});
    printBufferOnA4(*d);
    EXPECT_EQ(core::menuWindow(*d).L[5].listCount(), 0);
}

// A sheet that no printer takes, or that has no printer at all, is kept as text in the work folder
// as the sheet would have come out, its margin too, and named in one notice; the buffer is
// emptied as before.
TEST(SheetPrinter, ASheetThatCannotBePrintedIsKeptAsTextAndNamedOnce) {
    const std::vector<std::string> sheet = {"TILITYS", "  Käteinen     12,50"_w};
    // A till that prints the same sheet serves as the reference: the text kept below must carry
    // the same 30-blank margin as these lines.
    DeviceTill printing;
    printing.queues.defaultName = "Arkki";
    printing.fillBuffer(sheet);
    printBufferOnA4(*printing);
    ASSERT_EQ(printing.pages.documents.size(), 1u);
    const std::string margin(30, ' ');
    ASSERT_EQ(printing.pages.documents[0].lines,
              (std::vector<std::string>{margin + sheet[0], margin + sheet[1]}));
    for (const bool printerMissing : {false, true}) {
        DeviceTill d;
        d.queues.defaultName = "Arkki";
        // Both rounds have a page printer that fails; this one takes it away altogether, and the
        // outcome must be the same.
        if (printerMissing) d->devices.pagePrinter = nullptr;
        d.pages.works = false;
        d.fillBuffer(sheet);
        printBufferOnA4(*d);
        // Found by pattern, because the rest of the name differs from sheet to sheet.
        const auto kept = platform::listFolder(d->workFolder, "TULOSTE-*.TXT");
        ASSERT_EQ(kept.size(), 1u) << printerMissing;
        const std::string path = d->workFolder + kept[0];
        // The printed lines in UTF-8 with line feeds, as the desktop's editor reads them, and the
        // box says what to do with it.
        EXPECT_EQ(testing_support::readBytes(path),
                  margin + "TILITYS\n" + margin + "  K\xC3\xA4teinen     12,50\n");
        ASSERT_EQ(d.t.boxes.shown().size(), 1u);
        EXPECT_EQ(d.t.boxes.shown()[0].title, " HUOMAUTUS");
        EXPECT_NE(d.t.boxes.shown()[0].prompt.find(path), std::string::npos);
        EXPECT_NE(d.t.boxes.shown()[0].prompt.find(
                      "Avaa tiedosto tekstieditorilla ja tulosta se työpöydältä, kun tulostin "
                      "toimii."_w),
                  std::string::npos);
        EXPECT_EQ(core::menuWindow(*d).L[5].listCount(), 0);

        // A second one in the same second gets a name of its own.
        d.fillBuffer({"TOINEN"});
        printBufferOnA4(*d);
        EXPECT_EQ(platform::listFolder(d->workFolder, "TULOSTE-*.TXT").size(), 2u);
        // An empty buffer leaves nothing to keep and says nothing.
        printBufferOnA4(*d);
        // Two boxes for the two kept sheets; the third call added none.
        EXPECT_EQ(d.t.boxes.shown().size(), 2u);
    }
}

TEST(IngPrinter, OpensSetsTheModePrintsAndCloses) {
    DeviceTill d;
    // The maker writes into this list and the till holds only a pointer to the maker, so both must
    // outlive the print call.
    std::vector<std::string> calls;
    testing_support::RecordingIngPrinterMaker maker(calls);
    d->devices.ingPrinterMaker = &maker;
    spoolAs(d, "DALMO.KPD", "KUITTI\r\n");
    printSpoolIng(*d, portField("ING2"));
    // The digit of "ING2" becomes port 2. The mode command has to come before the text it applies
    // to, and the spool goes over in one piece with its line ends.
    EXPECT_EQ(calls, (std::vector<std::string>{"openPort:2",
                                               "printerCommand:SET PRINT FONT 42 COLUMN MODE",
                                               "printText:KUITTI\r\n", "close"}));
    EXPECT_FALSE(d.exists("DALMO.KPD"));
}

// Without a printer object of its own the machine prints the ING receipt through the desktop's
// printing in the 42-column mode's font; with no desktop printing either, the receipt waits in its
// spool and the cashier is told once.
TEST(IngPrinter, WithoutItsObjectPrintsThroughTheDesktopOrKeepsTheSpoolAndTells) {
    DeviceTill desktop;
    // Set directly, so the desktop's printing has a target without any search of the queues.
    desktop->devices.currentPrinter = "Kuitti";
    spoolAs(desktop, "DALMO.KPD", "KUITTI\r\nRIVI\r\n");
    printSpoolIng(*desktop, portField("ING1"));
    EXPECT_EQ(
        desktop.pages.documents,
        (std::vector<PrintedDocument>{{"Kuitti", {"Courier New", 10, false}, {"KUITTI", "RIVI"}}}));
    EXPECT_FALSE(desktop.exists("DALMO.KPD"));
    EXPECT_TRUE(desktop.t.boxes.shown().empty());

    DeviceTill none;
    // This till has no ING maker either, so both ways to paper are gone.
    none->devices.pagePrinter = nullptr;
    for (const char* text : {"A", "B"}) {
        spoolAs(none, "DALMO.KPD", text);
        printSpoolIng(*none, portField("ING1"));
        // spoolAs replaces the file, so the second round expects "B" and not "AB".
        EXPECT_EQ(none.spool("DALMO.KPD"), text);
    }
    // Two failures but one box: unlike the driver printer, which tells of each receipt, this
    // notice is not repeated.
    ASSERT_EQ(none.t.boxes.shown().size(), 1u);
    EXPECT_NE(none.t.boxes.shown()[0].prompt.find("ING1"), std::string::npos);
}

// An object that fails while printing cannot say how much reached the paper: the cashier decides
// whether the receipt prints again.
TEST(IngPrinter, AnObjectThatFailsMidPrintLetsTheCashierDecideOnAReprint) {
    for (const int answer : {ui::kAnswerYes, ui::kAnswerNo}) {
        DeviceTill failing;
        std::vector<std::string> calls;
        // The false makes the recorded object fail its printing.
        testing_support::RecordingIngPrinterMaker maker(calls, false);
        failing->devices.ingPrinterMaker = &maker;
        spoolAs(failing, "DALMO.KPD", "A");
        // The answer has to be queued first, because the question comes up inside the print call.
        failing.t.boxes.queueAnswer(answer);
        printSpoolIng(*failing, portField("ING1"));
        // The port is closed after a failure as well, so the next receipt can open it.
        EXPECT_EQ(calls.back(), "close");
        ASSERT_EQ(failing.t.boxes.shown().size(), 1u);
        EXPECT_EQ(failing.t.boxes.shown()[0].style, ui::kYesNo + ui::kIconQuestion);
        // Yes keeps the spool, so the receipt prints again with a later print; No deletes it, as
        // the paper already has enough.
        EXPECT_EQ(failing.exists("DALMO.KPD"), answer == ui::kAnswerYes);
    }
}

}  // namespace
}  // namespace devices
