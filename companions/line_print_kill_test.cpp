// The line-printer companion killed halfway through a hand-over, or left without the print
// system's answer: the next companion prints only what the device had not taken, and does not
// hand a raw job to the queue again when the queue took it. Each document comes out once, byte
// for byte.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "companions/line_print.h"
#include "companions/line_print_progress.h"
#include "platform/file.h"
#include "platform/registry.h"
#include "tests/support/fifo_device.h"
#include "tests/support/killed_print.h"
#include "tests/support/recording_printers.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_folder.h"

namespace companions {
namespace {

using namespace std::chrono_literals;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

std::string receipt(int lines) {
    std::string bytes;
    for (int i = 1; i <= lines; ++i) bytes += "KUITTI RIVI " + std::to_string(i) + "\r\n";
    return bytes + "\x0c";
}

// The port takes a page and then stalls: the companion waits on it until killed. The next one
// prints only the rest. A user without a state folder keeps the record beside the hand-over,
// where anyone who writes the folder could have laid it: the next companion believes none of it,
// prints the document whole, its head a second time, and says so; a head printed twice is better
// told than lost.
TEST(LinePrintKill, ACompanionKilledWhileTheDeviceStalledLeavesOnlyTheRestToTheNext) {
    for (const bool stateFolder : {true, false}) {
        SCOPED_TRACE(stateFolder ? "a state folder" : "no state folder");
        std::optional<testing_support::ScopedVariable> state;
        std::optional<testing_support::ScopedVariable> home;
        if (!stateFolder) {
            state.emplace("XDG_STATE_HOME", nullptr);
            home.emplace("HOME", nullptr);
        }
        TempFolder folder;
        testing_support::FifoDevice port(folder.file("lpt1.fifo"));
        platform::Registry registry(folder.file("registry.ini"));
        registry.set("Laitteet", "LPT1", port.path());
        testing_support::FakePrintQueues queues;
        const std::string handOver = folder.file("DALMO.KPA.LPT1.0000000001");
        const std::string document = receipt(400);
        writeBytes(handOver, document);
        port.attachReader(4096);
        testing_support::killWhen(
            [&] {
                runLinePrintJob({"LPT1", handOver}, registry, queues, 0, 600'000);
            },
            [&] {
                const auto noted = readProgress(progressPlace(handOver)).progress;
                return noted && noted->taken == 4096;
            });
        const std::string first = port.drain();
        EXPECT_EQ(first, document.substr(0, 4096));
        EXPECT_EQ(platform::fileExists(handOver + ".KESKEN"), !stateFolder);

        testing::internal::CaptureStderr();
        const auto outcomes = runLinePrintJob({"LPT1", handOver}, registry, queues, 0, 60'000);
        const std::string told = testing::internal::GetCapturedStderr();
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].result, LinePrintOutcome::Result::Printed);
        EXPECT_EQ(first + port.drain(), stateFolder ? document : first + document);
        EXPECT_FALSE(platform::fileExists(handOver));
        EXPECT_FALSE(platform::fileExists(progressPlace(handOver).path));
        EXPECT_EQ(platform::fileExists(handOver + ".KESKEN.VIALLINEN"), !stateFolder);
        EXPECT_EQ(told.find("Tiedoston " + handOver +
                            " tuloste tulostuu kokonaan, joten sen alku voi tulostua toiseen "
                            "kertaan.") != std::string::npos,
                  !stateFolder)
            << told;
    }
}

// A print system that stays in the hand-over of a raw job until the companion is killed, having
// taken the job (written to a file, what the printer would print) or not.
class StayingQueues : public testing_support::FakePrintQueues {
  public:
    StayingQueues(std::string taken, bool takes) : taken_(std::move(taken)), takes_(takes) {}
    platform::RawSubmission submitRaw(const std::string& queue, const std::string& file,
                                      const std::string& title) override {
        if (takes_) FakePrintQueues::submitRaw(queue, file, title);
        // Laid whole beside and renamed, so that the test never sees the file half written.
        writeBytes(taken_ + ".tmp", takes_ ? jobs.back().bytes : "");
        std::filesystem::rename(taken_ + ".tmp", taken_);
        for (;;) ::pause();
    }

  private:
    std::string taken_;
    bool takes_;
};

// A receipt handed over to the companion of a port that has no device but a raw queue.
struct QueueHandOver {
    QueueHandOver() { writeBytes(handOver, document); }
    // The next companion's run: the receipt printed once, as one job of the queue, and nothing
    // of the hand-over left.
    void printedOnceBy(testing_support::FakePrintQueues& queues) {
        const auto outcomes = runLinePrintJob({"USB01", handOver}, registry, queues, 0, 60'000);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].result, LinePrintOutcome::Result::Printed);
        ASSERT_EQ(queues.jobs.size(), 1u);
        EXPECT_EQ(queues.jobs[0].bytes, document);
        EXPECT_FALSE(platform::fileExists(handOver));
        EXPECT_FALSE(platform::fileExists(progressPlace(handOver).path));
    }

    TempFolder folder;
    platform::Registry registry{folder.file("registry.ini")};
    const std::string handOver = folder.file("DALMO.KPA.USB01.0000000001");
    const std::string document = receipt(3);
};

TEST(LinePrintKill, ACompanionKilledWhileTheQueueTookTheJobDoesNotHandItOverAgain) {
    for (const bool tookIt : {true, false}) {
        SCOPED_TRACE(tookIt ? "taken" : "not taken");
        QueueHandOver h;
        const std::string taken = h.folder.file("taken.prn");
        StayingQueues staying(taken, tookIt);
        staying.queues = {"usb01"};
        testing_support::killWhen(
            [&] {
                runLinePrintJob({"USB01", h.handOver}, h.registry, staying, 0, 60'000);
            },
            [&] { return platform::fileExists(taken); });
        EXPECT_EQ(readBytes(taken), tookIt ? h.document : "");

        // The print system as the next companion finds it: the job is there, or none is.
        testing_support::FakePrintQueues queues;
        queues.queues = {"usb01"};
        if (tookIt) queues.jobs.push_back({"usb01", h.document, "NoxWin"});
        h.printedOnceBy(queues);
    }
}

// A print system that takes the raw job, or not, and answers too late.
class LateQueues : public testing_support::FakePrintQueues {
  public:
    platform::RawSubmission submitRaw(const std::string& queue, const std::string& file,
                                      const std::string& title) override {
        if (!late) return FakePrintQueues::submitRaw(queue, file, title);
        if (tookIt) FakePrintQueues::submitRaw(queue, file, title);
        return {platform::RawSubmission::Outcome::NoAnswer};
    }
    bool late = true;
    bool tookIt = false;
};

// A raw job whose answer did not come waits, with its note, for the next companion, which looks
// for it in the queue: a job taken is not handed over again, one not taken goes once.
TEST(LinePrintKill, ARawJobWithoutAnAnswerWaitsForTheNextCompanion) {
    for (const bool tookIt : {true, false}) {
        SCOPED_TRACE(tookIt ? "taken" : "not taken");
        QueueHandOver h;
        LateQueues queues;
        queues.queues = {"usb01"};
        queues.tookIt = tookIt;
        const auto outcomes = runLinePrintJob({"USB01", h.handOver}, h.registry, queues, 0, 60'000);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].result, LinePrintOutcome::Result::Waiting);
        EXPECT_EQ(readBytes(h.handOver), h.document);
        EXPECT_TRUE(platform::listFolder(h.folder.path(), "TULOSTE-*").empty());
        queues.late = false;
        h.printedOnceBy(queues);
    }
}

}  // namespace
}  // namespace companions
