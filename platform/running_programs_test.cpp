#include "platform/running_programs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

// A child of this process running /bin/sleep under a name of the test's choosing, ended and
// reaped when it goes out of scope.
class NamedSleeper {
  public:
    NamedSleeper(const testing_support::TempFolder& folder, const std::string& name)
        : path_(folder.file(name)) {
        std::filesystem::copy_file("/bin/sleep", path_);
        char* const arguments[] = {path_.data(), const_cast<char*>("30"), nullptr};
        spawned_ = ::posix_spawn(&pid_, path_.c_str(), nullptr, nullptr, arguments, environ) == 0;
    }
    ~NamedSleeper() { end(); }
    NamedSleeper(const NamedSleeper&) = delete;
    NamedSleeper& operator=(const NamedSleeper&) = delete;

    bool spawned() const { return spawned_; }
    void end() {
        if (!spawned_) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        spawned_ = false;
    }

  private:
    std::string path_;
    pid_t pid_ = 0;
    bool spawned_ = false;
};

// The child's name reaches /proc only once it has run its exec.
bool seenWithin(std::string_view name, bool expected) {
    for (int i = 0; i < 3000; ++i) {
        if (programRunning(name) == expected) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(RunningPrograms, AChildIsFoundByItsNameWhateverTheCaseAndExeEnding) {
    testing_support::TempFolder folder;
    NamedSleeper sleeper(folder, "NoxKoeOhjelma");
    ASSERT_TRUE(sleeper.spawned());
    EXPECT_TRUE(seenWithin("NoxKoeOhjelma", true));
    EXPECT_TRUE(programRunning("noxkoeohjelma"));
    EXPECT_TRUE(programRunning("NOXKOEOHJELMA.EXE"));
    // Names that only begin or end like it are other programs.
    EXPECT_FALSE(programRunning("NoxKoe"));
    EXPECT_FALSE(programRunning("NoxKoeOhjelma2"));
    sleeper.end();
    EXPECT_TRUE(seenWithin("NoxKoeOhjelma", false));
}

TEST(RunningPrograms, ANameLongerThanTheKernelKeepsIsFoundByTheProgramsPath) {
    testing_support::TempFolder folder;
    NamedSleeper sleeper(folder, "NoxPitkaKoeOhjelmanNimi.exe");
    ASSERT_TRUE(sleeper.spawned());
    EXPECT_TRUE(seenWithin("NoxPitkaKoeOhjelmanNimi", true));
    EXPECT_FALSE(programRunning("NoxPitkaKoeOhjel"));
}

}  // namespace
}  // namespace platform
