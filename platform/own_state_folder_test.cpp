/*
 * Checks where the user's state folder lies, that folders made on the way are private, and that
 * entries which are not the user's own are refused. The cases act on real entries under temporary
 * folders and on the process's own environment and file mask. Findings are matched by a part of
 * their Finnish wording, so rewording them in the library means changing the tables here too.
 */
#include "platform/own_state_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::ScopedVariable;
using testing_support::TempFolder;

// lstat reports a link itself, not its target. The mask 07777 drops the file type but keeps the
// setuid, setgid and sticky bits, so a comparison with 0700 fails on those too.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(OwnStateFolder, IsTheStateHomeElseTheHomesLocalState) {
    struct Case {
        const char* state;
        const char* home;
        std::string folder;
    };
    // The second case has a slash at the end already and must not get another. An empty state home
    // counts as none, as the fifth case shows.
    for (const Case& c : std::vector<Case>{
             {"/var/tila", "/home/kassa", "/var/tila/Daskivorn Oy/"},
             {"/var/tila/", nullptr, "/var/tila/Daskivorn Oy/"},
             {nullptr, "/home/kassa", "/home/kassa/.local/state/Daskivorn Oy/"},
             // A relative state home is not one (the base directory rules): the home's is used.
             {"tila", "/home/kassa", "/home/kassa/.local/state/Daskivorn Oy/"},
             {"", nullptr, ""},
             {nullptr, nullptr, ""},
         }) {
        SCOPED_TRACE(std::string(c.state ? c.state : "(none)") + ", " +
                     (c.home ? c.home : "(none)"));
        const ScopedVariable state("XDG_STATE_HOME", c.state);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(userStateFolder(), c.folder);
    }
}

// Every folder made on the way is the user's alone, whatever the process's mask.
TEST(OwnStateFolder, FoldersAreMadeForTheUserAlone) {
    const TempFolder root;
    // With the mask at 0 no bit is taken away, so the 0700 below must come from makeOwnFolder
    // itself; a mask of 077 would turn even a requested 0777 into 0700.
    const mode_t mask = ::umask(0);
    const std::string folder = root.file("a/b/c/");
    makeOwnFolder(folder);
    ::umask(mask);
    for (const std::string& made : {root.file("a"), root.file("a/b"), root.file("a/b/c")}) {
        EXPECT_EQ(modeOf(made), 0700u) << made;
    }
    // Made already, it is taken as it is.
    makeOwnFolder(folder);
    EXPECT_EQ(notOwnFinding(folder, true), std::nullopt);
}

// What is found in the user's folder is refused unless it is the user's own: a link, another
// kind of entry, a folder others may write to. A FIFO does not hold the reader.
TEST(OwnStateFolder, WhatIsNotTheUsersOwnIsRefused) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool asFolder;
        std::string finding;
    };
    for (const Case& c : std::vector<Case>{
             {"a link to a folder",
              [](const std::string& path) {
                  // The target is a folder made by the same user, so it is the link that has to be
                  // refused.
                  std::filesystem::create_directory(path + ".kohde");
                  std::filesystem::create_directory_symlink(path + ".kohde", path);
              },
              true, "symbolinen linkki"},
             {"a file for a folder",
              [](const std::string& path) { testing_support::writeBytes(path, "x"); }, true,
              w("ei ole kansio")},
             {"a folder others may write",
              [](const std::string& path) {
                  // chmod is not subject to the umask. A folder created with 0777 under a mask of
                  // 022 would be 0755, closed to others, and the case would test nothing.
                  std::filesystem::create_directory(path);
                  ::chmod(path.c_str(), 0777);
              },
              true, w("muutkin käyttäjät")},
             {"a link to a file",
              [](const std::string& path) {
                  // The target holds "x": a reader that followed the link would show it in
                  // `bytes`, which must stay empty.
                  testing_support::writeBytes(path + ".kohde", "x");
                  std::filesystem::create_symlink(path + ".kohde", path);
              },
              false, "symbolinen linkki"},
             {"a FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, false,
              w("ei ole tavallinen tiedosto")},
             {"a folder for a file",
              [](const std::string& path) { std::filesystem::create_directory(path); }, false,
              w("ei ole tavallinen tiedosto")},
         }) {
        SCOPED_TRACE(c.name);
        const TempFolder root;
        const std::string path = root.file("kohta");
        c.make(path);
        const std::optional<std::string> finding = notOwnFinding(path, c.asFolder);
        // Stops the test here, as the next line dereferences the finding.
        ASSERT_TRUE(finding.has_value());
        EXPECT_NE(finding->find(c.finding), std::string::npos) << *finding;
        if (c.asFolder) {
            // A slash at the end makes the system resolve a link before looking at it, so the link
            // case passes only if the link is noticed in spite of the slash.
            EXPECT_THROW(makeOwnFolder(path + "/"), FileError);
        } else {
            const OwnFileRead read = readOwnFile(path);
            // A refused file is still present, which lets a caller tell it from a missing one; the
            // refusal is returned, not thrown.
            EXPECT_TRUE(read.present);
            EXPECT_EQ(read.bytes, "");
            EXPECT_NE(read.notOwn.find(c.finding), std::string::npos) << read.notOwn;
        }
    }
}

TEST(OwnStateFolder, TheUsersOwnFileIsReadWholeAndAMissingOneIsAbsent) {
    const TempFolder root;
    // The zero byte would end a C string at 5000, and the length is more than one 4096-byte read
    // would bring.
    std::string bytes(10000, 'x');
    bytes[5000] = '\0';
    testing_support::writeBytes(root.file("oma"), bytes);
    const OwnFileRead read = readOwnFile(root.file("oma"));
    EXPECT_TRUE(read.present);
    EXPECT_EQ(read.notOwn, "");
    EXPECT_EQ(read.bytes, bytes);
    const OwnFileRead missing = readOwnFile(root.file("puuttuu"));
    EXPECT_FALSE(missing.present);
}

}  // namespace
}  // namespace platform
