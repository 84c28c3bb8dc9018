#include "platform/client_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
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

// Whether the process `pid` is still a child of this one, ended or not: a zombie is one until it
// is collected.
bool stillOurChild(const std::string& pid) {
    const std::string stat = testing_support::readBytes("/proc/" + pid + "/stat");
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos) return false;
    // After the name: the state, then the parent's process id.
    const std::string rest = stat.substr(end + 2);
    const std::size_t parent = rest.find(' ') + 1;
    return std::stol(rest.substr(parent)) == ::getpid();
}

// The process id the program wrote into `path`, once it is there.
std::string startedProcess(const std::string& path) {
    for (int i = 0; i < 6000 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(10ms);
    const std::string written = testing_support::readBytes(path);
    return written.substr(0, written.find('\n'));
}

// A program left to run beside the till that ends while nobody asks about it is collected all the
// same: no zombie of it stays for the rest of the till's run (the page measure asked at the start
// used to stay until the program ended), and its answer is still there when someone asks.
TEST(BackgroundClient, AProgramThatEndsUnaskedLeavesNoZombieAndKeepsItsAnswer) {
    testing_support::TempFolder folder;
    const std::string pidFile = folder.file("pid");
    BackgroundClient client({"sh", "-c",
                             "echo $$ > '" + pidFile + ".tmp'; mv '" + pidFile + ".tmp' '" +
                                 pidFile + "'; printf 'sivu 72'"},
                            60s);
    const std::string pid = startedProcess(pidFile);
    ASSERT_FALSE(pid.empty());
    bool collected = false;
    for (int i = 0; i < 6000 && !collected; ++i) {
        collected = !stillOurChild(pid);
        if (!collected) std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(collected) << "still a child of the till: " << pid;
    EXPECT_EQ(client.poll(), BackgroundClient::State::Answered);
    EXPECT_EQ(client.output(), "sivu 72");
}

// One let go while it still runs, or asked after its limit, is ended and collected: nothing of it
// stays, running or as a zombie.
TEST(BackgroundClient, AProgramLetGoOrOverItsLimitIsEndedAndCollected) {
    for (const bool overLimit : {false, true}) {
        testing_support::TempFolder folder;
        const std::string pidFile = folder.file("pid");
        std::string pid;
        {
            BackgroundClient client({"sh", "-c",
                                     "echo $$ > '" + pidFile + ".tmp'; mv '" + pidFile + ".tmp' '" +
                                         pidFile + "'; exec sleep 60"},
                                    overLimit ? 300ms : 60s);
            pid = startedProcess(pidFile);
            ASSERT_FALSE(pid.empty()) << overLimit;
            if (overLimit) {
                BackgroundClient::State state = BackgroundClient::State::Running;
                for (int i = 0; i < 6000 && state == BackgroundClient::State::Running; ++i) {
                    state = client.poll();
                    if (state == BackgroundClient::State::Running)
                        std::this_thread::sleep_for(10ms);
                }
                EXPECT_EQ(state, BackgroundClient::State::Failed);
            }
        }
        EXPECT_FALSE(stillOurChild(pid)) << overLimit;
    }
}

}  // namespace
}  // namespace platform
