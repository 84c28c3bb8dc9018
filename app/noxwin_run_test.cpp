// The noxwin executable as a user starts it: in its program folder, with the registry and the
// user's run-time folder of its own.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "platform/instance_lock.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace app {
namespace {

using testing_support::readBytes;
using testing_support::TempFolder;

class NoxwinRun : public ::testing::Test {
  protected:
    NoxwinRun() {
        std::filesystem::copy_file(testing_support::resourceFolder() + "DALMO.MSG",
                                   program.file("DALMO.MSG"));
    }

    // Runs noxwin in the program folder, without a screen (or with the screen settings given);
    // its exit code, -1 when it did not end by itself.
    int run(const std::string& screen = "") {
        const std::string command =
            "cd '" + program.path() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
            screen + " NOXWIN_REGISTRY='" + registryFile() + "' XDG_RUNTIME_DIR='" +
            runtime.path() + "' '" NOXWIN_EXECUTABLE "' >'" + output.file("out") + "' 2>'" +
            output.file("err") + "' </dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string registryFile() const { return output.file("registry.ini"); }
    std::string polku() const {
        return platform::Registry(registryFile()).get("Asiakas", "Polku", "<none>");
    }

    TempFolder program;
    TempFolder runtime;
    TempFolder output;
};

TEST_F(NoxwinRun, WithoutAScreenStartsUpToTheLoginAndSaysWhyItEnds) {
    EXPECT_EQ(run(), 0);
    EXPECT_NE(readBytes(output.file("out")).find("kirjautumisikkunaan asti"), std::string::npos)
        << readBytes(output.file("out"));
    EXPECT_EQ(readBytes(output.file("err")), "");
    EXPECT_EQ(polku(), program.path());
}

// A display left over from an earlier login: Qt would abort the process, the program runs
// without a screen and names the display.
TEST_F(NoxwinRun, ADisplayThatCannotBeReachedRunsItWithoutAScreen) {
    EXPECT_EQ(run("DISPLAY=:9876"), 0);
    EXPECT_NE(readBytes(output.file("out")).find("kirjautumisikkunaan asti"), std::string::npos)
        << readBytes(output.file("out"));
    EXPECT_EQ(readBytes(output.file("err")),
              "NoxWin: näyttöön :9876 ei saada yhteyttä; ohjelma käy ilman näyttöä.\n");
    EXPECT_EQ(polku(), program.path());
}

TEST_F(NoxwinRun, WhileACopyRunsASecondOneEndsSilently) {
    auto running = platform::InstanceLock::tryAcquire(runtime.file("noxwin.lock"));
    ASSERT_TRUE(running.has_value());
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(readBytes(output.file("out")), "");
    EXPECT_EQ(readBytes(output.file("err")), "");
    EXPECT_EQ(polku(), "<none>");
    // The copy that ran did not take the lock from the one still running.
    EXPECT_FALSE(platform::InstanceLock::tryAcquire(runtime.file("noxwin.lock")).has_value());
}

// The children of `parent` in the process table, each with whether it has ended uncollected (a
// zombie).
std::map<pid_t, bool> childrenOf(pid_t parent) {
    std::map<pid_t, bool> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = readBytes(entry.path().string() + "/stat");
        const std::size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos) continue;
        std::istringstream rest(stat.substr(nameEnd + 1));
        char state = 0;
        long ppid = 0;
        if (rest >> state >> ppid && ppid == parent) children[std::stoi(name)] = state == 'Z';
    }
    return children;
}

// The till on a screen (drawn off screen here) asks its printer's page in the background as it
// starts, and nobody asks for the answer until a report is opened: the program that answers is
// collected all the same when it ends, so the till waiting at its login keeps no child, running
// or ended (one stayed a zombie for the whole run).
TEST_F(NoxwinRun, WaitingAtTheLoginItKeepsNoChildProcess) {
    const std::string registry = "NOXWIN_REGISTRY=" + registryFile();
    const std::string runtimeFolder = "XDG_RUNTIME_DIR=" + runtime.path();
    const std::string out = output.file("out");
    const pid_t till = ::fork();
    ASSERT_GE(till, 0);
    if (till == 0) {
        const int written = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::chdir(program.path().c_str()) != 0 || written < 0) ::_exit(127);
        ::dup2(written, STDOUT_FILENO);
        ::dup2(written, STDERR_FILENO);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::putenv(const_cast<char*>(registry.c_str()));
        ::putenv(const_cast<char*>(runtimeFolder.c_str()));
        ::execl(NOXWIN_EXECUTABLE, NOXWIN_EXECUTABLE, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // At the login: the start saved the program folder after the page was asked.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (polku() != program.path() && std::chrono::steady_clock::now() < patience)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool atLogin = polku() == program.path();
    std::map<pid_t, bool> children = childrenOf(till);
    while (!children.empty() && std::chrono::steady_clock::now() < patience) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        children = childrenOf(till);
    }
    const bool stillRunning = ::waitpid(till, nullptr, WNOHANG) == 0;
    ::kill(till, SIGKILL);
    ::waitpid(till, nullptr, 0);
    ASSERT_TRUE(atLogin) << readBytes(out);
    EXPECT_TRUE(stillRunning) << readBytes(out);
    for (const auto& [child, zombie] : children)
        ADD_FAILURE() << "child " << child << (zombie ? " <defunct>" : " running");
}

}  // namespace
}  // namespace app
