/*
 * Plants two links in a temporary folder and then asks for a series of names, checking for each
 * whether it passes and, if so, that the result is the folder followed by the name exactly as
 * given.
 */
#include "platform/confined_path.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include <unistd.h>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

TEST(ConfinedPath, OnlyNamesInsideTheFolderOrItsOwnSubfoldersPass) {
    testing_support::TempFolder outside;
    testing_support::TempFolder data;
    data.subfolder("upload");
    data.subfolder("other");
    testing_support::writeBytes(outside.file("precious.txt"), "x");
    // Links planted in the folder: one for a file, one for a subfolder the program uses.
    ASSERT_EQ(::symlink(outside.file("precious.txt").c_str(), data.file("LINKED.TXT").c_str()), 0);
    // "download" is also among the allowed subfolders below, so its name alone would pass and the
    // refusal has to come from the link check. "other" is the opposite case: a real folder that is
    // not on the list.
    ASSERT_EQ(::symlink(outside.path().c_str(), data.file("download").c_str()), 0);
    constexpr std::array<std::string_view, 2> kSubfolders{"upload", "download"};

    // The passing files are never created, which shows that a name need not exist. "UPLOAD/X.LKU"
    // matches the subfolder "upload" yet comes back in capitals.
    const struct {
        std::string name;
        bool passes;
    } cases[] = {
        {"DALMO.001", true},
        {"upload/X.LKU", true},
        {"UPLOAD/X.LKU", true},
        {"", false},
        {outside.file("precious.txt"), false},
        {"/etc/passwd", false},
        {"../precious.txt", false},
        {"upload/../../precious.txt", false},
        {"./DALMO.001", false},
        {"upload//X.LKU", false},
        {"upload/", false},
        {"other/X.LKU", false},
        {"LINKED.TXT", false},
        {"download/precious.txt", false},
        {"C:\\precious.txt", false},
    };
    for (const auto& c : cases) {
        const auto path = confinedPath(data.path(), c.name, kSubfolders);
        EXPECT_EQ(path.has_value(), c.passes) << c.name;
        if (c.passes) {
            EXPECT_EQ(*path, data.path() + c.name);
        }
    }
}

}  // namespace
}  // namespace platform
