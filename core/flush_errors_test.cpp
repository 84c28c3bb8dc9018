// A flush that fails is a failure: a disk error (EIO), a full disk or quota (ENOSPC, EDQUOT) and a
// file system that stopped its journal after a disk error (EROFS) fail every flush of a file or a
// folder, whatever flushes before it said; only a folder, a kind of file that some file systems
// cannot flush, may answer EINVAL and count as flushed. The platform's flush calls are tested here,
// where the test layer under the file calls can make the flush fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/flush_group.h"
#include "platform/registry.h"
#include "tests/support/file_calls.h"
#include "tests/support/temp_folder.h"

namespace core {
namespace {

struct FlushCase {
    int error;
    bool fileFlushed;    // a regular file's flush counts as done
    bool folderFlushed;  // a folder's flush counts as done
};

constexpr FlushCase kFlushCases[] = {
    {EIO, false, false},    {EROFS, false, false}, {ENOSPC, false, false},
    {EDQUOT, false, false}, {EINVAL, false, true},
};

// Whether `flush` returned rather than threw while every flush failed with `error`.
template <class Flush>
bool flushedWith(int error, const Flush& flush) {
    testing_support::FailingDiskFrom failing(1, error);
    try {
        flush();
    } catch (const platform::FileError& failure) {
        EXPECT_NE(std::string(failure.what()).find("DALMO"), std::string::npos) << failure.what();
        return false;
    }
    return true;
}

TEST(FlushErrors, EveryErrorButAFolderWithoutAFlushFailsTheFlush) {
    for (const FlushCase& c : kFlushCases) {
        SCOPED_TRACE("error " + std::to_string(c.error));
        testing_support::TempFolder folder;
        const std::string path = folder.file("DALMO.004");
        testing_support::writeBytes(path, "tosite");
        const platform::File file = platform::File::open(
            path, platform::Access::ReadWrite, platform::Share::DenyWrite, platform::Create::No);
        EXPECT_EQ(flushedWith(c.error, [&] { file.sync(); }), c.fileFlushed);
        EXPECT_EQ(flushedWith(c.error, [&] { platform::flushFile(path); }), c.fileFlushed);
        const std::string named = folder.file("DALMO.DIR/");
        platform::makeFolder(named.substr(0, named.size() - 1));
        EXPECT_EQ(flushedWith(c.error, [&] { platform::flushFolder(named); }), c.folderFlushed);
        // A group begins each flush before it waits for any: the beginning fails as the flush.
        const auto inGroup = [](const auto& add) {
            return [add] {
                platform::FlushGroup group;
                add(group);
                group.run();
            };
        };
        EXPECT_EQ(flushedWith(c.error, inGroup([&](platform::FlushGroup& g) { g.add(file); })),
                  c.fileFlushed);
        EXPECT_EQ(flushedWith(c.error, inGroup([&](platform::FlushGroup& g) { g.addFile(path); })),
                  c.fileFlushed);
        EXPECT_EQ(
            flushedWith(c.error, inGroup([&](platform::FlushGroup& g) { g.addFolder(named); })),
            c.folderFlushed);
    }
}

// The settings file is written under a work name, flushed, renamed into place and its folder
// flushed; a disk failing from any of these calls on is told as the settings not written, but a
// folder without a flush.
TEST(FlushErrors, TheSettingsFileIsToldUnwrittenWhenAnyFlushFails) {
    for (const FlushCase& c : kFlushCases) {
        int failedCalls = 0;
        int told = 0;
        for (int call = 1;; ++call) {
            SCOPED_TRACE("error " + std::to_string(c.error) + " from call " + std::to_string(call));
            ASSERT_LT(call, 10);
            testing_support::TempFolder folder;
            platform::Registry registry(folder.file("registry.ini"));
            registry.set("Asiakas", "Polku", "C:\\");
            testing_support::FailingDiskFrom failing(call, c.error);
            bool thrown = false;
            try {
                registry.set("Asiakas", "Datat", "D:\\");
            } catch (const std::runtime_error&) {
                thrown = true;
            }
            if (!failing.reached()) {
                EXPECT_FALSE(thrown);
                break;
            }
            ++failedCalls;
            if (thrown) ++told;
        }
        EXPECT_GE(failedCalls, 2);
        // The folder's flush comes last.
        EXPECT_EQ(told, c.folderFlushed ? failedCalls - 1 : failedCalls);
    }
}

// A group's flushes are waited for side by side but begun in the order they were added, and
// counted where they are begun: the n-th flush that fails is the n-th added, on every run. A flush
// that fails once fails the group, naming it, once every other flush of the group has been made;
// a disk failing from the n-th flush on refuses that flush's beginning, and the group begins none
// after it, waits for those begun before it, and fails naming it. A file or folder added by its
// name is flushed as one held open is.
TEST(FlushErrors, AGroupFailsWithTheFlushThatFailedAndMakesThoseBegunBesideIt) {
    testing_support::TempFolder folder;
    const std::vector<std::string> names = {"DALMO.004", "DALMO.000", "DALMO.002", "DALMO.005"};
    for (const std::string& name : names) testing_support::writeBytes(folder.file(name), "tosite");
    platform::makeFolder(folder.file("DALMO.DIR"));
    // In the order added: the two files held open, the two by name, then the folder.
    const std::vector<std::string> flushed = {"DALMO.004", "DALMO.000", "DALMO.002", "DALMO.005",
                                              "DALMO.DIR"};
    const std::string under = std::filesystem::canonical(folder.path()).string() + "/";
    for (const bool once : {true, false}) {
        for (std::size_t failing = 1; failing <= flushed.size() + 1; ++failing) {
            SCOPED_TRACE((once ? "flush " : "a failing disk from flush ") +
                         std::to_string(failing));
            testing_support::FileCallRecorder calls(folder.path());
            const platform::File first = platform::File::openWriteLocked(folder.file(names[0]));
            const platform::File second = platform::File::openWriteLocked(folder.file(names[1]));
            platform::FlushGroup group;
            group.add(first);
            group.add(second);
            group.addFile(folder.file(names[2]));
            group.addFile(folder.file(names[3]));
            group.addFolder(folder.file("DALMO.DIR/"));
            std::string failure;
            {
                const auto met =
                    once ? testing_support::armFailingFlush(static_cast<int>(failing))
                         : testing_support::armFailingDisk(static_cast<int>(failing), EIO, under);
                try {
                    group.run();
                } catch (const platform::FileError& error) {
                    failure = error.what();
                }
                EXPECT_EQ(met(), failing <= flushed.size());
            }
            // The files' flushes as recorded (the folder's is not among the folder's files).
            std::vector<std::string> made;
            for (const std::string& call : calls.take())
                if (call.starts_with("flush ")) made.push_back(call.substr(6));
            std::vector<std::string> expected(flushed.begin(), flushed.end() - 1);
            if (failing <= flushed.size()) {
                EXPECT_NE(failure.find(flushed[failing - 1]), std::string::npos) << failure;
                if (once) {
                    std::erase(expected, flushed[failing - 1]);
                } else {
                    expected.resize(std::min(expected.size(), failing - 1));
                }
            } else {
                EXPECT_EQ(failure, "");
            }
            EXPECT_EQ(made, expected);
        }
    }
}

}  // namespace
}  // namespace core
