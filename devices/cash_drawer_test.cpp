#include "devices/cash_drawer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "devices/devices_state.h"
#include "devices/receipt_printing.h"
#include "platform/text.h"
#include "tests/support/device_till.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/file_calls.h"
#include "tests/support/handover_record_file.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/test_times.h"
#include "ui/message_box.h"

namespace devices {
namespace {

using namespace platform::literals;
using testing_support::DeviceTill;
using testing_support::kSecond;
using testing_support::StartedCompanion;

const std::string kKick{"\x1bp\x00\x19\xfa", 5};

// A drawer kicked through the receipt printer with no rest times, the last print long ago.
struct Drawer : DeviceTill {
    explicit Drawer(const std::string& port) {
        set("Portti", port);
        set("Laatikko", "027/112/000/025/250");
        set("Viive", "0");
        t->devices.lastPrintTime = t->devices.lastReceiptTime = t.clock->now() - 10 * kSecond;
    }
};

// The drawer asked for while the disk under the spools fails for good from its `call`-th write,
// flush, rename or delete on; false when the ask made fewer calls.
bool kickWithDiskFailingFrom(Drawer& d, int call, int error) {
    const std::string folder = std::filesystem::canonical(d->programFolder).string() + "/";
    const testing_support::FailingDiskFrom disk(call, error, folder);
    openCashDrawer(*d);
    return disk.reached();
}

TEST(CashDrawer, NoDrawerDoesNothingAndNeverWaits) {
    Drawer d("LPT1");
    d.set("Laatikko", "");
    d.set("Viive", "2");
    d->devices.lastPrintTime = d.t.clock->now();
    openCashDrawer(*d);
    EXPECT_EQ(d.t.clock->tickMs(), 0);
    EXPECT_TRUE(platform::listFolder(d->programFolder, "DALMO.KP*").empty());
    EXPECT_TRUE(d.t.boxes.shown().empty());
}

TEST(CashDrawer, Model6200StartsItsKickProgramWhateverThePort) {
    Drawer d("");
    d.set("Laatikko", "6200");
    openCashDrawer(*d);
    EXPECT_EQ(d.t.launcher.started,
              (std::vector<StartedCompanion>{
                  {d.file("PT6200CashDrawerKick.exe"), "", platform::WindowStyle::NormalFocus}}));
}

TEST(CashDrawer, ABlankPortOrAPrinterDriverNeverOpensIt) {
    for (const char* port : {"", "WIN", "win1"}) {
        Drawer d(port);
        openCashDrawer(*d);
        EXPECT_TRUE(platform::listFolder(d->programFolder, "DALMO.KP*").empty()) << port;
        EXPECT_TRUE(d.t.launcher.started.empty());
    }
}

TEST(CashDrawer, KickCodesGoOutExactlyByThePortsRoute) {
    Drawer parallel("LPT1");
    const std::string printer = parallel.file("lp0");
    testing_support::writeBytes(printer, "");
    parallel.device("LPT1", printer);
    openCashDrawer(*parallel);
    EXPECT_EQ(testing_support::readBytes(printer), kKick);
    EXPECT_FALSE(parallel.exists("DALMO.KPD"));

    Drawer serial("COM1");
    testing_support::PseudoTerminal tty;
    serial.device("COM1", tty.devicePath());
    openCashDrawer(*serial);
    EXPECT_EQ(tty.received(), kKick);
    EXPECT_FALSE(serial.exists("DALMO.KPC"));

    Drawer raw("RAW");
    raw.queues.queues = {"Kuitti"};
    openCashDrawer(*raw);
    EXPECT_EQ(raw.queues.jobs, (std::vector<testing_support::RawJob>{{"Kuitti", kKick, "NoxWin"}}));

    // Any other port type goes in DALMO.KPD to the line-printer companion.
    Drawer other("USB99");
    openCashDrawer(*other);
    EXPECT_EQ(other.spool("DALMO.KPD.USB99.0000000001"), kKick);
    ASSERT_EQ(other.t.launcher.started.size(), 1u);
    EXPECT_EQ(other.t.launcher.started[0].argument,
              "USB99" + other.file("DALMO.KPD.USB99.0000000001"));
}

// An ING till prints its receipts from DALMO.KPD: its kick goes by the port's route from a spool
// of its own, so that neither a kick that went nor one that failed ever shows in a receipt's text.
TEST(CashDrawer, AnIngTillsKickNeverGoesIntoAReceipt) {
    for (const bool deviceThere : {true, false}) {
        Drawer d("ING1");
        const std::string printer = d.file("ing1");
        if (deviceThere) testing_support::writeBytes(printer, "");
        d.device("ING1", printer);
        d->devices.currentPrinter = "Kuitti";
        openCashDrawer(*d);
        EXPECT_EQ(testing_support::readBytes(printer), deviceThere ? kKick : "") << deviceThere;
        d.t.boxes.clear();
        d.fillBuffer({"KUITTI"});
        printReceiptBuffer(*d, "");
        ASSERT_EQ(d.pages.documents.size(), 1u) << deviceThere;
        EXPECT_EQ(d.pages.documents[0].lines, (std::vector<std::string>{"KUITTI"})) << deviceThere;
        EXPECT_FALSE(d.exists("DALMO.KPD")) << deviceThere;
        EXPECT_TRUE(d.t.boxes.shown().empty()) << deviceThere;
        EXPECT_EQ(d.exists("DALMO.KPL"), !deviceThere) << deviceThere;
    }
}

TEST(CashDrawer, AFailedKickIsWrittenAfreshNotSentTwice) {
    Drawer d("LPT1");
    d.device("LPT1", d.file("missing/lp0"));
    openCashDrawer(*d);
    openCashDrawer(*d);
    EXPECT_EQ(d.spool("DALMO.KPD"), kKick);
    EXPECT_EQ(d.t.boxes.shown().size(), 2u);
}

// A receipt that a raw queue or a serial printer did not take waits in the port's spool; the kick
// that opens the next sale goes out behind it, so both reach the printer in order, and a kick
// that fails in turn is not added twice.
TEST(CashDrawer, AKickGoesOutBehindAReceiptThatWaitsAndNeverOverwritesIt) {
    const std::string receipt = "KUITTI\r\n\x0c";
    Drawer raw("RAW");
    raw.queues.queues = {"Kuitti"};
    raw.set("Leikkuri", "012");
    raw.queues.takesJobs = false;
    raw.fillBuffer({"KUITTI"});
    printReceiptBuffer(*raw, "");
    ASSERT_EQ(raw.spool("DALMO.KPX"), receipt);
    openCashDrawer(*raw);
    openCashDrawer(*raw);
    EXPECT_EQ(raw.spool("DALMO.KPX"), receipt + kKick);
    raw.queues.takesJobs = true;
    openCashDrawer(*raw);
    EXPECT_EQ(raw.queues.jobs,
              (std::vector<testing_support::RawJob>{{"Kuitti", receipt + kKick, "NoxWin"}}));
    EXPECT_FALSE(raw.exists("DALMO.KPX"));

    Drawer serial("COM1");
    serial.set("Leikkuri", "012");
    serial.device("COM1", serial.file("missing/ttyS0"));
    serial.fillBuffer({"KUITTI"});
    printReceiptBuffer(*serial, "");
    ASSERT_EQ(serial.spool("DALMO.KPC"), receipt);
    testing_support::PseudoTerminal tty;
    serial.device("COM1", tty.devicePath());
    openCashDrawer(*serial);
    EXPECT_EQ(tty.received(), receipt + kKick);
    EXPECT_FALSE(serial.exists("DALMO.KPC"));
}

const std::string kShutByHand = platform::toWindows1252(
    "\r\nAvaa laatikko sen omalla avaimella. Kun syy on korjattu, "
    "laatikon voi avata taas kassalta.");

// The disk under the spools fails for good from the kick's n-th write, flush, rename or delete
// on, a receipt left by a failed send waiting in the spool. A kick not written into its spool is
// told, by the spool's name and the system's cause, and the spool keeps the receipt alone; once
// there is room the next kick sends the receipt and the kick, once each. A kick that went is
// never told as one that did not.
TEST(CashDrawer, AKickThatCannotBeWrittenIsToldAndTheNextOneGoesOnceThereIsRoom) {
    const std::string receipt = "KUITTI\r\n\x0c";
    for (const testing_support::DiskError& error : testing_support::kDiskErrors) {
        SCOPED_TRACE(error.name);
        bool keptOut = false;
        for (int call = 1;; ++call) {
            SCOPED_TRACE("the disk failing from call " + std::to_string(call));
            ASSERT_LT(call, 40);
            Drawer d("RAW");
            d.queues.queues = {"Kuitti"};
            testing_support::writeBytes(d.file("DALMO.KPX"), receipt);
            if (!kickWithDiskFailingFrom(d, call, error.error)) break;
            std::vector<std::string> told;
            for (const ui::ShownBox& box : d.t.boxes.shown()) told.push_back(box.prompt);
            if (!d.queues.jobs.empty()) {
                EXPECT_EQ(
                    d.queues.jobs,
                    (std::vector<testing_support::RawJob>{{"Kuitti", receipt + kKick, "NoxWin"}}));
                for (const std::string& prompt : told)
                    EXPECT_EQ(prompt.find("ei auennut"), std::string::npos) << prompt;
                continue;
            }
            keptOut = true;
            ASSERT_EQ(told.size(), 1u) << platform::toUtf8(told.back());
            const std::string& prompt = told[0];
            EXPECT_TRUE(prompt.starts_with("Kassalaatikko ei auennut: ")) << prompt;
            EXPECT_TRUE(prompt.ends_with(kShutByHand)) << prompt;
            // Not written, the spool is as it was; written but not handed over, the kick waits
            // behind the receipt to go with it, and the cashier hears so.
            if (d.spool("DALMO.KPX") == receipt) {
                EXPECT_TRUE(prompt.starts_with(
                    "Kassalaatikko ei auennut: sen avauskoodia ei voitu kirjoittaa tiedostoon " +
                    d.file("DALMO.KPX") + ".\r\n"))
                    << prompt;
            } else {
                EXPECT_EQ(d.spool("DALMO.KPX"), receipt + kKick);
                EXPECT_NE(prompt.find("Avauskoodi odottaa tiedostossa DALMO.KPX"),
                          std::string::npos)
                    << prompt;
            }

            openCashDrawer(*d);
            EXPECT_EQ(
                d.queues.jobs,
                (std::vector<testing_support::RawJob>{{"Kuitti", receipt + kKick, "NoxWin"}}));
            EXPECT_FALSE(d.exists("DALMO.KPX"));
            EXPECT_FALSE(d.exists("DALMO.KPX~"));
            EXPECT_EQ(d.t.boxes.shown().size(), 1u);
        }
        // The kick's own write was among the calls that failed.
        EXPECT_TRUE(keptOut);
    }
}

// A kick the printer keeps back: the cashier hears that the drawer did not open, why, that its
// code waits in the spool to go out with the next print there, and how the drawer is opened
// meanwhile; never that a printout was left unprinted.
TEST(CashDrawer, AKickThePrinterKeepsBackIsToldAsAShutDrawer) {
    struct Row {
        const char* fault;
        const char* port;
        const char* spool;
        std::function<void(Drawer&)> fail;
        std::string cause;
        // The print system may yet have taken the kick.
        bool late = false;
    };
    const std::vector<Row> rows = {
        {"the print system does not answer", "RAW", "DALMO.KPX",
         [](Drawer& d) { d.queues.answers = false; }, "kirjoitin RAW ei vastannut ajoissa"},
        {"the queue refuses the job", "RAW", "DALMO.KPX",
         [](Drawer& d) { d.queues.takesJobs = false; },
         "kirjoitin Kuitti ei ottanut tulostetta vastaan"},
        {"the answer comes too late", "RAW", "DALMO.KPX",
         [](Drawer& d) { d.queues.answersLate = true; },
         "kirjoitin Kuitti ei vastannut ajoissa. Jos tulostusjärjestelmä ehti ottaa avauskoodin, "
         "laatikko aukeaa vielä",
         true},
        {"the serial printer is not there", "COM1", "DALMO.KPC",
         [](Drawer& d) { d.device("COM1", d.file("missing/ttyS0")); },
         "kirjoitin COM1 ei ole käytettävissä"},
        {"the parallel printer is not there", "LPT1", "DALMO.KPD",
         [](Drawer& d) { d.device("LPT1", d.file("missing/lp0")); },
         "kirjoitin LPT1 ei ole käytettävissä"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fault);
        Drawer d(row.port);
        d.queues.queues = {"Kuitti"};
        row.fail(d);
        openCashDrawer(*d);
        ASSERT_EQ(d.t.boxes.shown().size(), 1u);
        const std::string& prompt = d.t.boxes.shown()[0].prompt;
        EXPECT_EQ(prompt, "Kassalaatikko ei auennut: " + platform::toWindows1252(row.cause) +
                              (row.late ? "; ellei, avauskoodi odottaa tiedostossa "_w
                                        : ".\r\nAvauskoodi odottaa tiedostossa "_w) +
                              row.spool +
                              " ja lähtee kirjoittimelle sen seuraavan tulosteen mukana."_w +
                              kShutByHand)
            << platform::toUtf8(prompt);
        EXPECT_EQ(d.spool(row.spool), kKick);
    }
}

// A kick waits at the end of its spool while nobody knows whether it went: the print system took
// it but answered after the limit, or a till stopped while handing it over. The drawer key asks
// for another kick. Each ask opens the drawer once: a waiting kick that went is not sent again and
// the new kick goes; one that never went is the new ask's kick, sent once, not twice.
TEST(CashDrawer, AKickAskedWhileTheOneWaitingMayHaveGoneOpensTheDrawerOnce) {
    struct Row {
        const char* waiting;
        const char* port;
        // Leaves the first kick in doubt.
        std::function<void(Drawer&)> leaveInDoubt;
        // What the printer got in all, the first kick's hand-over included.
        std::string printed;
        // The cashier's answer to whether the stopped till's document printed; 0: not asked.
        int answer = 0;
    };
    // The kick's digest, worked out apart from the till.
    const std::string kickDigest = "B9E858BCADD9C5BB1A6073078D8DAB36";
    const auto stopped = [](Drawer& d, const std::string& spool, const std::string& record) {
        testing_support::writeBytes(d.file(spool), kKick);
        testing_support::plantHandOverRecord(*d, spool, record);
    };
    const std::vector<Row> rows = {
        {"taken by the print system after its answer's limit", "RAW",
         [](Drawer& d) {
             d.queues.answersLate = true;
             openCashDrawer(*d);
             d.queues.answersLate = false;
         },
         kKick + kKick},
        {"lost by the print system after its answer's limit", "RAW",
         [](Drawer& d) {
             d.queues.answersLate = true;
             openCashDrawer(*d);
             d.queues.answersLate = false;
             d.queues.jobs.clear();
         },
         kKick},
        {"handed to the queue by a till that stopped, found there", "RAW",
         [&](Drawer& d) {
             d.queues.jobs = {{"Kuitti", kKick, "NoxWin"}};
             stopped(d, "DALMO.KPX", "5 " + kickDigest + " @0:4B7569747469\r\n");
         },
         kKick + kKick},
        {"sent to a serial printer by a till that stopped, seen opening", "COM1",
         [&](Drawer& d) { stopped(d, "DALMO.KPC", "5 " + kickDigest + "\r\n"); }, kKick,
         ui::kAnswerNo},
        {"sent to a serial printer by a till that stopped, not seen opening", "COM1",
         [&](Drawer& d) { stopped(d, "DALMO.KPC", "5 " + kickDigest + "\r\n"); }, kKick,
         ui::kAnswerYes},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.waiting);
        Drawer d(row.port);
        d.queues.queues = {"Kuitti"};
        testing_support::PseudoTerminal tty;
        d.device("COM1", tty.devicePath());
        row.leaveInDoubt(d);
        d.t.boxes.clear();
        if (row.answer != 0) d.t.boxes.queueAnswer(row.answer);
        openCashDrawer(*d);
        std::string printed = tty.received();
        for (const testing_support::RawJob& job : d.queues.jobs) printed += job.bytes;
        EXPECT_EQ(printed, row.printed);
        EXPECT_FALSE(d.exists("DALMO.KPX"));
        EXPECT_FALSE(d.exists("DALMO.KPC"));
        for (const ui::ShownBox& box : d.t.boxes.shown())
            EXPECT_EQ(box.prompt.find("ei auennut"), std::string::npos) << box.prompt;
    }
}

// A kick the print system took after its answer's limit waits in the spool, and the disk under
// the spools then fails for good from the n-th write, flush, rename or delete of the next drawer
// ask on, so that the spool may not be cut to drop the kick that went. The drawer is told as shut
// only when this ask's kick did not go, and then either as waiting in the spool or as never going.
// Once there is room, the next print, a receipt, carries this ask's kick exactly when it was told
// waiting, and never the kick that went before.
TEST(CashDrawer, AKickAskedWhileTheSpoolCannotBeCutGoesAtMostOnceAsItsBoxSays) {
    // The receipt's job on a till with nothing waiting.
    std::string receipt;
    {
        Drawer alone("RAW");
        alone.queues.queues = {"Kuitti"};
        alone.fillBuffer({"KUITTI"});
        printReceiptBuffer(*alone, "");
        ASSERT_EQ(alone.queues.jobs.size(), 1u);
        receipt = alone.queues.jobs[0].bytes;
        ASSERT_NE(receipt.find("KUITTI"), std::string::npos);
    }
    for (const testing_support::DiskError& error : testing_support::kDiskErrors) {
        SCOPED_TRACE(error.name);
        bool toldShut = false;
        for (int call = 1;; ++call) {
            SCOPED_TRACE("the disk failing from call " + std::to_string(call));
            ASSERT_LT(call, 40);
            Drawer d("RAW");
            d.queues.queues = {"Kuitti"};
            d.queues.answersLate = true;
            openCashDrawer(*d);
            d.queues.answersLate = false;
            const auto printed = [&d] {
                std::string bytes;
                for (const testing_support::RawJob& job : d.queues.jobs) bytes += job.bytes;
                return bytes;
            };
            ASSERT_EQ(printed(), kKick);
            d.t.boxes.clear();
            if (!kickWithDiskFailingFrom(d, call, error.error)) break;
            std::vector<std::string> shut;
            for (const ui::ShownBox& box : d.t.boxes.shown()) {
                if (box.prompt.starts_with("Kassalaatikko ei auennut: "))
                    shut.push_back(box.prompt);
            }
            ASSERT_LE(shut.size(), 1u);
            const bool went = shut.empty();
            bool waits = false;
            if (!went) {
                toldShut = true;
                const std::string& told = shut[0];
                EXPECT_EQ(printed(), kKick);
                EXPECT_TRUE(told.ends_with(kShutByHand)) << platform::toUtf8(told);
                waits = told.find(
                            "Avauskoodi odottaa tiedostossa DALMO.KPX ja lähtee kirjoittimelle "
                            "sen seuraavan tulosteen mukana."_w) != std::string::npos;
                EXPECT_TRUE(waits ||
                            told.find("sen avauskoodia ei voitu kirjoittaa tiedostoon") !=
                                std::string::npos ||
                            told.find("Avauskoodia ei kirjoitettu tiedostoon DALMO.KPX, eikä se "
                                      "lähde kirjoittimelle myöhemminkään."_w) != std::string::npos)
                    << platform::toUtf8(told);
            }

            // Room made, the next print is a receipt: a kick told waiting goes before it, and no
            // other.
            d.fillBuffer({"KUITTI"});
            printReceiptBuffer(*d, "");
            EXPECT_EQ(printed(), kKick + (went ? kKick : "") + (waits ? kKick : "") + receipt);
            EXPECT_FALSE(d.exists("DALMO.KPX"));
        }
        // The ask's own writes were among the calls that failed.
        EXPECT_TRUE(toldShut);
    }
}

// A till stopped while sending a kick to a serial printer, and the cashier saw the drawer open;
// the disk then fails from the next ask's first write on, so that the kick that went cannot be cut
// from the spool. The new kick is not written behind it, and the cashier hears that it never goes;
// once there is room, the next print, a receipt, carries no kick.
TEST(CashDrawer, AKickNotWrittenBehindAStoppedTillsKickIsToldAsNeverGoing) {
    for (const testing_support::DiskError& error : testing_support::kDiskErrors) {
        SCOPED_TRACE(error.name);
        Drawer d("COM1");
        testing_support::PseudoTerminal tty;
        d.device("COM1", tty.devicePath());
        testing_support::writeBytes(d.file("DALMO.KPC"), kKick);
        // The kick's digest, worked out apart from the till.
        testing_support::plantHandOverRecord(*d, "DALMO.KPC",
                                             "5 B9E858BCADD9C5BB1A6073078D8DAB36\r\n");
        d.t.boxes.queueAnswer(ui::kAnswerNo);
        ASSERT_TRUE(kickWithDiskFailingFrom(d, 1, error.error));
        EXPECT_EQ(tty.received(), "");
        ASSERT_EQ(d.t.boxes.shown().size(), 2u);
        const std::string& told = d.t.boxes.shown()[1].prompt;
        EXPECT_TRUE(told.starts_with("Kassalaatikko ei auennut: tulostusta ei voitu aloittaa: "))
            << platform::toUtf8(told);
        EXPECT_NE(told.find(".\r\nAvauskoodia ei kirjoitettu tiedostoon DALMO.KPC, eikä se lähde "
                            "kirjoittimelle myöhemminkään."_w),
                  std::string::npos)
            << platform::toUtf8(told);
        EXPECT_TRUE(told.ends_with(kShutByHand)) << platform::toUtf8(told);
        EXPECT_EQ(d.spool("DALMO.KPC"), kKick);

        d.t.boxes.queueAnswer(ui::kAnswerNo);
        d.fillBuffer({"KUITTI"});
        printReceiptBuffer(*d, "");
        const std::string printed = tty.received();
        EXPECT_EQ(printed.find(kKick), std::string::npos);
        EXPECT_NE(printed.find("KUITTI"), std::string::npos);
        EXPECT_FALSE(d.exists("DALMO.KPC"));
    }
}

// Whatever stands at the spool's name in place of a file, the till does not hang on it and never
// writes through it: either the entry is told as keeping the drawer shut, by the spool's name,
// and nothing is sent, or the spool takes the name from it and the drawer gets its kick alone.
TEST(CashDrawer, AnEntryThatIsNoFileAtTheSpoolsNameIsToldOrReplacedNeverFollowed) {
    for (const testing_support::PlantedKind kind : testing_support::plantableKinds()) {
        SCOPED_TRACE(testing_support::describe(kind));
        Drawer d("RAW");
        d.queues.queues = {"Kuitti"};
        const std::string outside = d.t.folder->file("muualla.txt");
        testing_support::writeBytes(outside, "ULKOPUOLINEN");
        testing_support::plant(kind, d.file("DALMO.KPX"), outside);
        openCashDrawer(*d);
        EXPECT_EQ(testing_support::readBytes(outside), "ULKOPUOLINEN");
        if (d.t.boxes.shown().empty()) {
            EXPECT_EQ(d.queues.jobs,
                      (std::vector<testing_support::RawJob>{{"Kuitti", kKick, "NoxWin"}}));
            EXPECT_FALSE(
                std::filesystem::exists(std::filesystem::symlink_status(d.file("DALMO.KPX"))));
            continue;
        }
        EXPECT_TRUE(d.queues.jobs.empty());
        ASSERT_EQ(d.t.boxes.shown().size(), 1u);
        const std::string& prompt = d.t.boxes.shown()[0].prompt;
        EXPECT_TRUE(
            prompt.starts_with("Kassalaatikko ei auennut: sen avauskoodia ei voitu "
                               "kirjoittaa tiedostoon " +
                               d.file("DALMO.KPX") + ".\r\n"))
            << prompt;
        EXPECT_TRUE(prompt.ends_with(kShutByHand)) << prompt;
    }
}

// The drawer model with a program of its own: a program that cannot start is told as a shut
// drawer, with how it is opened.
TEST(CashDrawer, AKickProgramThatCannotStartIsToldAsAShutDrawer) {
    Drawer d("");
    d.set("Laatikko", "6200");
    d.t.launcher.companionsStart = false;
    openCashDrawer(*d);
    ASSERT_EQ(d.t.boxes.shown().size(), 1u);
    EXPECT_EQ(d.t.boxes.shown()[0].prompt,
              platform::toWindows1252("Kassalaatikko ei auennut: ohjelmaa "
                                      "PT6200CashDrawerKick.exe ei voitu käynnistää. Tarkista, "
                                      "että ohjelma on asennettu.") +
                  kShutByHand);
}

TEST(CashDrawer, WaitsTheRestTimeSinceTheLastPrintAndHoldsTheTillAfterTheKick) {
    Drawer d("RAW");
    d.queues.queues = {"Kuitti"};
    d.set("Viive", "2");
    d.set("LaatikkoViive", "3");
    d->devices.lastPrintTime = d.t.clock->now() - 0.5 * kSecond;
    openCashDrawer(*d);
    EXPECT_EQ(d.t.clock->tickMs(), 1500 + 3000);
    EXPECT_NEAR(d->devices.lastPrintTime, d.t.clock->now() - 3 * kSecond, 0.01 * kSecond);

    // A receipt right after the kick waits the rest time too.
    d.set("Portti", "USB99");
    d.set("Leikkuri", "027/105");
    d.set("LaatikkoViive", "0");
    d->devices.lastPrintTime = d.t.clock->now();
    d.fillBuffer({"A"});
    printReceiptBuffer(*d, "");
    EXPECT_EQ(d.t.clock->tickMs(), 4500 + 2000);
}

}  // namespace
}  // namespace devices
