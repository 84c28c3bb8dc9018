#include "bench/lock_watch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "core/record_files.h"
#include "platform/file.h"
#include "tests/support/contending_till.h"
#include "tests/support/till_fixture.h"
#include "users/users_state.h"

namespace bench {

namespace {

using Steady = std::chrono::steady_clock;

constexpr const char* kStopName = "watch-stop";
constexpr const char* kWaitsName = "watch-waits";
// A cashier's pace is far slower; this finds the lock taken at nearly every bracket of the work.
constexpr int kPauseMs = 2;

// In the child: empty brackets until told to stop, then their count and longest wait.
void watch(const std::string& folder) {
    platform::SystemClock clock;
    testing_support::ProcessTill t(folder, "98", clock);
    int brackets = 0;
    int64_t longest = 0;
    while (!platform::fileExists(folder + kStopName)) {
        const auto asked = Steady::now();
        core::enterWriteMode(*t);
        const auto got = Steady::now();
        core::leaveWriteMode(*t);
        longest = std::max<int64_t>(
            longest, std::chrono::duration_cast<std::chrono::microseconds>(got - asked).count());
        ++brackets;
        clock.sleepMs(kPauseMs);
    }
    t->files.closeAll();
    std::ofstream(folder + kWaitsName) << brackets << ' ' << longest << '\n';
}

}  // namespace

LockWatcher::LockWatcher(const std::string& folder) : folder_(folder) {
    platform::deleteFile(folder_ + kStopName);
    child_ = ::fork();
    if (child_ == 0) {
        int status = 0;
        try {
            watch(folder_);
        } catch (...) {
            status = 1;
        }
        ::_exit(status);
    }
    // Its till opened and asking before the work begins; a till that could not open has ended.
    while (!platform::fileExists(folder_ + "DALMO.98H")) {
        if (::waitpid(child_, nullptr, WNOHANG) == child_) {
            child_ = -1;
            return;
        }
        ::usleep(1000);
    }
}

LockWatcher::~LockWatcher() {
    if (child_ > 0) stop();
}

LockWatcher::Waits LockWatcher::stop() {
    if (child_ <= 0) return {};
    std::ofstream(folder_ + kStopName) << '\n';
    ::waitpid(child_, nullptr, 0);
    child_ = -1;
    Waits waits;
    int64_t longest = 0;
    std::ifstream(folder_ + kWaitsName) >> waits.brackets >> longest;
    waits.longestMs = static_cast<double>(longest) / 1000.0;
    return waits;
}

SystemClockTill::SystemClockTill(testing_support::TestTill& t)
    : till_(*t.registry, clock_, t.boxes) {
    till_.dataFolder = t->dataFolder;
    till_.workFolder = t->workFolder;
    till_.programFolder = t->programFolder;
    till_.storeRecord.tillId = t->storeRecord.tillId;
    till_.app = &t.app;
    till_.launcher = t->launcher;
    // The fixture's services too, so that every road the benchmark drives finds the ones it asks
    // for, and the first login takes the missing receipt printer as told, as the fixture's till.
    t.services.install(till_.services);
    till_.users.unsetPrinterTold = t->users.unsetPrinterTold;
}

}  // namespace bench
