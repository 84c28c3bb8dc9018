// What anyone who can write a folder lays at a work name ("~", ".uusi", ".KESKEN~") is moved aside
// as it is, never followed, written through or removed, and named; a work file left by the
// program's own earlier run stays for the write to empty. A replace whole writes its file past
// what stood at its work name. A work file a cut write left goes when no write can be under way,
// or is taken over by the next write.

#include <gtest/gtest.h>

#include <string>

#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/text.h"
#include "platform/whole_file.h"
#include "platform/work_name.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/temp_folder.h"

namespace platform::work_name_testing {

using testing_support::PlantedKind;
using testing_support::readBytes;
using testing_support::writeBytes;

TEST(WorkName, WhatStandsAtAWorkNameGoesAsideAsItIsAndNamed) {
    for (const PlantedKind kind : testing_support::plantableKinds()) {
        SCOPED_TRACE(testing_support::describe(kind));
        const testing_support::TempFolder folder;
        const testing_support::TempFolder outside;
        writeBytes(outside.file("arvokas.txt"), "arvokas");
        // Hard links stay on one file system.
        const std::string target =
            kind == PlantedKind::HardLink ? folder.file("toinen.txt") : outside.file("arvokas.txt");
        if (kind == PlantedKind::HardLink) writeBytes(target, "arvokas");
        const std::string work = folder.file("DALMO.01K~");
        testing_support::plant(kind, work, target);
        const unsigned planted = testing_support::kindAt(work);
        // One earlier thing set aside holds the first free name already.
        writeBytes(work + ".VIALLINEN", "aiempi");

        const std::optional<WorkNameCleared> cleared = clearWorkName(work);

        ASSERT_TRUE(cleared.has_value());
        EXPECT_EQ(cleared->work, work);
        EXPECT_EQ(cleared->aside, work + ".VIALLINEN2");
        EXPECT_EQ(testing_support::kindAt(work), 0u);
        EXPECT_EQ(testing_support::kindAt(work + ".VIALLINEN2"), planted);
        EXPECT_EQ(readBytes(work + ".VIALLINEN"), "aiempi");
        EXPECT_EQ(readBytes(target), "arvokas");
        const std::string told = clearedText(*cleared);
        EXPECT_NE(told.find(work + " oli "), std::string::npos) << toUtf8(told);
        EXPECT_NE(told.find(testing_support::toldAs(kind)), std::string::npos) << toUtf8(told);
        EXPECT_NE(told.find(work + ".VIALLINEN2"), std::string::npos) << toUtf8(told);
    }
}

TEST(WorkName, AWorkFileOfItsOwnOrNoneIsLeftAlone) {
    const testing_support::TempFolder folder;
    const std::string work = folder.file("DALMO.01L.uusi");
    EXPECT_FALSE(clearWorkName(work).has_value());
    writeBytes(work, "kesken");
    EXPECT_FALSE(clearWorkName(work).has_value());
    EXPECT_EQ(readBytes(work), "kesken");
    EXPECT_EQ(testing_support::kindAt(work + ".VIALLINEN"), 0u);
}

TEST(WorkName, AFileReplacedWholeIsWrittenPastWhatStoodAtItsWorkName) {
    for (const PlantedKind kind : testing_support::plantableKinds()) {
        SCOPED_TRACE(testing_support::describe(kind));
        const testing_support::TempFolder folder;
        const std::string other = folder.file("toinen.txt");
        writeBytes(other, "arvokas");
        const std::string path = folder.file("DALMO.KPA");
        writeBytes(path, "vanha");
        testing_support::plant(kind, path + "~", other);

        const WholeFileReplace replace = replaceFileWhole(path, "uusi", true);

        EXPECT_TRUE(replace.written) << replace.cause;
        EXPECT_EQ(readBytes(path), "uusi");
        EXPECT_EQ(readBytes(other), "arvokas");
        ASSERT_TRUE(replace.cleared.has_value());
        EXPECT_EQ(replace.cleared->aside, path + "~.VIALLINEN");
        EXPECT_NE(testing_support::kindAt(path + "~.VIALLINEN"), 0u);
        EXPECT_EQ(testing_support::kindAt(path + "~"), 0u);
    }
}

// A work file a cut write left is removed when no write through it can be under way, and every
// kind of entry that is no work of the program's goes aside as it is, as before a write.
TEST(WorkName, AWorkFileLeftByACutIsRemovedAndAnythingElseGoesAside) {
    const testing_support::TempFolder folder;
    const std::string work = folder.file("DALMO.KPX~");
    writeBytes(folder.file("DALMO.KPX"), "vanha");
    writeBytes(work, "uusi kuitti, puolik");
    EXPECT_FALSE(removeLeftWorkName(work).has_value());
    EXPECT_EQ(testing_support::kindAt(work), 0u);
    EXPECT_EQ(testing_support::kindAt(work + ".VIALLINEN"), 0u);
    EXPECT_EQ(readBytes(folder.file("DALMO.KPX")), "vanha");
    EXPECT_FALSE(removeLeftWorkName(work).has_value());

    for (const PlantedKind kind : testing_support::plantableKinds()) {
        SCOPED_TRACE(testing_support::describe(kind));
        const testing_support::TempFolder planted;
        const testing_support::TempFolder outside;
        const std::string target = kind == PlantedKind::HardLink ? planted.file("toinen.txt")
                                                                 : outside.file("arvokas.txt");
        writeBytes(target, "arvokas");
        const std::string at = planted.file("kuitti.txt.uusi");
        testing_support::plant(kind, at, target);
        const unsigned kindPlanted = testing_support::kindAt(at);

        const std::optional<WorkNameCleared> cleared = removeLeftWorkName(at);

        ASSERT_TRUE(cleared.has_value());
        EXPECT_EQ(cleared->aside, at + ".VIALLINEN");
        EXPECT_EQ(testing_support::kindAt(at), 0u);
        EXPECT_EQ(testing_support::kindAt(at + ".VIALLINEN"), kindPlanted);
        EXPECT_EQ(readBytes(target), "arvokas");
    }
}

// The next replace of the file takes over the work file a cut left, longer than its own bytes:
// the file holds exactly the new bytes and the work name is gone.
TEST(WorkName, TheNextWholeWriteTakesOverTheWorkFileACutLeft) {
    const testing_support::TempFolder folder;
    const std::string path = folder.file("DALMO.KPX.KESKEN");
    writeBytes(path + "~", "1040 0123456789ABCDEF0123456789ABCDEF");
    const WholeFileReplace replace = replaceFileWhole(path, "14\r\n", true);
    EXPECT_TRUE(replace.written) << replace.cause;
    EXPECT_FALSE(replace.cleared.has_value());
    EXPECT_EQ(readBytes(path), "14\r\n");
    EXPECT_EQ(testing_support::kindAt(path + "~"), 0u);
}

}  // namespace platform::work_name_testing
