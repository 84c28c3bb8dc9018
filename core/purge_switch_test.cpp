// The purge's switch list: a run stopped before its commit loses only its work files, a switch
// list is carried out to its end however often it is started, a list without its end is no list.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "core/purge_switch.h"
#include "core/record_files.h"
#include "core/wait_notice.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::readBytes;
using testing_support::writeBytes;

class PurgeSwitchFolder : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return folder.path() + name; }
    bool has(const std::string& name) const { return platform::fileExists(path(name)); }
    testing_support::TempFolder folder;
};

TEST_F(PurgeSwitchFolder, ARunStoppedBeforeItsCommitLeavesOnlyTheOldFiles) {
    writeBytes(path("DALMO.004"), "old journal");
    {
        PurgeSwitch run(folder.path(), {"DALMO.TM1", "DALMO.TM7"});
        writeBytes(path("DALMO.TM7"), "new journal");
        EXPECT_TRUE(purgeFilePresent(folder.path()));
        // The run is dropped here as a failure would drop it.
    }
    EXPECT_FALSE(has("DALMO.TM7"));
    EXPECT_FALSE(purgeFilePresent(folder.path()));
    EXPECT_EQ(readBytes(path("DALMO.004")), "old journal");

    // Left by a killed run: the next start removes what the purge file names, and only that.
    writeBytes(path(kPurgeFileName), "POISTO\nT\tDALMO.TM7\nT\tDALMO.TM1\n");
    writeBytes(path("DALMO.TM7"), "half a journal");
    writeBytes(path("DALMO.TMZ"), "not ours");
    EXPECT_TRUE(finishLeftPurge(folder.path(), nullptr));
    EXPECT_FALSE(has("DALMO.TM7"));
    EXPECT_TRUE(has("DALMO.TMZ"));
    EXPECT_FALSE(purgeFilePresent(folder.path()));
    EXPECT_FALSE(finishLeftPurge(folder.path(), nullptr));
}

TEST_F(PurgeSwitchFolder, ASwitchListIsCarriedOutToItsEndAsOftenAsItIsStarted) {
    writeBytes(path("DALMO.004"), "old journal");
    writeBytes(path("DALMO.02H"), "other till");
    writeBytes(path("DALMO.000"), "0123456789");
    {
        PurgeSwitch run(folder.path(), {"DALMO.TM7"});
        writeBytes(path("DALMO.TM7"), "new journal");
        run.commit({PurgeSwitchStep::replace("DALMO.004", "DALMO.TM7"),
                    PurgeSwitchStep::erase("DALMO.02H"),
                    PurgeSwitchStep::write("DALMO.000", 2, std::string("\0\xFF", 2))},
                   nullptr);
    }
    const std::string written = std::string("01\0\xFF", 4) + "456789";
    EXPECT_EQ(readBytes(path("DALMO.004")), "new journal");
    EXPECT_FALSE(has("DALMO.02H"));
    EXPECT_EQ(readBytes(path("DALMO.000")), written);
    EXPECT_FALSE(purgeFilePresent(folder.path()));

    // The same list found again, as after a kill in its last step or put back by hand, once the
    // data set has gone on (another till's pointers made again, the control record moved on):
    // none of its work files is left, so its switch was made: it goes, and nothing of it is done
    // again.
    writeBytes(path("DALMO.02H"), "other till again");
    writeBytes(path("DALMO.000"), "9876543210");
    const std::string list =
        "VAIHTO\nR\tDALMO.004\tDALMO.TM7\nD\tDALMO.02H\nW\tDALMO.000\t2\t00FF\nLOPPU\n";
    writeBytes(path(kPurgeFileName), list);
    EXPECT_TRUE(finishLeftPurge(folder.path(), nullptr));
    EXPECT_EQ(readBytes(path("DALMO.004")), "new journal");
    EXPECT_EQ(readBytes(path("DALMO.02H")), "other till again");
    EXPECT_EQ(readBytes(path("DALMO.000")), "9876543210");
    EXPECT_FALSE(purgeFilePresent(folder.path()));

    // A list whose end the disk lost is taken for a run stopped before its commit.
    writeBytes(path("DALMO.TM7"), "newer journal");
    writeBytes(path(kPurgeFileName), "VAIHTO\nR\tDALMO.004\tDALMO.TM7\n");
    EXPECT_TRUE(finishLeftPurge(folder.path(), nullptr));
    EXPECT_EQ(readBytes(path("DALMO.004")), "new journal");
    EXPECT_FALSE(purgeFilePresent(folder.path()));
}

// A till that starts while another one's purge runs waits, told why, and then reads the purged
// set; a till already working on the old set could not be running (the purge refuses).
TEST(PurgeSwitchTills, ATillStartingDuringAPurgeWaitsToldWhyAndReadsThePurgedSet) {
    testing_support::TestTill purging("01");
    testing_support::TestTill starting(purging, "02");
    testing_support::writeNumberedMessages(*purging);
    const std::string folder = purging.folder->path();
    writeBytes(folder + "DALMO.004", "old journal");
    manageDataFiles(*purging, 0);
    enterWriteMode(*purging);
    std::optional<PurgeSwitch> run(std::in_place, folder, std::vector<std::string>{"DALMO.TM7"});
    writeBytes(folder + "DALMO.TM7", "new journal");

    std::optional<WaitNoticeText> told;
    starting.clock->onWait = [&] {
        if (told || !(told = shownWaitNotice(*starting))) return;
        run->commit({PurgeSwitchStep::replace("DALMO.004", "DALMO.TM7")},
                    [&](const std::string& path) { return purging->files.findOpen(path); });
        leaveWriteMode(*purging);
    };
    manageDataFiles(*starting, 0);
    starting.clock->onWait = nullptr;
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->title, " HUOMAUTUS");
    EXPECT_NE(told->text.find("vanhojen tietojen poisto"), std::string::npos);
    EXPECT_FALSE(shownWaitNotice(*starting).has_value());
    EXPECT_TRUE(starting.boxes.shown().empty());
    EXPECT_EQ(starting->files.at(kJournalSlot).readAll(), "new journal");
    EXPECT_FALSE(purgeFilePresent(folder));
}

}  // namespace
}  // namespace core

namespace core {
namespace {

// A purge file left in the shared folder by anyone: one that leads outside the data folder or to
// a place no file has, names a register as a work file, writes into another file than the control
// record or a till's pointers, is carried out in no part, set aside under the name its message
// gives, and the till goes on reading and writing its data set.
TEST(PlantedPurgeFile, LeadingOutOfTheFolderOrToNoPlaceIsSetAsideWhole) {
    const struct {
        std::string what;
        std::string lines;  // "<outside>" stands for the outside folder, "<up>" for it from above
        bool setAside;
    } cases[] = {
        {"a deletion by an absolute name", "VAIHTO\nD\t<outside>precious.txt\nLOPPU\n", true},
        {"a work file up out of the folder", "POISTO\nT\t<up>precious.txt\n", true},
        {"a replacement from outside", "VAIHTO\nR\tSAALIS.TXT\t<outside>precious.txt\nLOPPU\n",
         true},
        {"a write through a symbolic link",
         "VAIHTO\nR\tDALMO.004\tDALMO.TM7\nW\tLINKKI.TXT\t0\t41\nLOPPU\n", true},
        {"a place of letters", "VAIHTO\nR\tDALMO.004\tDALMO.TM7\nW\tDALMO.09H\tabc\t41\nLOPPU\n",
         true},
        {"a place of twenty digits",
         "VAIHTO\nR\tDALMO.004\tDALMO.TM7\nW\tDALMO.09H\t99999999999999999999\t41\nLOPPU\n", true},
        {"a negative place", "VAIHTO\nR\tDALMO.004\tDALMO.TM7\nW\tDALMO.09H\t-5\t41\nLOPPU\n",
         true},
        {"a place of a terabyte",
         "VAIHTO\nR\tDALMO.004\tDALMO.TM7\nW\tDALMO.09H\t1099511627776\t41\nLOPPU\n", true},
        {"a register named as a work file", "POISTO\nT\tDALMO.TM7\nT\tKOE.DAT\n", true},
        {"a replacement from a register", "VAIHTO\nR\tDALMO.004\tKOE.DAT\nLOPPU\n", true},
        {"a write into a register", "VAIHTO\nR\tDALMO.004\tDALMO.TM7\nW\tKOE.DAT\t2\t4142\nLOPPU\n",
         true},
        {"a switch cut short", "VAIHTO\nR\tDALMO.004\tDALMO.TM7\nW\tDALMO.09H\t2\t4142\nLOPPU\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder outside;
        writeBytes(outside.file("precious.txt"), "arvokas");
        testing_support::TestTill t;
        const std::string folder = t->dataFolder;
        writeBytes(folder + "KOE.DAT", "0123456789");
        writeBytes(folder + "DALMO.09H", "0123456789");
        writeBytes(folder + "DALMO.004", "old journal");
        writeBytes(folder + "DALMO.TM7", "new journal");
        ASSERT_EQ(::symlink(outside.file("precious.txt").c_str(), (folder + "LINKKI.TXT").c_str()),
                  0);
        std::string lines = c.lines;
        const std::string up = outside.fromBeside();
        for (const auto& [mark, text] :
             {std::pair<std::string, std::string>{"<outside>", outside.path()}, {"<up>", up}}) {
            if (const auto at = lines.find(mark); at != std::string::npos)
                lines.replace(at, mark.size(), text);
        }
        writeBytes(folder + kPurgeFileName, lines);

        EXPECT_NO_THROW(manageDataFiles(*t, 0));
        EXPECT_NO_THROW(enterWriteMode(*t));
        leaveWriteMode(*t);

        EXPECT_EQ(readBytes(outside.file("precious.txt")), "arvokas");
        EXPECT_FALSE(platform::fileExists(folder + "SAALIS.TXT"));
        EXPECT_FALSE(purgeFilePresent(folder));
        EXPECT_EQ(readBytes(folder + "KOE.DAT"), "0123456789");
        if (c.setAside) {
            EXPECT_EQ(readBytes(folder + "DALMO.09H"), "0123456789");
            EXPECT_EQ(readBytes(folder + "DALMO.004"), "old journal");
            EXPECT_EQ(readBytes(folder + "DALMO.TM7"), "new journal");
            EXPECT_EQ(readBytes(folder + "DALMO.PRG.VIALLINEN"), lines);
            ASSERT_EQ(t.boxes.shown().size(), 1u);
            EXPECT_NE(t.boxes.shown()[0].prompt.find(folder + "DALMO.PRG.VIALLINEN"),
                      std::string::npos)
                << t.boxes.shown()[0].prompt;
        } else {
            EXPECT_EQ(readBytes(folder + "DALMO.09H"), "01AB456789");
            EXPECT_EQ(readBytes(folder + "DALMO.004"), "new journal");
            EXPECT_FALSE(platform::fileExists(folder + "DALMO.TM7"));
            EXPECT_TRUE(t.boxes.shown().empty());
        }
    }
}

}  // namespace
}  // namespace core
