// A till killed while a printer has its document and has not answered: the hand-over's record
// on disk makes the restarted till ask the cashier before the document prints again; a "no"
// drops it, a "yes" prints it with the next document. Shown for a raw job that the print system
// had taken, and for a parallel port that took the start of the receipt and then stalled.

#include "devices/print_handover.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "devices/receipt_printing.h"
#include "platform/file.h"
#include "tests/support/device_till.h"
#include "tests/support/fifo_device.h"
#include "ui/message_box.h"

namespace devices {
namespace {

using namespace std::chrono_literals;
using testing_support::DeviceTill;
using testing_support::FifoDevice;
using testing_support::readBytes;
using testing_support::writeBytes;

// Prints in a child process, which stands for the till, and kills it once `stopped` says it is in
// the middle of the hand-over; the parent's till then stands for the till started again.
void killDuringPrint(DeviceTill& d, const std::function<void()>& print,
                     const std::function<bool()>& stopped) {
    d->files.closeAll();  // the child takes the data files over
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        print();
        ::_exit(0);
    }
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!stopped() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the print ended before it was stopped";
}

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

TEST(PrintHandOver, ARawJobTakenWhenTheTillWasKilledIsAskedAboutBeforeItPrintsAgain) {
    for (const int answer : {ui::kAnswerNo, ui::kAnswerYes}) {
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
        killDuringPrint(
            d, [&] { printReceiptBuffer(*d, ""); },
            [&] { return readBytes(taken) == spoolBytes("ENSIMMAINEN"); });
        EXPECT_TRUE(d.exists("DALMO.KPX.KESKEN"));

        d.queues.queues = {"Kuitti"};
        d->devices.printQueues = &d.queues;
        d.t.boxes.queueAnswer(answer);
        d.fillBuffer({"TOINEN"});
        printReceiptBuffer(*d, "");
        ASSERT_EQ(d.t.boxes.shown().size(), 1u) << answer;
        EXPECT_NE(d.t.boxes.shown()[0].prompt.find("DALMO.KPX"), std::string::npos);
        const std::string again = answer == ui::kAnswerYes ? spoolBytes("ENSIMMAINEN") : "";
        ASSERT_EQ(d.queues.jobs.size(), 1u) << answer;
        EXPECT_EQ(d.queues.jobs[0].bytes, again + spoolBytes("TOINEN")) << answer;
        EXPECT_FALSE(d.exists("DALMO.KPX"));
        EXPECT_FALSE(d.exists("DALMO.KPX.KESKEN"));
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
        killDuringPrint(
            d, [&] { printReceiptBuffer(*d, ""); },
            [&] { return d.exists("DALMO.KPA.KESKEN") && port.waiting() >= 4096; });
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
        EXPECT_FALSE(d.exists("DALMO.KPA.KESKEN"));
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
        EXPECT_FALSE(d.exists("DALMO.KPX.KESKEN")) << takes;
    }
    EXPECT_EQ(d.t.boxes.shown().size(), 1u);  // the refusal, told
}

}  // namespace
}  // namespace devices
