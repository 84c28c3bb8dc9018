// A4 sheets printed as the till prints them: through the program's own printing program (the
// noxwin executable started for each document) on the default queue of a CUPS scheduler of the
// test's own, whose raw queue hands every document to a small listener. For a printer that
// stalls, a print system that stops, a queue that is stopped, one that turns jobs away and one
// that vanishes: the till
// waits one limit at most for a sheet, is told what is known, and every sheet comes out once, or
// is kept as text once, counted at the listener by the documents it received.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "devices/devices_state.h"
#include "devices/printer_backends.h"
#include "platform/file.h"
#include "platform/page_print_program.h"
#include "platform/print_queues.h"
#include "platform/text.h"
#include "tests/support/answer_limits.h"
#include "tests/support/byte_listener.h"
#include "tests/support/cups_scheduler.h"
#include "tests/support/device_till.h"
#include "tests/support/open_gate.h"
#include "tests/support/printed_documents.h"

namespace app::a4_sheets {
namespace {

using namespace std::chrono_literals;
using namespace platform::literals;
using testing_support::CupsScheduler;

// The print system's limit, and the printing program's for a sheet that is to go through: long
// enough for a loaded machine to start Qt. A scheduler that stalls holds the program until the
// stall limit, which leaves room for a machine many times slower than a quiet one to reach it.
constexpr auto kQueueLimit = 3s;
constexpr auto kWorkingLimit = 60s;
constexpr auto kStallLimit = 20s;
constexpr auto kDelivery = 60s;

using testing_support::documentsIn;
using testing_support::since;

struct SheetTill {
    SheetTill() {
        if (!cups.running()) return;
        ok = printer.port() > 0 && cups.addRawQueue("arkki", printer.uri()) &&
             cups.makeDefault("arkki");
        d.set("Portti", "A4");
        d->devices.printQueues = &queues;
        d->devices.pagePrinter = &pages;
    }

    // A sheet of one line; how long the till was held by it.
    std::chrono::milliseconds print(const std::string& line) {
        d.fillBuffer({line});
        const auto begun = std::chrono::steady_clock::now();
        devices::printBufferOnA4(*d);
        return since(begun);
    }
    // Waits until the scheduler holds no job and the printer has `count` documents, or the time
    // is up; the documents it has then.
    std::size_t documentsOut(std::size_t count) {
        return testing_support::documentsDelivered(cups, printer, count, kDelivery);
    }
    std::size_t keptSheets() { return platform::listFolder(d->workFolder, "TULOSTE-*.TXT").size(); }
    std::string told() {
        std::string all;
        for (const auto& box : d.t.boxes.shown()) all += box.prompt + "\n";
        d.t.boxes.clear();
        return all;
    }

    CupsScheduler cups;
    testing_support::ByteListener printer;
    platform::CupsPrintQueues queues{kQueueLimit};
    platform::PagePrintProgram pages{NOXWIN_EXECUTABLE, kWorkingLimit};
    testing_support::DeviceTill d;
    bool ok = false;
};

struct Fault {
    const char* name;
    std::function<void(SheetTill&)> run;
};

// The scheduler stops in the middle of taking the sheet (the moment it makes the job's first
// file): the till waits one limit and is told that it is not known whether the sheet printed;
// the scheduler goes on and prints it; the next sheet finds it in the queue and prints only
// itself.
void stallWhileTaking(SheetTill& s) {
    platform::PagePrintProgram stalling(NOXWIN_EXECUTABLE, kStallLimit);
    s.d->devices.pagePrinter = &stalling;
    testing_support::OpenGate gate(s.cups.requestFolder(), s.cups.processId(),
                                   [&] { s.cups.freeze(); });
    if (!gate.watching())
        GTEST_SKIP() << "no hold on the scheduler's files: " << gate.whyNotWatching();
    EXPECT_LT(s.print("EKA"), kStallLimit + testing_support::kLimitSlack);
    s.cups.thaw();
    ASSERT_TRUE(gate.held());
    const std::string told = s.told();
    EXPECT_NE(told.find("Ei tiedetä, tulostuiko tuloste: kirjoitin arkki"_w), std::string::npos)
        << told;
    s.d->devices.pagePrinter = &s.pages;
    s.print("TOKA");
    EXPECT_EQ(s.told(), "");
    EXPECT_EQ(s.documentsOut(2), 2u);
    EXPECT_EQ(s.keptSheets(), 0u);
}

// The scheduler is stopped: the first sheet costs the print system's limit, the next only its
// short check; both are kept as text and told; once it answers, the next sheet prints.
void schedulerStopped(SheetTill& s) {
    s.cups.freeze();
    EXPECT_LT(s.print("EKA"), kQueueLimit + testing_support::kLimitSlack);
    s.d->devices.deadPrinterCheckMs = 500;
    EXPECT_LT(s.print("TOKA"), kQueueLimit);
    s.cups.thaw();
    EXPECT_EQ(s.keptSheets(), 2u);
    const std::string told = s.told();
    EXPECT_NE(told.find("Tulostetta ei voitu tulostaa"_w), std::string::npos) << told;
    // The check may take as long as a loaded machine needs once the scheduler answers.
    s.d->devices.deadPrinterCheckMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(kWorkingLimit).count());
    s.print("KOLMAS");
    EXPECT_EQ(s.told(), "");
    EXPECT_EQ(s.documentsOut(1), 1u);
    EXPECT_EQ(s.keptSheets(), 2u);
}

// The queue is turned off by `off`: the first sheet is told as `told` says and kept as text, or
// held in the queue; once `on` turns it on again, the next sheet prints, and a held one comes out
// once.
void queueTurnedOff(SheetTill& s, bool (CupsScheduler::*off)(const std::string&),
                    bool (CupsScheduler::*on)(const std::string&), const std::string& told,
                    std::size_t kept) {
    ASSERT_TRUE((s.cups.*off)("arkki"));
    s.print("EKA");
    const std::string said = s.told();
    EXPECT_NE(said.find(told), std::string::npos) << said;
    EXPECT_EQ(s.keptSheets(), kept);
    EXPECT_EQ(documentsIn(s.printer.received()), 0u);
    ASSERT_TRUE((s.cups.*on)("arkki"));
    s.print("TOKA");
    EXPECT_EQ(s.told(), "");
    EXPECT_EQ(s.documentsOut(2 - kept), 2 - kept);
    EXPECT_EQ(s.keptSheets(), kept);
}

// Stopped, the queue holds the sheet, and the till says so once.
void queueStopped(SheetTill& s) {
    queueTurnedOff(s, &CupsScheduler::stopQueue, &CupsScheduler::startQueue, "jono on pysäytetty"_w,
                   0);
}

// Turning jobs away, the queue leaves the sheet to be kept as text.
void queueRefusing(SheetTill& s) {
    queueTurnedOff(s, &CupsScheduler::refuseJobs, &CupsScheduler::acceptJobs,
                   "Tulostetta ei voitu tulostaa"_w, 1);
}

// The queue vanishes, and with it the default printer: the sheet is kept as text and the till
// says that there is no default printer and what to do; a queue made again takes the next sheet.
void queueVanished(SheetTill& s) {
    s.print("EKA");
    ASSERT_EQ(s.documentsOut(1), 1u);
    ASSERT_TRUE(s.cups.removeQueue("arkki"));
    s.print("TOKA");
    const std::string told = s.told();
    EXPECT_NE(told.find("lpoptions -d"), std::string::npos) << told;
    EXPECT_EQ(s.keptSheets(), 1u);
    ASSERT_TRUE(s.cups.addRawQueue("arkki", s.printer.uri()));
    ASSERT_TRUE(s.cups.makeDefault("arkki"));
    s.print("KOLMAS");
    EXPECT_EQ(s.told(), "");
    EXPECT_EQ(s.documentsOut(2), 2u);
    EXPECT_EQ(s.keptSheets(), 1u);
}

class A4SheetOnCups : public testing::TestWithParam<Fault> {};

TEST_P(A4SheetOnCups, EverySheetComesOutOnceOrIsKeptOnceAndASheetCostsOneLimitAtMost) {
    SheetTill s;
    if (!s.cups.running())
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << s.cups.whyNotRunning();
    ASSERT_TRUE(s.ok);
    GetParam().run(s);
    EXPECT_FALSE(s.d.exists("DALMO.KPS"));
    EXPECT_FALSE(s.d.recorded("DALMO.KPS"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, A4SheetOnCups,
    testing::Values(Fault{"stall", stallWhileTaking}, Fault{"scheduler", schedulerStopped},
                    Fault{"queue", queueStopped}, Fault{"refusing", queueRefusing},
                    Fault{"vanished", queueVanished}),
    [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::a4_sheets
