// The noxwin executable as a user starts it: in its program folder, with the registry and the
// user's run-time folder of its own.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace app
