/*
 * Checks on a real file system that file operations refuse a link below a folder given to
 * refuseLinksBelow, and that links elsewhere still work. The first test runs a table of operations
 * against links at several depths, comparing the folder behind the link before and after, so an
 * operation that reports an error yet changes something fails too. The second covers the paths
 * that must stay usable. Refused folders are remembered for the whole process, so the tests use
 * temporary folders of their own.
 */
#include "platform/link_free_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/file.h"
#include "platform/hard_link.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

// Every entry below `folder` by its relative name, with a file's bytes or a folder's "/".
std::map<std::string, std::string> contents(const std::string& folder) {
    // Maps names to bytes, so comparing two results shows an entry added, removed, renamed or
    // rewritten.
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().string().substr(folder.size());
        found[name] = entry.is_directory() ? "/" : readBytes(entry.path().string());
    }
    return found;
}

// Each way the program touches a file, aimed through a subfolder of the data folder that is a
// link to a folder elsewhere: refused (an error naming the link in Finnish, or nothing done),
// and the folder elsewhere is as it was.
TEST(LinkFreePath, NoOperationPassesALinkAtASubfolderOfTheDataFolder) {
    struct Case {
        // `data` is the refusing folder itself, where a case can put a source file or aim a rename
        // outside the link.
        std::string what;
        // Tries the operation on `path`, a file in the linked folder; the error's text, if any.
        std::function<std::string(const std::string& path, const std::string& data)> run;
    };
    // Turns a thrown FileError into its text. A step that throws nothing gives an empty string,
    // which then fails the search for "linkki" below, so an operation that wrongly succeeds is
    // caught.
    const auto told = [](const std::function<void()>& step) -> std::string {
        try {
            step();
        } catch (const FileError& error) {
            return error.what();
        }
        return {};
    };
    const Case cases[] = {
        {"an open for writing",
         [&](const std::string& path, const std::string&) {
             return told([&] { File::openWriteLocked(path).writeAt(0, std::string("x")); });
         }},
        {"a new file",
         [&](const std::string& path, const std::string&) {
             return told([&] {
                 // The name does not exist behind the link, so a file created there would show up
                 // as a new entry in the comparison.
                 File::open(path + ".UUSI", Access::ReadWrite, Share::DenyNone, Create::IfMissing);
             });
         }},
        {"a read", [&](const std::string& path,
                       const std::string&) { return told([&] { File::openSharedRead(path); }); }},
        {"a peek",
         [&](const std::string& path, const std::string&) {
             char buffer[4];
             return told([&] { peekFile(path, 0, buffer); });
         }},
        {"a rename out of it",
         [&](const std::string& path, const std::string& data) {
             return told([&] { renameFile(path, data + "POIS.TXT"); });
         }},
        {"a rename into it",
         [&](const std::string& path, const std::string& data) {
             // The source lies straight in the data folder, with no link on its way, so the
             // refusal has to come from the target. Its bytes differ from those of precious.txt,
             // so an overwrite would be seen.
             writeBytes(data + "TANNE.TXT", "pahaa");
             return told([&] { renameFile(data + "TANNE.TXT", path); });
         }},
        {"a rename of any entry into it",
         [&](const std::string& path, const std::string& data) {
             writeBytes(data + "TANNE.TXT", "pahaa");
             return told([&] { renameEntry(data + "TANNE.TXT", path + ".2"); });
         }},
        {"a delete",
         [&](const std::string& path, const std::string&) {
             // This call reports failure by its result and gives no text. The expectation here is
             // the check, and the fixed "linkki" merely satisfies the text check shared by all
             // cases.
             EXPECT_FALSE(deleteFile(path));
             return std::string("linkki");
         }},
        {"a folder made",
         [&](const std::string& path, const std::string&) {
             EXPECT_FALSE(makeFolder(path + ".D"));
             return std::string("linkki");
         }},
        {"a second name",
         [&](const std::string& path, const std::string& data) {
             writeBytes(data + "TANNE.TXT", "pahaa");
             EXPECT_FALSE(linkFile(data + "TANNE.TXT", path + ".2"));
             return std::string("linkki");
         }},
        {"a listing and a flush",
         [&](const std::string& path, const std::string&) {
             // Cut after the last "/", the path names the linked folder itself. It holds
             // precious.txt, so an empty list shows that the link was not passed.
             EXPECT_TRUE(listFolder(path.substr(0, path.rfind('/') + 1), "*").empty());
             EXPECT_THROW(flushFile(path), FileError);
             return std::string("linkki");
         }},
    };
    // "upload/backup" puts the link one level down, behind a real folder, so the refusal must hold
    // beyond the first part of the path.
    for (const char* linked : {"upload", "upload/backup", "download"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(linked) + ": " + c.what);
            // Fresh folders for each run keep one operation's leftovers, such as TANNE.TXT, out of
            // the next.
            TempFolder outside;
            writeBytes(outside.file("precious.txt"), "arvokas");
            TempFolder dataFolder;
            const std::string data = dataFolder.path();
            refuseLinksBelow(data);
            const std::string link = data + linked;
            // Makes the real "upload" that the nested link needs; for the other two the parent is
            // the data folder, which already exists.
            std::filesystem::create_directories(std::filesystem::path(link).parent_path());
            ASSERT_EQ(::symlink(outside.path().c_str(), link.c_str()), 0);
            const auto before = contents(outside.path());

            const std::string text = c.run(link + "/precious.txt", data);

            EXPECT_EQ(contents(outside.path()), before);
            EXPECT_NE(text.find("linkki"), std::string::npos) << text;
            // Where the message is of this form, it must name the link as the folder at fault,
            // without a closing "/", and not just the file asked for.
            if (text.find("Tiedosto") != std::string::npos) {
                EXPECT_NE(text.find("kansio " + link + " on linkki"), std::string::npos) << text;
            }
        }
    }
}

// Outside such a folder a link is the system's affair, and a link at the folder itself is the
// till's setting: both are followed.
TEST(LinkFreePath, TheFolderItselfAndPathsOutsideItFollowLinks) {
    TempFolder outside;
    writeBytes(outside.file("precious.txt"), "arvokas");
    TempFolder elsewhere;
    const std::string link = elsewhere.file("linkki");
    ASSERT_EQ(::symlink(outside.path().c_str(), link.c_str()), 0);
    // Read before the folder is registered, this shows that the link works; the same read
    // afterwards then shows that registering it changed nothing.
    EXPECT_EQ(File::openSharedRead(link + "/precious.txt").readAll(), "arvokas");
    // The registered folder is itself the link. Refusal begins below it, and precious.txt lies
    // straight in it, so no refused part comes between.
    refuseLinksBelow(link + "/");
    EXPECT_EQ(File::openSharedRead(link + "/precious.txt").readAll(), "arvokas");
    EXPECT_EQ(listFolder(link + "/", "*"), std::vector<std::string>{"precious.txt"});
}

}  // namespace
}  // namespace platform
