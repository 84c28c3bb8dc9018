/*
 * Plants journals, links and folders where a till looks for its rollback journal, then takes the
 * till through a bracket and looks at what is left on the disk and in its message boxes. Each case
 * builds its own folders and till, so no case sees the files of another. The first test varies the
 * entries of the journal and also holds cases that must be rolled back as usual, so that a check
 * grown too strict fails here too. The second varies what stands at the journal's name and at the
 * names for setting it aside, with a work folder that must stay byte for byte the same.
 */
#include "core/rollback_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "core/record_files.h"
#include "core/rollback_journal.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/kill_table.h"
#include "tests/support/planted_journal.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using namespace platform::literals;
using testing_support::kBytesEntry;
using testing_support::kCommitEntry;
using testing_support::kLengthEntry;
using testing_support::kOwedEntry;
using testing_support::kRenameEntry;
using testing_support::kSettledEntry;
using testing_support::plantedEntry;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::TestTill;
using testing_support::writeBytes;

// A journal left in the shared folder by anyone: one that leads outside the data folder or to a
// place no file has is carried out in no part, set aside under the name its message gives, and
// the till goes on into its bracket.
TEST(PlantedRollbackJournal, LeadingOutOfTheFolderOrToNoPlaceIsSetAsideWhole) {
    // Below kFurthestPlace (2 to the power 50), so the plain range check lets it through; the
    // cases built on it are refused only by comparing with the file on the disk.
    constexpr int64_t kTerabyte = int64_t{1} << 40;
    struct Case {
        std::string what;
        std::function<std::string(const testing_support::TempFolder& outside)> journal;
        // True when the journal must be refused whole and kept under the set-aside name; false
        // when it must be rolled back without a message.
        bool setAside;
    };
    // Two records of 356 bytes, 712 in all. The lengths and places in the cases are chosen against
    // this size, and the file must still hold all of it after every case.
    const std::string item(356 * 2, 'a');
    const Case cases[] = {
        {"an absolute name",
         [](const testing_support::TempFolder& outside) {
             // The second entry alone would be in order and would cut DALMO.002 from 712 bytes to
             // 356. The file found whole afterwards shows that one bad name stops the good entries
             // as well.
             return plantedEntry(kLengthEntry, outside.file("autostart.sh"), -1) +
                    plantedEntry(kLengthEntry, "DALMO.002", 356);
         },
         true},
        {"a name up out of the folder",
         [](const testing_support::TempFolder& outside) {
             // The length -1 marks a file the bracket made, which a rollback removes. checkNames
             // passes over such a file when it is missing, but not when its name starts with a
             // slash or holds two dots.
             return plantedEntry(kLengthEntry, outside.fromBeside() + "precious.txt", -1);
         },
         true},
        {"a name through a symbolic link",
         [](const testing_support::TempFolder&) {
             // The places agree with each other (0 + 5 bytes within a length of 5), so checkPlaces
             // has nothing against them. The refusal has to come from the link that stands at the
             // name; followed, it would lead to precious.txt.
             return plantedEntry(kLengthEntry, "LINKKI.TXT", 5) +
                    plantedEntry(kBytesEntry, "LINKKI.TXT", 0, "pahaa");
         },
         true},
        {"a committed rename from outside",
         [](const testing_support::TempFolder& outside) {
             // The commit entry turns the recovery forward: the rename would be finished, not
             // taken back. The name to move from must be checked as strictly as the name to move
             // to.
             return plantedEntry(kRenameEntry, outside.file("precious.txt"), 0, "SAALIS.TXT") +
                    plantedEntry(kCommitEntry, "", 0);
         },
         true},
        {"a length of a terabyte",
         [](const testing_support::TempFolder&) {
             // With no bytes kept, checkPlaces finds 712 bytes filled on the disk against a length
             // of 2 to the power 40: a rollback would have to make the file longer out of nothing.
             return plantedEntry(kLengthEntry, "DALMO.002", kTerabyte);
         },
         true},
        {"bytes kept at a terabyte",
         [](const testing_support::TempFolder&) {
             // The kept byte ends exactly at the noted length, so it passes the check of its own
             // place. It starts far past the 712 bytes on the disk, though, so the gap between is
             // filled by nothing and the length is refused.
             return plantedEntry(kLengthEntry, "DALMO.002", kTerabyte + 1) +
                    plantedEntry(kBytesEntry, "DALMO.002", kTerabyte, "b");
         },
         true},
        {"a negative length",
         [](const testing_support::TempFolder&) {
             // Only -1 has a meaning among the negative lengths; anything below it is damage.
             return plantedEntry(kLengthEntry, "DALMO.002", -5);
         },
         true},
        {"bytes at a negative place",
         [](const testing_support::TempFolder&) {
             return plantedEntry(kLengthEntry, "DALMO.002", 712) +
                    plantedEntry(kBytesEntry, "DALMO.002", -5, "bbbbb");
         },
         true},
        {"bytes past their file's length",
         [](const testing_support::TempFolder&) {
             // Five bytes at 710 would end at 715, past 712; the last place they could have is
             // 707.
             return plantedEntry(kLengthEntry, "DALMO.002", 712) +
                    plantedEntry(kBytesEntry, "DALMO.002", 710, "bbbbb");
         },
         true},
        {"an append owed at a negative place",
         [](const testing_support::TempFolder&) {
             return plantedEntry(kOwedEntry, "upload/TA000042.0EM", -5, "rivi\r\n") +
                    plantedEntry(kSettledEntry, "", 0);
         },
         true},
        {"an owed append to a file outside the folder",
         [](const testing_support::TempFolder& outside) {
             // The place 0 is in order here, so the name alone must be enough to refuse an owed
             // append.
             return plantedEntry(kOwedEntry, outside.file("precious.txt"), 0, "rivi\r\n") +
                    plantedEntry(kSettledEntry, "", 0);
         },
         true},
        {"a file of the program's own subfolder made by the bracket",
         [](const testing_support::TempFolder&) {
             // Found on the disk with the text "kesken" and no commit entry in the journal: the
             // rollback removes it. The two cases after this one start with the same entry, and
             // its file gone shows that their journals were carried out.
             return plantedEntry(kLengthEntry, "upload/UUSI.LKU", -1);
         },
         false},
        {"besides, the till's own pointer record put back in place",
         [](const testing_support::TempFolder&) {
             // checkHeldNames allows a till lock only a length other than -1 and kept bytes, both
             // changes in place. The 16 kept bytes fill the whole noted length, so the rollback is
             // accepted even if the file is shorter.
             return plantedEntry(kLengthEntry, "upload/UUSI.LKU", -1) +
                    plantedEntry(kLengthEntry, "DALMO.01H", 16) +
                    plantedEntry(kBytesEntry, "DALMO.01H", 0, std::string(16, '\0'));
         },
         false},
        {"besides, a file to be made in a subfolder never made",
         [](const testing_support::TempFolder&) {
             // Neither the subfolder nor the file is there, so neverMade holds and nothing of it
             // is undone. Without a commit entry the rename is not carried out either.
             return plantedEntry(kLengthEntry, "upload/UUSI.LKU", -1) +
                    plantedEntry(kLengthEntry, "download/TULOSSA.TXT~", -1) +
                    plantedEntry(kRenameEntry, "download/TULOSSA.TXT~", 0, "download/TULOSSA.TXT");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder outside;
        writeBytes(outside.file("precious.txt"), "arvokas");
        TestTill t;
        const std::string folder = t->dataFolder;
        writeBytes(folder + "DALMO.002", item);
        t.folder->subfolder("upload");
        writeBytes(folder + "upload/UUSI.LKU", "kesken");
        ASSERT_EQ(
            ::symlink((outside.path() + "precious.txt").c_str(), (folder + "LINKKI.TXT").c_str()),
            0);
        const std::string journal = c.journal(outside);
        // Planted last, when the files it names are in place; the bracket below is all that runs
        // before the results are looked at.
        writeBytes(folder + kRollbackJournalName, journal);

        EXPECT_NO_THROW(enterWriteMode(*t));
        leaveWriteMode(*t);

        EXPECT_EQ(readBytes(outside.file("precious.txt")), "arvokas");
        EXPECT_FALSE(platform::fileExists(outside.file("autostart.sh")));
        EXPECT_FALSE(platform::fileExists(folder + "SAALIS.TXT"));
        EXPECT_EQ(readBytes(folder + "DALMO.002"), item);
        // An absent journal and an emptied one both count as done with.
        EXPECT_LE(platform::fileLength(folder + kRollbackJournalName), 0);
        if (c.setAside) {
            // The set-aside file must hold the very bytes planted, so that what was refused can
            // still be examined.
            EXPECT_EQ(readBytes(folder + "DALMO.UND.VIALLINEN"), journal);
            EXPECT_EQ(readBytes(folder + "upload/UUSI.LKU"), "kesken");
            ASSERT_EQ(t.boxes.shown().size(), 1u);
            EXPECT_NE(t.boxes.shown()[0].prompt.find(folder + "DALMO.UND.VIALLINEN"),
                      std::string::npos)
                << t.boxes.shown()[0].prompt;
        } else {
            EXPECT_FALSE(platform::fileExists(folder + "DALMO.UND.VIALLINEN"));
            EXPECT_FALSE(platform::fileExists(folder + "upload/UUSI.LKU"));
            EXPECT_TRUE(t.boxes.shown().empty());
        }
    }
}

// What anyone who can write the shared folder leaves there to reach a till's own folders or a
// file outside: a journal naming the till's own files, links at the journal's name, folders at
// the names a damaged journal is set aside under. The till's files outside the data folder and in
// its own work folder stay as they were, the till goes into its bracket, and its user is told once
// in Finnish what was set aside.
TEST(SharedFolderAttacks, NoJournalLinkOrFolderReachesOwnOrOutsideFilesOrKeepsTheTillOut) {
    // The function returns void because the ASSERT macros used in it leave by a plain return. A
    // failed one ends only the planting, and the loop then goes on with the case.
    struct Case {
        std::string what;
        // Plants the attack in `data`; `own` is the till's work folder, `outside` elsewhere.
        std::function<void(const std::string& data, const std::string& own,
                           const std::string& outside)>
            plant;
        // The name the attack is found set aside under; empty: nothing is set aside.
        std::string asideAs;
    };
    const Case cases[] = {
        {"a journal deleting the work folder's invoice text",
         [](const std::string& data, const std::string& own, const std::string&) {
             // checkNames would accept this full name if the work folder were among the own
             // folders given to it. The case requires that a journal lying in the data folder gets
             // no such reach.
             writeBytes(data + kRollbackJournalName,
                        plantedEntry(kLengthEntry, own + "lasku.tmp", -1));
         },
         "DALMO.UND.VIALLINEN"},
        {"a journal cutting the work folder's system file",
         [](const std::string& data, const std::string& own, const std::string&) {
             writeBytes(data + kRollbackJournalName,
                        plantedEntry(kLengthEntry, own + "DALMO.000", 0));
         },
         "DALMO.UND.VIALLINEN"},
        {"a committed journal renaming a shared file over the work folder's",
         [](const std::string& data, const std::string& own, const std::string&) {
             // The source is a plain file inside the data folder and in order; only the second
             // name of the rename leads out, so both names must be checked.
             writeBytes(data + "SAALIS.TXT", "pahaa");
             writeBytes(data + kRollbackJournalName,
                        plantedEntry(kRenameEntry, "SAALIS.TXT", 0, own + "DALMO.000") +
                            plantedEntry(kCommitEntry, "", 0));
         },
         "DALMO.UND.VIALLINEN"},
        {"a committed journal moving the work folder's file into the share",
         [](const std::string& data, const std::string& own, const std::string&) {
             writeBytes(data + kRollbackJournalName,
                        plantedEntry(kRenameEntry, own + "DAL03.DAT", 0, "SAALIS.TXT") +
                            plantedEntry(kCommitEntry, "", 0));
         },
         "DALMO.UND.VIALLINEN"},
        {"a link at the journal's name to a file outside",
         [](const std::string& data, const std::string&, const std::string& outside) {
             ASSERT_EQ(::symlink((outside + "precious.txt").c_str(),
                                 (data + kRollbackJournalName).c_str()),
                       0);
         },
         "DALMO.UND.VIALLINEN"},
        {"a link at the journal's name to a file not yet there",
         [](const std::string& data, const std::string&, const std::string& outside) {
             // Opening this name for writing through the link could create the file outside; that
             // it was not made is checked below.
             ASSERT_EQ(
                 ::symlink((outside + "uusi.sh").c_str(), (data + kRollbackJournalName).c_str()),
                 0);
         },
         "DALMO.UND.VIALLINEN"},
        {"a folder at the journal's name",
         [](const std::string& data, const std::string&, const std::string&) {
             // The folder is given a file inside because an empty one could simply be removed; a
             // filled one has to be moved aside as it is.
             ASSERT_EQ(::mkdir((data + kRollbackJournalName).c_str(), 0777), 0);
             writeBytes(data + kRollbackJournalName + "/sisalla", "x");
         },
         "DALMO.UND.VIALLINEN"},
        {"a folder at the set-aside name of a damaged journal",
         [](const std::string& data, const std::string& own, const std::string&) {
             ASSERT_EQ(::mkdir((data + "DALMO.UND.VIALLINEN").c_str(), 0777), 0);
             writeBytes(data + kRollbackJournalName,
                        plantedEntry(kLengthEntry, own + "lasku.tmp", -1));
         },
         "DALMO.UND.VIALLINEN2"},
        {"a dangling link and a folder at the set-aside names",
         [](const std::string& data, const std::string& own, const std::string& outside) {
             // A dangling link takes up the name although a look that follows it finds nothing
             // there.
             ASSERT_EQ(
                 ::symlink((outside + "ei-ole").c_str(), (data + "DALMO.UND.VIALLINEN").c_str()),
                 0);
             // Spelt in small letters on purpose: a name differing only by case counts as taken,
             // so the journal must go on to the third name.
             ASSERT_EQ(::mkdir((data + "dalmo.und.viallinen2").c_str(), 0777), 0);
             writeBytes(data + kRollbackJournalName,
                        plantedEntry(kLengthEntry, own + "lasku.tmp", -1));
         },
         "DALMO.UND.VIALLINEN3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the till so that it outlives it: the till's work folder lies inside.
        TempFolder outside;
        writeBytes(outside.file("precious.txt"), "arvokas");
        TestTill t;
        const std::string data = t->dataFolder;
        const std::string own = outside.subfolder("tyokansio");
        t->workFolder = own;
        writeBytes(own + "lasku.tmp", "laskun teksti");
        writeBytes(own + "DALMO.000", "oma");
        writeBytes(own + "DAL03.DAT", "tulostus");
        // Taken before the planting, so a change made by any later step shows in the comparison.
        const auto ownBefore = testing_support::folderBytes(own);
        c.plant(data, own, outside.path());

        EXPECT_NO_THROW({
            manageDataFiles(*t, 0);
            enterWriteMode(*t);
            openWithBracket(*t, data + "UUSI.DAT").writeAt(0, std::string("uusi"));
            leaveWriteMode(*t);
        });

        EXPECT_EQ(testing_support::folderBytes(own), ownBefore);
        EXPECT_EQ(readBytes(outside.file("precious.txt")), "arvokas");
        EXPECT_FALSE(std::filesystem::exists(outside.file("uusi.sh")));
        // Only the case that plants SAALIS.TXT itself may leave it, with its own text; other
        // content would mean that a file of the work folder was moved into the share.
        EXPECT_FALSE(platform::fileExists(data + "SAALIS.TXT") &&
                     readBytes(data + "SAALIS.TXT") != "pahaa");
        // The bracket went on and committed.
        EXPECT_EQ(readBytes(data + "UUSI.DAT"), "uusi");
        const std::string aside = data + c.asideAs;
        // Asks about the name itself without following it: in the link cases what was set aside is
        // the link, and its target may not exist.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside)));
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        const std::string& told = t.boxes.shown()[0].prompt;
        EXPECT_TRUE(told.starts_with("Tietokansion tiedosto "_w)) << told;
        EXPECT_NE(told.find(aside), std::string::npos) << told;
        EXPECT_EQ(t.boxes.shown()[0].title, " VIRHETILANNE");
        // Told once: the next bracket finds nothing to set aside.
        t.boxes.clear();
        enterWriteMode(*t);
        leaveWriteMode(*t);
        EXPECT_TRUE(t.boxes.shown().empty());
    }
}

}  // namespace
}  // namespace core
