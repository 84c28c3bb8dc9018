// A till killed while a client program of the print system runs: the client dies with it, so
// that no print is handed over after the till is gone, unknown to the till started again.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/client_program.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// The process id the client wrote, once it is there.
pid_t clientFrom(const std::string& file) {
    const std::string text = testing_support::readBytes(file);
    if (text.empty() || text.back() != '\n') return 0;
    return static_cast<pid_t>(std::stol(text));
}

TEST(ClientProgramDeath, AClientDiesWithTheTillThatStartedIt) {
    testing_support::TempFolder folder;
    const std::string pidFile = folder.file("client.pid");
    // This test process takes the orphaned client as its own child, so that it can see how the
    // client ended.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const pid_t till = ::fork();
    ASSERT_GE(till, 0);
    if (till == 0) {
        // The client waits far beyond any test: only the till's death ends it.
        runClientProgram({"sh", "-c",
                          "echo $$ > '" + pidFile + ".new'; mv '" + pidFile + ".new' '" + pidFile +
                              "'; exec sleep 3600"},
                         3600s);
        ::_exit(0);
    }
    pid_t client = 0;
    for (const auto until = std::chrono::steady_clock::now() + 120s;
         client == 0 && std::chrono::steady_clock::now() < until;)
        if ((client = clientFrom(pidFile)) == 0) std::this_thread::sleep_for(20ms);
    ::kill(till, SIGKILL);
    int tillStatus = 0;
    ASSERT_EQ(::waitpid(till, &tillStatus, 0), till);
    ASSERT_GT(client, 0) << "the client did not start";
    // Bounded only so that a failing run ends: a client that lives on would sleep an hour.
    int status = 0;
    pid_t ended = 0;
    for (const auto until = std::chrono::steady_clock::now() + 60s;
         ended == 0 && std::chrono::steady_clock::now() < until;)
        if ((ended = ::waitpid(client, &status, WNOHANG)) == 0) std::this_thread::sleep_for(20ms);
    if (ended == 0) ::kill(client, SIGKILL);
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    ASSERT_EQ(ended, client) << "the client outlived its till";
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

}  // namespace
}  // namespace platform
