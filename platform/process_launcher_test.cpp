/*
 * Runs the launcher against small shell scripts written to a temporary folder, and judges it by
 * the files those scripts leave there or by what the launcher says of their processes. A script
 * runs beside the test, so its outcome is polled in steps of 10 ms for a limited number of rounds
 * instead of being read at once. The last test leaves the launcher aside and checks how the folder
 * of the running program is found.
 */
#include "platform/process_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/executable_folder.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

// An opener that writes the argument it got beside itself.
std::string makeOpener(const TempFolder& folder) {
    const std::string opener = folder.file("opener");
    // The text is written to opened.tmp and then renamed: waitForFile looks for the name alone, so
    // a file written in place could be read half finished.
    writeBytes(opener,
               "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened.tmp\"\n"
               "mv \"$(dirname \"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened\"\n");
    ::chmod(opener.c_str(), 0755);
    return opener;
}

// Waits at most 3000 times 10 ms, about 30 seconds, then reads the path whether or not the file
// came, so a script that never ran cannot hang the test.
std::string waitForFile(const std::string& path) {
    for (int i = 0; i < 3000 && !std::filesystem::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return readBytes(path);
}

TEST(DesktopLauncher, HandsTheDocumentToTheOpenerAsOneArgument) {
    TempFolder folder;
    DesktopLauncher launcher(makeOpener(folder));
    // The blank matters: the script records $1 alone, so a path split there would be recorded only
    // up to "user".
    const std::string document = folder.file("user guide.chm");
    EXPECT_TRUE(launcher.openDocument(document));
    EXPECT_EQ(waitForFile(folder.file("opened")), document);
}

TEST(DesktopLauncher, ReportsAMissingOpener) {
    TempFolder folder;
    DesktopLauncher launcher(folder.file("no-such-opener"));
    EXPECT_FALSE(launcher.openDocument(folder.file("dalmo.chm")));
    // A name without a slash takes the launcher's other way, the search of PATH, which must report
    // the failure too.
    DesktopLauncher notInPath("noxwin-no-such-opener-in-path");
    EXPECT_FALSE(notInPath.openDocument(folder.file("dalmo.chm")));
}

// A companion that writes its arguments, one per line, and the window style it was asked for.
std::string makeCompanion(const TempFolder& folder, const std::string& name) {
    const std::string companion = folder.file(name);
    // The argument count comes first to show splitting: "AB /tmp/my data/" handed over whole
    // counts 1, split at its blanks it would count 3.
    writeBytes(companion,
               "#!/bin/sh\nout=\"$(dirname \"$0\")/started\"\n"
               "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; "
               "echo \"$NOXWIN_WINDOW_STYLE\"; } > \"$out.tmp\"\nmv \"$out.tmp\" \"$out\"\n");
    ::chmod(companion.c_str(), 0755);
    return companion;
}

TEST(DesktopLauncher, StartsACompanionWithItsArgumentWholeAndTheWindowStyle) {
    struct Case {
        std::string argument;
        WindowStyle style;
        std::string expected;
    };
    for (const Case& c :
         {Case{"AB /tmp/my data/", WindowStyle::NormalFocus, "1\nAB /tmp/my data/\nnormal\n"},
          Case{"", WindowStyle::MinimisedNoFocus, "0\nminimized-nofocus\n"},
          Case{"/J", WindowStyle::MinimisedFocus, "1\n/J\nminimized\n"}}) {
        // A new folder for each case, so that the "started" file of the case before is not taken
        // for this one's.
        TempFolder folder;
        DesktopLauncher launcher;
        EXPECT_TRUE(
            launcher.startCompanion(makeCompanion(folder, "Dal04.exe"), c.argument, c.style));
        EXPECT_EQ(waitForFile(folder.file("started")), c.expected) << c.argument;
    }
}

TEST(DesktopLauncher, ACompanionThatCannotStartIsReported) {
    TempFolder folder;
    DesktopLauncher launcher;
    EXPECT_FALSE(launcher.startCompanion(folder.file("EmvCard.exe"), "", WindowStyle::NormalFocus));
    EXPECT_FALSE(launcher.startCompanion("noxwin-no-such-companion", "", WindowStyle::NormalFocus));
    // A file that is not a program does not start either.
    writeBytes(folder.file("notes.txt"), "not a program");
    EXPECT_FALSE(launcher.startCompanion(folder.file("notes.txt"), "", WindowStyle::NormalFocus));
}

TEST(DesktopLauncher, ACompanionRunsUntilItEnds) {
    TempFolder folder;
    const std::string companion = folder.file("osto.exe");
    // Runs until the test lets it end by creating the file "end".
    writeBytes(companion,
               "#!/bin/sh\nwhile [ ! -e \"$(dirname \"$0\")/end\" ]; do sleep 0.01; done\n");
    ::chmod(companion.c_str(), 0755);
    DesktopLauncher launcher;
    EXPECT_FALSE(launcher.companionRunning(companion));
    ASSERT_TRUE(launcher.startCompanion(companion, "", WindowStyle::NormalFocus));
    // Cannot fail by the script being too quick: it loops until "end" exists, which is created
    // further down.
    EXPECT_TRUE(launcher.companionRunning(companion));
    EXPECT_FALSE(launcher.companionRunning(folder.file("other.exe")));
    writeBytes(folder.file("end"), "");
    bool running = true;
    // The end shows with a delay: the script has to wake and see the file, and the launcher's
    // waiting thread has to note the exit.
    for (int i = 0; i < 3000 && running; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        running = launcher.companionRunning(companion);
    }
    EXPECT_FALSE(running);
}

// A companion that ends is collected at once, though nobody asks the launcher about it: no zombie
// of it stays while the till runs on (a printing companion used to linger until the next start).
TEST(DesktopLauncher, ACompanionThatEndsLeavesNoZombie) {
    TempFolder folder;
    const std::string companion = folder.file("DAL01.EXE");
    writeBytes(companion,
               "#!/bin/sh\necho $$ > \"$(dirname \"$0\")/pid.tmp\"\n"
               "mv \"$(dirname \"$0\")/pid.tmp\" \"$(dirname \"$0\")/pid\"\n");
    ::chmod(companion.c_str(), 0755);
    DesktopLauncher launcher;
    ASSERT_TRUE(launcher.startCompanion(companion, "", WindowStyle::MinimisedNoFocus));
    const std::string pid = waitForFile(folder.file("pid"));
    // With no number the path below would be /proc/ itself, which never goes away, and the loop
    // would run its full length.
    ASSERT_FALSE(pid.empty());
    // Cuts the newline that echo adds: "4711\n" gives /proc/4711.
    const std::filesystem::path process = "/proc/" + pid.substr(0, pid.find('\n'));
    bool gone = false;
    // An ended process keeps its /proc entry until its parent has waited for it. The loop asks the
    // launcher nothing, so the entry can go only through the launcher's own thread.
    for (int i = 0; i < 3000 && !gone; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        gone = !std::filesystem::exists(process);
    }
    EXPECT_TRUE(gone) << "still in the process table: " << process;
    // The collecting thread notes the end just after the process table lets the process go.
    bool running = true;
    for (int i = 0; i < 3000 && running; ++i) {
        running = launcher.companionRunning(companion);
        if (running) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(running);
    // Asked after the loop because the status is empty while the program counts as running; 0 is
    // the status of the script's last command, mv.
    EXPECT_EQ(launcher.companionExitStatus(companion), 0);
}

TEST(ExecutableFolder, IsTheFolderOfTheRunningProgramNotTheCurrentOne) {
    TempFolder folder;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const std::filesystem::path found = executableFolder();
    // The current folder belongs to the whole process, so it is put back before anything is
    // checked.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(found.is_absolute());
    // The temporary folder holds no such file, so an answer taken from the current folder fails
    // here.
    EXPECT_TRUE(std::filesystem::exists(found / "platform_tests"));
}

}  // namespace
}  // namespace platform
