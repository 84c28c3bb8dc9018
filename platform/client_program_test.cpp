#include "platform/client_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/answer_limits.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(ClientProgram, GivesTheOutputOfAProgramThatEndsWell) {
    EXPECT_EQ(runClientProgram({"sh", "-c", "printf 'kuitti\\n'; echo virhe >&2"}, 5s), "kuitti\n");
    // The clients' answers are parsed in English.
    EXPECT_EQ(runClientProgram({"sh", "-c", "printf %s \"$LC_ALL\""}, 5s), "C");
}

// A file the till has open, even one a library opened without close-on-exec, is not the client's.
TEST(ClientProgram, GetsNoFileOfTheTill) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("DALMO.01H");
    testing_support::writeBytes(path, "");
    const int open = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(open, 0);
    const auto listing = runClientProgram({"sh", "-c", "ls -l /proc/$$/fd/"}, 5s);
    ::close(open);
    ASSERT_TRUE(listing.has_value());
    EXPECT_EQ(listing->find("DALMO.01H"), std::string::npos) << *listing;
}

TEST(ClientProgram, AFailedOrMissingProgramGivesNothing) {
    EXPECT_EQ(runClientProgram({"sh", "-c", "echo osittain; exit 1"}, 5s), std::nullopt);
    EXPECT_EQ(runClientProgram({"noxwin-no-such-client"}, 5s), std::nullopt);
    EXPECT_EQ(runClientProgram({}, 5s), std::nullopt);
}

// A program that does not end in time is given up at the limit, whether it still writes, has
// closed its output or waits on a program of its own, and nothing it started lives on. The program
// that starts its own is given a limit that a machine many times slower than a quiet one still
// needs to start it in.
TEST(ClientProgram, AProgramThatDoesNotAnswerIsEndedAtTheLimit) {
    testing_support::TempFolder folder;
    const std::string started = folder.file("started");
    const struct {
        const char* name;
        std::string script;
        std::chrono::milliseconds limit;
    } cases[] = {
        {"silent", "sleep 30", 300ms},
        {"output closed", "exec >/dev/null; sleep 30", 300ms},
        {"waits on its own", "sleep 30 & echo $! > '" + started + "'; wait", 5s},
    };
    for (const auto& program : cases) {
        const auto begun = std::chrono::steady_clock::now();
        EXPECT_EQ(runClientProgram({"sh", "-c", program.script}, program.limit), std::nullopt)
            << program.name;
        const auto took = std::chrono::steady_clock::now() - begun;
        EXPECT_GE(took, program.limit) << program.name;
        EXPECT_LT(took, program.limit + testing_support::kLimitSlack) << program.name;
    }
    const std::string grandchild = testing_support::readBytes(started);
    ASSERT_FALSE(grandchild.empty());
    // The group was killed outright: the sleeper is gone (at most a moment as a zombie of init).
    const pid_t pid = static_cast<pid_t>(std::stol(grandchild));
    bool gone = false;
    for (int i = 0; i < 3000 && !gone; ++i) {
        gone = ::kill(pid, 0) != 0 ||
               testing_support::readBytes("/proc/" + std::to_string(pid) + "/stat").find(") Z ") !=
                   std::string::npos;
        if (!gone) std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace platform
