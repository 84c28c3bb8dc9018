/*
 * Waits for companion programs in two ways: waitForCompanion until the program has ended,
 * runReleasingCompanion only until a file it writes appears, after which the program may run on.
 * Both poll, letting the windows handle events between looks, and both take their limit from
 * Till::companionWaitSeconds. At the limit the first asks the user whether to go on, while the
 * second gives up and stops the program.
 */
#include "core/companion_wait.h"

#include <chrono>
#include <thread>

#include "core/companion_start.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace core {

using namespace platform::literals;

namespace {

// The pause keeps the polling loops from occupying a processor.
constexpr auto kPollInterval = std::chrono::milliseconds(10);

std::chrono::steady_clock::duration waitLimit(const Till& till) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(till.companionWaitSeconds));
}

// Only released is a success; the others choose the text in missedReleaseText.
enum class ReleaseEnd { released, cancelled, ended, timedOut };

// Clears the cancel request on the way in and the waiting state on the way out, however the
// wait ends.
class AwaitingRelease {
  public:
    explicit AwaitingRelease(Till& till) : till_(till) {
        till_.awaitingCompanionRelease = true;
        // A cancel left from an earlier wait would otherwise end this one.
        till_.companionReleaseCancelled = false;
    }
    ~AwaitingRelease() { till_.awaitingCompanionRelease = false; }
    AwaitingRelease(const AwaitingRelease&) = delete;
    AwaitingRelease& operator=(const AwaitingRelease&) = delete;

  private:
    Till& till_;
};

ReleaseEnd waitForReleaseFile(Till& till, const std::string& program,
                              const std::string& releaseFile) {
    const AwaitingRelease awaiting(till);
    const auto deadline = std::chrono::steady_clock::now() + waitLimit(till);
    for (;;) {
        // Looked at first in each round, so a file that is there wins over a cancel, an ended
        // program and the time limit.
        if (platform::fileExists(platform::resolvePath(releaseFile))) return ReleaseEnd::released;
        // The user's keys and the painting of the windows go on meanwhile.
        if (till.app != nullptr) till.app->doEvents();
        // Read after doEvents, since the user's keys are handled there.
        if (till.companionReleaseCancelled) return ReleaseEnd::cancelled;
        if (!companionRunning(till, program)) {
            // It may have released just before it ended.
            return platform::fileExists(platform::resolvePath(releaseFile)) ? ReleaseEnd::released
                                                                            : ReleaseEnd::ended;
        }
        // Tested last, so even a limit of zero gives the file and the program one look.
        if (std::chrono::steady_clock::now() >= deadline) return ReleaseEnd::timedOut;
        std::this_thread::sleep_for(kPollInterval);
    }
}

std::string missedReleaseText(ReleaseEnd end, const std::string& program) {
    switch (end) {
        case ReleaseEnd::cancelled:
            return "Tuotelistan odotus keskeytettiin."_w;
        case ReleaseEnd::ended:
            return "Tuotelistaohjelma " + program + " päättyi antamatta tuotelistaa."_w;
        case ReleaseEnd::timedOut:
        // Listed to complete the switch; runReleasingCompanion returns before asking for a text
        // when the file was released.
        case ReleaseEnd::released:
            break;
    }
    return "Tuotelistaohjelma " + program + " ei antanut tuotelistaa ajoissa."_w;
}

}  // namespace

bool userWaitsOnCompanion(Till& till, const std::string& program) {
    return till.boxes.show("Ohjelma "_w + platform::trim(program) +
                               " ei ole vielä päättynyt. Odotetaanko edelleen ?"_w,
                           ui::kYesNo + ui::kIconQuestion, "Kysymys") == ui::kAnswerYes;
}

CompanionEnd waitForCompanion(Till& till, const std::string& program) {
    if (till.launcher == nullptr) return CompanionEnd::failed;
    const std::string file = findCompanion(till, program);
    // The same fallback as in startCompanion, so that the launcher is asked about the path it was
    // started with.
    const auto path = platform::nativePath(file.empty() ? program : file);
    auto deadline = std::chrono::steady_clock::now() + waitLimit(till);
    for (;;) {
        // Asked before the limit is tested, so a program that ended in the last pause counts by
        // its exit status and the user is not asked.
        if (const auto status = till.launcher->companionExitStatus(path)) {
            return *status == 0 ? CompanionEnd::done : CompanionEnd::failed;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            if (!userWaitsOnCompanion(till, program)) {
                till.launcher->stopCompanion(path);
                return CompanionEnd::stopped;
            }
            // Counted from the answer, so the time the question stood open does not shorten the
            // new wait.
            deadline = std::chrono::steady_clock::now() + waitLimit(till);
        }
        if (till.app != nullptr) till.app->doEvents();
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool runReleasingCompanion(Till& till, const std::string& program, const std::string& argument,
                           const std::string& releaseFile, const std::string& nothingTaken) {
    // A program that is not installed counts as success, and the caller goes on without a message.
    if (findCompanion(till, program).empty()) return true;
    const std::string release = till.programFolder + releaseFile;
    // A file left by an earlier run would be taken for this run's release at the first look.
    deleteFileQuietly(till, platform::resolvePath(release));
    // startCompanion has already told the user of the failure.
    if (!startCompanion(till, program, argument, platform::WindowStyle::MinimisedNoFocus)) {
        return false;
    }
    const ReleaseEnd end = waitForReleaseFile(till, program, release);
    if (end == ReleaseEnd::released) return true;
    // After a cancel or a timeout the program usually still runs and is stopped before the message
    // is shown; one that ended by itself needs no stop.
    if (companionRunning(till, program)) {
        till.launcher->stopCompanion(platform::nativePath(findCompanion(till, program)));
    }
    till.boxes.show(missedReleaseText(end, program) + " " + nothingTaken,
                    ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    return false;
}

}  // namespace core
