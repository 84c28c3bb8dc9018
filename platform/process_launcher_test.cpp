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
    writeBytes(opener,
               "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened.tmp\"\n"
               "mv \"$(dirname \"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened\"\n");
    ::chmod(opener.c_str(), 0755);
    return opener;
}

std::string waitForFile(const std::string& path) {
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return readBytes(path);
}

TEST(DesktopLauncher, HandsTheDocumentToTheOpenerAsOneArgument) {
    TempFolder folder;
    DesktopLauncher launcher(makeOpener(folder));
    const std::string document = folder.file("user guide.chm");
    EXPECT_TRUE(launcher.openDocument(document));
    EXPECT_EQ(waitForFile(folder.file("opened")), document);
}

TEST(DesktopLauncher, ReportsAMissingOpener) {
    TempFolder folder;
    DesktopLauncher launcher(folder.file("no-such-opener"));
    EXPECT_FALSE(launcher.openDocument(folder.file("dalmo.chm")));
    DesktopLauncher notInPath("noxwin-no-such-opener-in-path");
    EXPECT_FALSE(notInPath.openDocument(folder.file("dalmo.chm")));
}

TEST(ExecutableFolder, IsTheFolderOfTheRunningProgramNotTheCurrentOne) {
    TempFolder folder;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const std::filesystem::path found = executableFolder();
    std::filesystem::current_path(previous);
    EXPECT_TRUE(found.is_absolute());
    EXPECT_TRUE(std::filesystem::exists(found / "platform_tests"));
}

}  // namespace
}  // namespace platform
