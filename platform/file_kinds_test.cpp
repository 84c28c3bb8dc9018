// Whatever stands at a file's name (a FIFO, a socket, a device node, a folder, a symbolic link, a
// hard link to a file elsewhere), no open of the file layer waits on it or writes through it: the
// open is refused at once and names the file and what stands there, or (a read through a hard
// link) reads the file as any other. Each case runs in a child process with a limit far above
// what it takes, so that a hang fails that case alone.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "platform/file.h"
#include "platform/flush_group.h"
#include "platform/link_free_path.h"
#include "tests/support/bounded_child.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::PlantedKind;

struct Opening {
    const char* what;
    std::function<void(const std::string& path)> open;
    bool writes;            // refused at a hard link too
    bool onlyEnds = false;  // a flush: what it says of what is no file is its own; it must end
};

// What the child tells: "opened", or the failure's kind and text.
std::string tried(const Opening& opening, const std::string& path) {
    try {
        opening.open(path);
        return "opened";
    } catch (const FileError& error) {
        return (error.failure().kind == OpenFailure::Kind::NotRegularFile ? "refused: "
                                                                          : "failed: ") +
               std::string(error.what());
    }
}

mode_t kindAt(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

TEST(FileKinds, NoOpenWaitsOnOrWritesThroughWhatStandsAtAFilesName) {
    char peeked[8];
    const Opening openings[] = {
        {"a shared read", [](const std::string& p) { (void)File::openSharedRead(p); }, false},
        {"a read that creates a missing file",
         [](const std::string& p) {
             (void)File::open(p, Access::Read, Share::DenyNone, Create::IfMissing);
         },
         false},
        {"a write-locked open", [](const std::string& p) { (void)File::openWriteLocked(p); }, true},
        {"an exclusive open", [](const std::string& p) { (void)File::openExclusive(p); }, true},
        {"a write-locked open within a limit",
         [](const std::string& p) {
             (void)File::openWriteLockedWithin(p, std::chrono::milliseconds(0));
         },
         true},
        {"a write-locked open that waits",
         [](const std::string& p) {
             (void)File::openWriteLockedWithin(p, std::chrono::milliseconds(10'000));
         },
         true},
        {"a peek", [&peeked](const std::string& p) { (void)peekFile(p, 0, peeked); }, false},
        {"a flush", [](const std::string& p) { flushFile(p); }, false, true},
    };
    // The data folder, whose links are refused on the whole way, and a till's own folder.
    for (const bool dataFolder : {true, false}) {
        SCOPED_TRACE(dataFolder ? "in the data folder" : "in an own folder");
        for (const PlantedKind kind : testing_support::plantableKinds()) {
            SCOPED_TRACE(testing_support::describe(kind));
            for (const Opening& opening : openings) {
                SCOPED_TRACE(opening.what);
                testing_support::TempFolder folder;
                testing_support::TempFolder outside;
                const std::string precious = outside.file("precious.txt");
                testing_support::writeBytes(precious, "arvokas");
                if (dataFolder) refuseLinksBelow(folder.path());
                const std::string path = folder.file("DALMO.002");
                testing_support::plant(kind, path, precious);
                const mode_t planted = kindAt(path);

                const auto outcome =
                    testing_support::runInChild([&] { return tried(opening, path); });

                ASSERT_TRUE(outcome.ended) << "hung or died: " << outcome.said;
                const bool readsThrough = kind == PlantedKind::HardLink && !opening.writes;
                if (readsThrough) {
                    EXPECT_EQ(outcome.said, "opened");
                } else if (!opening.onlyEnds) {
                    EXPECT_TRUE(outcome.said.starts_with("refused: ")) << outcome.said;
                    EXPECT_NE(outcome.said.find(path), std::string::npos) << outcome.said;
                    EXPECT_NE(outcome.said.find(testing_support::toldAs(kind)), std::string::npos)
                        << outcome.said;
                }
                EXPECT_EQ(testing_support::readBytes(precious), "arvokas");
                EXPECT_EQ(kindAt(path), planted);
            }
        }
    }
}

// A group begins each flush before it waits for it; what it says of whatever stands at a file's
// name, and what it leaves there, is what a flush alone says and leaves: a kind of file with
// nothing to write out has nothing to begin.
TEST(FileKinds, AFlushInAGroupSaysOfWhatStandsAtANameWhatAFlushAloneSays) {
    for (const PlantedKind kind : testing_support::plantableKinds()) {
        SCOPED_TRACE(testing_support::describe(kind));
        testing_support::TempFolder folder;
        testing_support::TempFolder outside;
        const std::string precious = outside.file("precious.txt");
        testing_support::writeBytes(precious, "arvokas");
        refuseLinksBelow(folder.path());
        const std::string path = folder.file("DALMO.002");
        testing_support::plant(kind, path, precious);
        const mode_t planted = kindAt(path);
        const Opening alone{"alone", [](const std::string& p) { flushFile(p); }, false};
        const Opening grouped{"in a group",
                              [](const std::string& p) {
                                  FlushGroup group;
                                  group.addFile(p);
                                  group.run();
                              },
                              false};

        const auto aloneSaid = testing_support::runInChild([&] { return tried(alone, path); });
        const auto groupSaid = testing_support::runInChild([&] { return tried(grouped, path); });

        ASSERT_TRUE(aloneSaid.ended && groupSaid.ended) << aloneSaid.said << groupSaid.said;
        EXPECT_EQ(groupSaid.said, aloneSaid.said);
        EXPECT_EQ(testing_support::readBytes(precious), "arvokas");
        EXPECT_EQ(kindAt(path), planted);
    }
}

// A file written in place that has a second name is refused only for writing, and a file replaced
// by a rename is not held back by one: the new file takes the name, and the other name keeps the
// old content.
TEST(FileKinds, ASecondNameStopsWritesInPlaceButNotAReplaceByRename) {
    testing_support::TempFolder folder;
    testing_support::TempFolder outside;
    const std::string precious = outside.file("precious.txt");
    testing_support::writeBytes(precious, "arvokas");
    refuseLinksBelow(folder.path());
    testing_support::plant(PlantedKind::HardLink, folder.file("TAULU.DAT"), precious);
    EXPECT_EQ(File::openSharedRead(folder.file("TAULU.DAT")).readAll(), "arvokas");
    EXPECT_THROW(File::openWriteLocked(folder.file("TAULU.DAT")), FileError);
    testing_support::writeBytes(folder.file("TAULU.DAT~"), "uusi");
    renameFile(folder.file("TAULU.DAT~"), folder.file("TAULU.DAT"));
    EXPECT_EQ(testing_support::readBytes(folder.file("TAULU.DAT")), "uusi");
    EXPECT_EQ(testing_support::readBytes(precious), "arvokas");
    File written = File::openWriteLocked(folder.file("TAULU.DAT"));
    written.writeAt(0, std::string("UUSI"));
    EXPECT_EQ(testing_support::readBytes(precious), "arvokas");
}

}  // namespace
}  // namespace platform
