#include "platform/file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/answer_limits.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

enum class Way { SharedRead, WriteLocked, Exclusive };

File openAs(const std::string& path, Way way) {
    switch (way) {
        case Way::SharedRead:
            return File::openSharedRead(path);
        case Way::WriteLocked:
            return File::openWriteLocked(path);
        case Way::Exclusive:
            return File::openExclusive(path);
    }
    throw std::logic_error("way");
}

// The share-mode table the tills rely on: may a second open succeed while the first is held?
TEST(File, ShareModesExcludeEachOtherAsTheTillsExpect) {
    struct Case {
        Way held;
        Way second;
        bool allowed;
    };
    const Case cases[] = {
        {Way::SharedRead, Way::SharedRead, true},    {Way::SharedRead, Way::WriteLocked, true},
        {Way::SharedRead, Way::Exclusive, false},    {Way::WriteLocked, Way::SharedRead, true},
        {Way::WriteLocked, Way::WriteLocked, false}, {Way::WriteLocked, Way::Exclusive, false},
        {Way::Exclusive, Way::SharedRead, false},    {Way::Exclusive, Way::WriteLocked, false},
        {Way::Exclusive, Way::Exclusive, false},
    };
    testing_support::TempFolder folder;
    const std::string path = folder.file("DALMO.001");
    testing_support::writeBytes(path, "x");
    for (const Case& c : cases) {
        File held = openAs(path, c.held);
        bool allowed = true;
        try {
            openAs(path, c.second);
        } catch (const FileError& error) {
            EXPECT_TRUE(error.isSharingConflict());
            allowed = false;
        }
        EXPECT_EQ(allowed, c.allowed)
            << static_cast<int>(c.held) << " " << static_cast<int>(c.second);
    }
}

TEST(File, LocksOfAProcessThatDiesAreReleased) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("DALMO.RWL");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        File held = File::openWriteLocked(path);
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_THROW(File::openWriteLocked(path), FileError);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_NO_THROW(File::openWriteLocked(path));
}

// A wait for the write lock ends at its time limit with nothing, and a shared reader never keeps
// it waiting. While a writer holds the file, even a request that does not wait is refused, and one
// waiting gets the lock as soon as the holder, in another process, lets go. The waits are the
// lock's alone: the file's bytes stay as they were.
TEST(File, AWaitForTheWriteLockEndsAtItsLimitOrWhenTheHolderLetsGo) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("DALMO.002");
    const std::string record(std::string("\x01\x01SYS", 5) + std::string(351, ' '));
    testing_support::writeBytes(path, record);
    const File reader = File::openSharedRead(path);
    ASSERT_TRUE(File::openWriteLockedWithin(path, std::chrono::milliseconds(0)).has_value());
    std::optional<File> held = File::openWriteLocked(path);
    EXPECT_FALSE(File::openWriteLockedWithin(path, std::chrono::milliseconds(0)).has_value());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(File::openWriteLockedWithin(path, std::chrono::milliseconds(150)).has_value());
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    EXPECT_LT(waited, std::chrono::milliseconds(150) + testing_support::kLimitSlack);
    held.reset();

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        File holder = File::openWriteLocked(path);
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        ::usleep(200'000);
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const auto asked = std::chrono::steady_clock::now();
    const std::optional<File> got =
        File::openWriteLockedWithin(path, std::chrono::milliseconds(5000));
    const auto served = std::chrono::steady_clock::now() - asked;
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->share(), Share::DenyWrite);
    EXPECT_LT(served, std::chrono::milliseconds(2000));
    EXPECT_THROW(File::openWriteLocked(path), FileError);
    EXPECT_EQ(testing_support::readBytes(path), record);
}

// A second descriptor for another thread reads the same file, outlives the first, and takes the
// file's locks with it only when the last of the two is closed.
TEST(File, ADuplicateSharesTheOpenFile) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("DALMO.004");
    testing_support::writeBytes(path, "abcdef");
    std::optional<File> held = File::openWriteLocked(path);
    std::optional<File> duplicate = held->duplicate();
    held.reset();
    EXPECT_THROW(File::openWriteLocked(path), FileError);
    char bytes[3] = {};
    EXPECT_EQ(duplicate->readAt(2, bytes), 3u);
    EXPECT_EQ(std::string(bytes, 3), "cde");
    duplicate.reset();
    EXPECT_NO_THROW(File::openWriteLocked(path));
}

TEST(File, NamesAreFoundWithoutRegardToCase) {
    testing_support::TempFolder folder;
    testing_support::writeBytes(folder.file("dalmo.msg"), "abc");
    EXPECT_EQ(resolvePath(folder.file("DALMO.MSG")), folder.file("dalmo.msg"));
    EXPECT_EQ(File::openSharedRead(folder.file("Dalmo.Msg")).readAll(), "abc");
    // A new file gets the program's spelling.
    File::openWriteLocked(folder.file("DALMO.RWL"));
    EXPECT_TRUE(fileExists(folder.file("DALMO.RWL")));
    // Listed by name without regard to case, as a folder list shows them.
    EXPECT_EQ(listFolder(folder.path(), "DALMO.???"),
              (std::vector<std::string>{"dalmo.msg", "DALMO.RWL"}));
}

// A file made as spelt is made at the name given even beside another case of it, which every
// other open finds and takes instead; one at the name as given is opened, not made again.
TEST(File, AFileMadeAsSpeltIsMadeAtItsOwnNameBesideAnotherCase) {
    testing_support::TempFolder folder;
    testing_support::writeBytes(folder.file("dalmo.tmk"), "vanha");
    {
        File found = File::open(folder.file("DALMO.TMK"), Access::ReadWrite, Share::DenyNone,
                                Create::IfMissing);
        EXPECT_EQ(found.readAll(), "vanha");
        EXPECT_FALSE(fileExistsAsSpelt(folder.file("DALMO.TMK")));
    }
    File made =
        File::open(folder.file("DALMO.TMK"), Access::ReadWrite, Share::DenyNone, Create::AsSpelt);
    made.writeAt(0, std::string("uusi"));
    EXPECT_TRUE(made.createdByOpen());
    EXPECT_EQ(testing_support::readBytes(folder.file("DALMO.TMK")), "uusi");
    EXPECT_EQ(testing_support::readBytes(folder.file("dalmo.tmk")), "vanha");
    const File again =
        File::open(folder.file("DALMO.TMK"), Access::ReadWrite, Share::DenyNone, Create::AsSpelt);
    EXPECT_FALSE(again.createdByOpen());
    EXPECT_EQ(again.readAll(), "uusi");
}

// Only a file that was changed through this open needs to be forced to disk when it is closed.
TEST(File, KnowsWhetherItWasWritten) {
    testing_support::TempFolder folder;
    testing_support::writeBytes(folder.file("DALMO.004"), "abc");
    {
        File read = File::openWriteLocked(folder.file("DALMO.004"));
        EXPECT_EQ(read.readAll(), "abc");
        EXPECT_FALSE(read.written());
        read.writeAt(3, std::string_view("d"));
        EXPECT_TRUE(read.written());
        const File moved = std::move(read);
        EXPECT_TRUE(moved.written());
    }
    File cut = File::openWriteLocked(folder.file("DALMO.004"));
    cut.truncate(1);
    EXPECT_TRUE(cut.written());
    // Forced to disk, it needs no flush until it is changed again.
    cut.sync();
    EXPECT_FALSE(cut.written());
    cut.writeAt(1, std::string_view("e"));
    EXPECT_TRUE(cut.written());
}

TEST(File, ReportsWhatWentWrong) {
    testing_support::TempFolder folder;
    try {
        File::openSharedRead(folder.file("missing/DALMO.001"));
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.failure().kind, OpenFailure::Kind::Missing);
    }
    try {
        File::openWriteLocked(folder.path());
        FAIL();
    } catch (const FileError& error) {
        EXPECT_FALSE(error.isSharingConflict());
    }
    testing_support::writeBytes(folder.file("a"), "1234");
    File readOnly = File::openSharedRead(folder.file("a"));
    const char bytes[] = "zz";
    EXPECT_THROW(readOnly.writeAt(0, bytes), FileError);
}

// Peeking at the start of many small files: from an offset, short at the end, and never waiting
// on a pipe that happens to carry a listed name.
TEST(File, PeeksAtAFileWithOneReadAndNoLock) {
    testing_support::TempFolder folder;
    testing_support::writeBytes(folder.file("100001.lku"), "0123456789");
    std::string bytes(4, '-');
    EXPECT_EQ(peekFile(folder.file("100001.lku"), 3, bytes), 4u);
    EXPECT_EQ(bytes, "3456");
    EXPECT_EQ(peekFile(folder.file("100001.lku"), 8, bytes), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "89");
    // An exclusive holder does not stop the peek.
    const File held = File::openExclusive(folder.file("100001.lku"));
    EXPECT_EQ(peekFile(folder.file("100001.lku"), 0, bytes), 4u);
    try {
        peekFile(folder.file("100002.lku"), 0, bytes);
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.failure().kind, OpenFailure::Kind::Missing);
    }
    ASSERT_EQ(::mkfifo(nativePath(folder.file("100003.lku")).c_str(), 0600), 0);
    EXPECT_THROW(peekFile(folder.file("100003.lku"), 0, bytes), FileError);
    EXPECT_THROW(peekFile(folder.path(), 0, bytes), FileError);
}

}  // namespace
}  // namespace platform
