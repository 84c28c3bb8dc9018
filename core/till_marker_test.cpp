#include "core/till_marker.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/program_exit.h"
#include "core/record_files.h"
#include "tests/support/file_calls.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::numberedPrompt;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;
using testing_support::writeNumberedMessages;

void writeJournalOf(TestTill& t, std::size_t records, std::size_t extraBytes = 0) {
    writeBytes(t.folder->file("DALMO.004"), std::string(records * 104 + extraBytes, 'x'));
}

TEST(TillMarker, HoldsTheJournalLengthAtTheStartOfTheDay) {
    TestTill t("01");
    manageDataFiles(*t, 0);
    writeJournalOf(t, 3, 50);  // a torn last record is not counted
    writeTillMarker(*t);
    EXPECT_EQ(readBytes(t.folder->file("DALMO.01@")), "3\r\n");

    // A restart later in the day keeps the day's start.
    writeJournalOf(t, 10);
    writeTillMarker(*t);
    EXPECT_EQ(readBytes(t.folder->file("DALMO.01@")), "3\r\n");
    EXPECT_TRUE(t.boxes.shown().empty());
}

// A marker left empty would be kept for the rest of the day, and the day close would find no
// start in it.
TEST(TillMarker, AWriteCutShortLeavesNoMarkerOrAWholeOne) {
    using testing_support::CutShort;
    for (const CutShort how : {CutShort::Killed, CutShort::Torn}) {
        for (int change = 1;; ++change) {
            SCOPED_TRACE("change " + std::to_string(change));
            TestTill t("01");
            writeJournalOf(t, 3);
            const bool cut =
                testing_support::runCutShortAt(change, how, [&] { writeTillMarker(*t); });
            const std::string marker = t.folder->file("DALMO.01@");
            EXPECT_TRUE(!platform::fileExists(marker) || readBytes(marker) == "3\r\n")
                << readBytes(marker);
            writeTillMarker(*t);
            EXPECT_EQ(readBytes(marker), "3\r\n");
            EXPECT_TRUE(t.boxes.shown().empty());
            if (!cut) break;
        }
    }
}

TEST(TillMarker, InsideTheBracketTheJournalStaysOpenForWriting) {
    TestTill t("01");
    manageDataFiles(*t, 0);
    writeJournalOf(t, 5);
    enterWriteMode(*t);
    writeTillMarker(*t);
    EXPECT_EQ(readBytes(t.folder->file("DALMO.01@")), "5\r\n");
    ASSERT_TRUE(t->files.isOpen(kJournalSlot));
    EXPECT_EQ(t->files.at(kJournalSlot).access(), platform::Access::ReadWrite);
    leaveWriteMode(*t);
}

TEST(TillMarker, AMarkerThatCannotBeWrittenEndsTheProgramWithMessage127) {
    TestTill t("01");
    writeNumberedMessages(*t);
    manageDataFiles(*t, 0);
    std::filesystem::create_directory(t.folder->file("DALMO.01@"));  // a name taken by a folder
    EXPECT_THROW(writeTillMarker(*t), ProgramExit);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt, numberedPrompt(127));
    EXPECT_FALSE(t->files.isOpen(kSystemSlot));
}

TEST(TillMarker, StoppedTillsLoseTheirMarkers) {
    TestTill t("01");
    manageDataFiles(*t, 0);  // holds its own DALMO.01H
    writeBytes(t.folder->file("DALMO.02H"), "");
    writeBytes(t.folder->file("dalmo.03h"), "");
    for (const char* name : {"DALMO.01@", "DALMO.02@", "dalmo.03@", "DALMO.04@"}) {
        writeBytes(t.folder->file(name), "7\r\n");
    }
    EXPECT_TRUE(checkOtherTillsStopped(*t));
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_EQ(platform::listFolder(t->dataFolder, "*@"), std::vector<std::string>{"DALMO.01@"});
    // The lock files are only probed, never removed.
    EXPECT_TRUE(platform::fileExists(t.folder->file("DALMO.02H")));
}

TEST(TillMarker, TheOwnFilesAreKnownWhateverTheirCase) {
    TestTill t("0a");
    manageDataFiles(*t, 0);  // holds DALMO.0aH
    writeBytes(t.folder->file("dalmo.0A@"), "7\r\n");
    writeBytes(t.folder->file("DALMO.0B@"), "7\r\n");
    EXPECT_TRUE(checkOtherTillsStopped(*t));
    EXPECT_EQ(platform::listFolder(t->dataFolder, "*@"), std::vector<std::string>{"dalmo.0A@"});
}

TEST(TillMarker, AWorkingTillStopsThePurgeWithMessage155) {
    TestTill t("01");
    TestTill other(t, "02");
    writeNumberedMessages(*t);
    manageDataFiles(*t, 0);
    manageDataFiles(*other, 0);  // holds DALMO.02H open
    writeBytes(t.folder->file("DALMO.02@"), "7\r\n");
    EXPECT_FALSE(checkOtherTillsStopped(*t));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt, numberedPrompt(155));
    EXPECT_TRUE(platform::fileExists(t.folder->file("DALMO.02@")));

    // In the menu the other till has closed its data files and counts as stopped.
    manageDataFiles(*other, 5);
    EXPECT_TRUE(checkOtherTillsStopped(*t));
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMO.02@")));
}

}  // namespace
}  // namespace core
