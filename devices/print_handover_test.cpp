// A till killed while a printer has its document and has not answered: the hand-over's record
// on disk makes the restarted till ask the cashier before the document prints again; a "no"
// drops it, a "yes" prints it with the next document. Shown for a raw job that the print system
// had taken, and for a parallel port that took the start of the receipt and then stalled.

#include "devices/print_handover.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/record_files.h"
#include "core/write_mode_scope.h"
#include "devices/devices_state.h"
#include "devices/receipt_printing.h"
#include "devices/spool_file.h"
#include "platform/file.h"
#include "platform/line_print_handover.h"
#include "tests/support/device_till.h"
#include "tests/support/fifo_device.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "ui/message_box.h"

namespace devices {
namespace {

using namespace std::chrono_literals;
using testing_support::DeviceTill;
using testing_support::FifoDevice;
using testing_support::readBytes;
using testing_support::writeBytes;

std::string spoolBytes(const std::string& line) {
    return line + "\r\n\x0c";
}

// A print system that takes the job and never answers: the job's bytes are written to a file
// (what the printer would print), then the call stays until the till is killed.
class TakingSilentQueues : public testing_support::FakePrintQueues {
  public:
    explicit TakingSilentQueues(std::string taken) : taken_(std::move(taken)) {}
    platform::RawSubmission submitRaw(const std::string& queue, const std::string& file,
                                      const std::string& title) override {
        FakePrintQueues::submitRaw(queue, file, title);
        writeBytes(taken_, jobs.back().bytes);
        for (;;) ::pause();
    }

  private:
    std::string taken_;
};

// The till killed while the print system had the job: started again, it finds the job in the
// queue its record names and prints only what follows, or, the queue not showing it, asks.
TEST(PrintHandOver, ARawJobTakenWhenTheTillWasKilledIsFoundInTheQueueOrAskedAbout) {
    struct AfterKill {
        const char* name;
        bool jobInQueue;
        int answer;
        bool again;
    };
    const AfterKill cases[] = {{"not in the queue, not printed", false, ui::kAnswerNo, false},
                               {"not in the queue, printed again", false, ui::kAnswerYes, true},
                               {"in the queue", true, ui::kAnswerNo, false}};
    for (const AfterKill& after : cases) {
        SCOPED_TRACE(after.name);
        DeviceTill d;
        d.set("Portti", "RAW");
        d.set("Kirjoitin", "Kuitti");
        d.set("Viive", "0");
        d.set("Leikkuri", "012");
        const std::string taken = d.file("taken.prn");
        TakingSilentQueues silent(taken);
        silent.queues = {"Kuitti"};
        d->devices.printQueues = &silent;
        d.fillBuffer({"ENSIMMAINEN"});
        d.killDuringPrint([&] { printReceiptBuffer(*d, ""); },
                          [&] { return readBytes(taken) == spoolBytes("ENSIMMAINEN"); });
        EXPECT_TRUE(d.recorded("DALMO.KPX"));

        d.queues.queues = {"Kuitti"};
        if (after.jobInQueue) d.queues.jobs.push_back({"Kuitti", readBytes(taken), "NoxWin"});
        d->devices.printQueues = &d.queues;
        if (!after.jobInQueue) d.t.boxes.queueAnswer(after.answer);
        d.fillBuffer({"TOINEN"});
        printReceiptBuffer(*d, "");
        ASSERT_EQ(d.t.boxes.shown().size(), after.jobInQueue ? 0u : 1u);
        if (!after.jobInQueue) {
            EXPECT_NE(d.t.boxes.shown()[0].prompt.find("DALMO.KPX"), std::string::npos);
        }
        const std::string again = after.again ? spoolBytes("ENSIMMAINEN") : "";
        ASSERT_EQ(d.queues.jobs.size(), after.jobInQueue ? 2u : 1u);
        EXPECT_EQ(d.queues.jobs.back().bytes, again + spoolBytes("TOINEN"));
        EXPECT_FALSE(d.exists("DALMO.KPX"));
        EXPECT_FALSE(d.recorded("DALMO.KPX"));
    }
}

TEST(PrintHandOver, AParallelPortKilledHalfwayIsAskedAboutBeforeItPrintsAgain) {
    for (const int answer : {ui::kAnswerNo, ui::kAnswerYes}) {
        DeviceTill d;
        d.set("Portti", "LPT1");
        d.set("Viive", "0");
        d.set("Leikkuri", "012");
        FifoDevice port(d.file("lpt1.fifo"));
        d.device("LPT1", port.path());
        // The port holds a page that nobody reads: it takes the start of a longer receipt and
        // then stalls.
        port.attachReader(4096);
        d->devices.deviceTimeLimitMs = 600'000;  // the child waits on the port until killed
        std::vector<std::string> lines;
        std::string first;
        for (int i = 1; i <= 300; ++i) {
            lines.push_back("ENSIMMAINEN KUITTI RIVI " + std::to_string(i));
            first += lines.back() + "\r\n";
        }
        first += "\x0c";
        d.fillBuffer(lines);
        d.killDuringPrint([&] { printReceiptBuffer(*d, ""); },
                          [&] { return d.recorded("DALMO.KPA") && port.waiting() >= 4096; });
        EXPECT_EQ(port.drain(), first.substr(0, 4096));

        d->devices.deviceTimeLimitMs = 10'000;
        d->devices.currentSpoolFile = "DALMO.KPB";  // the restarted till begins with DALMO.KPA
        d.t.boxes.queueAnswer(answer);
        d.fillBuffer({"TOINEN"});
        printReceiptBuffer(*d, "");
        ASSERT_EQ(d.t.boxes.shown().size(), 1u) << answer;
        EXPECT_NE(d.t.boxes.shown()[0].prompt.find("DALMO.KPA"), std::string::npos);
        const std::string again = answer == ui::kAnswerYes ? first : "";
        EXPECT_EQ(port.drain(), again + spoolBytes("TOINEN")) << answer;
        EXPECT_FALSE(d.exists("DALMO.KPA"));
        EXPECT_FALSE(d.recorded("DALMO.KPA"));
    }
}

// A hand-over answered in the run leaves no record behind to ask about.
TEST(PrintHandOver, AnAnsweredHandOverLeavesNoRecord) {
    DeviceTill d;
    d.set("Portti", "RAW");
    d.set("Kirjoitin", "Kuitti");
    d.set("Viive", "0");
    d.set("Leikkuri", "012");
    d.queues.queues = {"Kuitti"};
    for (const bool takes : {true, false}) {
        d.queues.takesJobs = takes;
        d.fillBuffer({"KUITTI"});
        printReceiptBuffer(*d, "");
        EXPECT_FALSE(d.recorded("DALMO.KPX")) << takes;
    }
    EXPECT_EQ(d.t.boxes.shown().size(), 1u);  // the refusal, told
}

// A receipt printer on `port` whose every byte goes to a file of the program folder, whose name
// is returned; the parallel port's device is that file.
std::string printerToFile(DeviceTill& d, const std::string& port) {
    d.set("Portti", port);
    d.set("Viive", "0");
    d.set("Leikkuri", "012");
    const std::string printer = d.file("kirjoitin.prn");
    writeBytes(printer, "");
    d.device("LPT1", printer);
    return printer;
}

// The spool's bytes reach the disk before the hand-over's record that describes them is begun:
// after a power cut a record never names bytes its spool lacks. Shown for a raw job and for a
// parallel port's device, each with its own spool.
TEST(PrintHandOver, TheSpoolIsFlushedBeforeItsRecordIsWritten) {
    struct Case {
        const char* port;
        const char* spool;
    };
    for (const Case& c : {Case{"RAW", "DALMO.KPX"}, Case{"LPT1", "DALMO.KPA"}}) {
        SCOPED_TRACE(c.port);
        DeviceTill d;
        printerToFile(d, c.port);
        d.set("Kirjoitin", "Kuitti");
        d.queues.queues = {"Kuitti"};
        testing_support::FileCallRecorder calls(d->programFolder,
                                                testing_support::handOverRecordFolder(*d));
        d.printReceiptLine("KUITTI");
        const std::vector<std::string> made = calls.take();
        const auto record = std::find_if(made.begin(), made.end(), [](const std::string& call) {
            return call.find(".KESKEN") != std::string::npos;
        });
        ASSERT_NE(record, made.end());
        const auto spoolFlush =
            std::find(made.begin(), made.end(), "flush " + std::string(c.spool));
        EXPECT_LT(spoolFlush, record);
        EXPECT_TRUE(d.t.boxes.shown().empty());
    }
}

// A print system that takes every job and answers at once; what it took is written to a file, so
// that a till in a child process leaves it behind.
class FileTakingQueues : public testing_support::FakePrintQueues {
  public:
    explicit FileTakingQueues(std::string taken) : taken_(std::move(taken)) {}
    platform::RawSubmission submitRaw(const std::string& queue, const std::string& file,
                                      const std::string& title) override {
        const platform::RawSubmission job = FakePrintQueues::submitRaw(queue, file, title);
        writeBytes(taken_, readBytes(taken_) + jobs.back().bytes);
        return job;
    }

  private:
    std::string taken_;
};

// What the line-printer companions of `port` do with the hand-overs waiting in the program
// folder, whether started before the till died or by its next print: each printed, oldest first,
// and removed.
void companionsPrintWaiting(DeviceTill& d, const std::string& printer, const std::string& port) {
    for (const auto& waiting : platform::waitingHandOvers(d->programFolder, port)) {
        writeBytes(printer, readBytes(printer) + readBytes(d->programFolder + waiting.name));
        platform::deleteFile(d->programFolder + waiting.name);
    }
}

// The ports of the table below, each a case of its own, so that they run side by side.
struct Port {
    const char* name;
    const char* setting;
    bool companion = false;
    int documents = 1;  // printed one after the other in the bracket
};

void PrintTo(const Port& port, std::ostream* out) {
    *out << port.name;
}

class PrintHandOverKilled : public testing::TestWithParam<Port> {};

// A document printed inside a write bracket, the till killed or torn at any change of the
// bracket and its print: the next bracket takes back one that did not commit, with its copy
// in the spool, and the bracket made again prints the document; the printer then has it once,
// whole. A copy handed over before the kill is not printed again: taken, it is dropped without a
// question; unanswered, the cashier says the printer had it. Shown for a parallel port's device,
// for a raw job that the print system takes, and for the line-printer companion, which prints
// every hand-over it finds.
TEST_P(PrintHandOverKilled, ADocumentPrintedInsideABracketReachesThePrinterOnceWhereverKilled) {
    const Port& port = GetParam();
    DeviceTill d;
    const std::string printer = printerToFile(d, port.setting);
    d.set("Kirjoitin", "Kuitti");
    FileTakingQueues taking(printer);
    taking.queues = {"Kuitti"};
    d->devices.printQueues = &taking;
    const std::string stored = d->dataFolder + "DALMO.X01";
    writeBytes(stored, "0");
    core::manageDataFiles(*d, 0);
    d->files.closeAll();
    const auto all = testing_support::folderBytes(d->dataFolder);
    const auto bracket = [&] {
        core::manageDataFiles(*d, 0);
        core::WriteModeScope scope(*d);
        core::openWithBracket(*d, stored).writeAt(0, std::string("1"));
        d.fillBuffer({"INVENTOINTIKUITTI", "RIVI 1", "RIVI 2"});
        printReceiptBuffer(*d, "");
        if (port.documents == 2) {
            d.fillBuffer({"TOINEN KUITTI"});
            printReceiptBuffer(*d, "");
        }
        scope.commit();
    };
    const auto companions = [&] {
        if (port.companion) companionsPrintWaiting(d, printer, port.setting);
    };
    bracket();
    companions();
    const std::string once = readBytes(printer);
    ASSERT_EQ(once, "INVENTOINTIKUITTI\r\nRIVI 1\r\nRIVI 2\r\n\x0c" +
                        std::string(port.documents == 2 ? "TOINEN KUITTI\r\n\x0c" : ""));
    int points = 0;
    // The device copies alternate between two spools: the killed till may have printed into
    // either, and the restarted one begins with the first. A raw job has one spool.
    // Two documents are killed only, and on a parallel port only where the bracket made
    // again prints them into the spools the other way round: a torn change is the single
    // document's, and the same, case.
    std::vector<const char*> killedIns{kFirstLineSpool};
    if (std::string(port.setting) != "RAW") killedIns.push_back(kSecondLineSpool);
    if (port.documents == 2) killedIns.erase(killedIns.begin(), killedIns.end() - 1);
    std::vector hows{testing_support::CutShort::Killed, testing_support::CutShort::Torn};
    if (port.documents == 2) hows.pop_back();
    for (const char* killedIn : killedIns) {
        for (const auto how : hows) {
            for (int change = 1;; ++change) {
                SCOPED_TRACE(std::string(killedIn) + " " + std::to_string(change) +
                             (how == testing_support::CutShort::Torn ? " torn" : " killed"));
                d->files.closeAll();
                testing_support::restoreFolder(d->dataFolder, all);
                d.t.boxes.clear();
                const bool cut = testing_support::runCutShortAt(change, how, [&] {
                    d->devices.currentSpoolFile =
                        killedIn == kFirstLineSpool ? kSecondLineSpool : kFirstLineSpool;
                    bracket();
                });
                if (!cut) break;
                ++points;
                companions();
                d->devices.currentSpoolFile = kSecondLineSpool;
                std::size_t asked = 0;
                d.t.boxes.onShow = [&](const ui::ShownBox& box) {
                    if (box.prompt.find("Tulostetaanko se uudelleen?") == std::string::npos) return;
                    ++asked;
                    d.t.boxes.queueAnswer(ui::kAnswerNo);
                };
                // The next bracket finishes what the killed one left.
                core::manageDataFiles(*d, 0);
                core::WriteModeScope(*d).commit();
                d->files.closeAll();
                if (readBytes(stored) != "1") bracket();
                d.t.boxes.onShow = nullptr;
                d->files.closeAll();
                companions();
                EXPECT_EQ(readBytes(printer), once);
                EXPECT_EQ(d.t.boxes.shown().size(), asked);
                EXPECT_LE(asked, 1u);
            }
        }
    }
    EXPECT_GT(points, 20);
}

INSTANTIATE_TEST_SUITE_P(Ports, PrintHandOverKilled,
                         testing::Values(Port{"ParallelPort", "LPT1"}, Port{"RawJob", "RAW"},
                                         Port{"LinePrinterCompanion", "USB99", true},
                                         Port{"TwoRawJobsOfOneSpool", "RAW", false, 2},
                                         Port{"TwoDocumentsOnAParallelPort", "LPT1", false, 2}),
                         [](const testing::TestParamInfo<Port>& info) {
                             return std::string(info.param.name);
                         });

// A bracket that prints and then fails is taken back, its copy with it; made again, it prints
// nothing more, and no record is left to ask about.
TEST(PrintHandOver, ABracketTakenBackAfterItsPrintAndMadeAgainPrintsNothingMore) {
    DeviceTill d;
    const std::string printer = printerToFile(d, "LPT1");
    const std::string stored = d->dataFolder + "DALMO.X01";
    writeBytes(stored, "0");
    const auto bracket = [&](bool fails) {
        core::manageDataFiles(*d, 0);
        core::WriteModeScope scope(*d);
        core::openWithBracket(*d, stored).writeAt(0, std::string("1"));
        d.fillBuffer({"KUITTI"});
        printReceiptBuffer(*d, "");
        if (fails) throw std::runtime_error("a step after the print failed");
        scope.commit();
    };
    EXPECT_THROW(bracket(true), std::runtime_error);
    EXPECT_EQ(readBytes(stored), "0");
    EXPECT_EQ(readBytes(printer), spoolBytes("KUITTI"));
    bracket(false);
    EXPECT_EQ(readBytes(stored), "1");
    EXPECT_EQ(readBytes(printer), spoolBytes("KUITTI"));
    EXPECT_TRUE(d.t.boxes.shown().empty());
    EXPECT_FALSE(d.recorded("DALMO.KPA"));
    // The next document goes as any other.
    d.fillBuffer({"TOINEN"});
    printReceiptBuffer(*d, "");
    EXPECT_EQ(readBytes(printer), spoolBytes("KUITTI") + spoolBytes("TOINEN"));
    EXPECT_FALSE(d.recorded("DALMO.KPA"));
    EXPECT_FALSE(d.recorded("DALMO.KPB"));
}

}  // namespace
}  // namespace devices
