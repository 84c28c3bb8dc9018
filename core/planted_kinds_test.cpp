// Whatever anyone who can write the shared folder puts at a name the till takes for a file (a
// FIFO, a socket, a device node, a folder, a symbolic link, a hard link to a file elsewhere) and
// whatever journal they leave naming such things: no till hangs on it, none is locked out, nothing
// elsewhere is written, and the user is told once, in Finnish, what stands where. Each case runs
// in a child process with a limit far above what it takes, so that a hang fails that case alone.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/damaged_data_file.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/rollback_journal.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/bounded_child.h"
#include "tests/support/kill_table.h"
#include "tests/support/planted_journal.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "tests/support/told_in_child.h"

namespace core {
namespace {

using namespace platform::literals;

using testing_support::boxesOf;
using testing_support::PlantedKind;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::TestTill;
using testing_support::toldBy;
using testing_support::writeBytes;

mode_t kindAt(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// The start of a till and its first bracket writing the system file, the user answering Cancel
// to a box that offers a retry: how it ended and what it said.
std::string startAndWrite(TestTill& t) {
    t.boxes.queueAnswer(ui::kAnswerCancel);
    std::string ended = "went on";
    try {
        manageDataFiles(*t, 0);
        enterWriteMode(*t);
        t->files.at(kSystemSlot).writeAt(0, std::string("x"));
        leaveWriteMode(*t);
    } catch (const ProgramExit&) {
        ended = "ended";
    } catch (const WriteDeclined&) {
        ended = "declined";
    }
    t->files.closeAll();
    return toldBy(t, ended);
}

// Each kind at each fixed name of the data folder that a start or a bracket opens (the registers,
// the writer lock, the till's own lock file): refused at once and named with what stands there.
// The user, who cannot make it a file by trying again, ends the program or gives the change up;
// the file behind a link stays as it was. A read through a hard link reads what it leads to, as
// any file: it is the writing that is refused.
TEST(PlantedKinds, AnyKindAtAFixedNameIsNamedAndNeverWaitedOnOrWrittenThrough) {
    for (const PlantedKind kind : testing_support::plantableKinds()) {
        SCOPED_TRACE(testing_support::describe(kind));
        for (const char* name : {"DALMO.000", "DALMO.001", "DALMO.002", "DALMO.003", "DALMO.004",
                                 "DALMO.005", "DALMO.006", "DALMO.014", "DALMO.RWL", "DALMO.01H"}) {
            SCOPED_TRACE(name);
            TempFolder outside;
            const std::string precious = outside.file("precious.txt");
            writeBytes(precious, "arvokas");
            TestTill t;
            const std::string path = t.folder->file(name);
            std::filesystem::remove(path);
            testing_support::plant(kind, path, precious);
            const mode_t planted = kindAt(path);

            const auto outcome = testing_support::runInChild([&] { return startAndWrite(t); });

            ASSERT_TRUE(outcome.ended) << "hung or died: " << outcome.said;
            EXPECT_TRUE(outcome.said.starts_with("ended") || outcome.said.starts_with("declined"))
                << outcome.said;
            const auto boxes = boxesOf(outcome.said);
            ASSERT_EQ(boxes.size(), 1u) << outcome.said;
            EXPECT_NE(boxes[0].find(path), std::string::npos) << boxes[0];
            EXPECT_NE(boxes[0].find(testing_support::toldAs(kind)), std::string::npos) << boxes[0];
            EXPECT_EQ(readBytes(precious), "arvokas");
            EXPECT_EQ(kindAt(path), planted);
        }
    }
}

// The report text that a report run writes in the work folder (the data folder, as a till sets
// it up): each kind at its name is told as what it is, not as another till's hold.
TEST(PlantedKinds, AnyKindAtTheReportTextIsToldAsWhatItIs) {
    for (const PlantedKind kind : testing_support::plantableKinds()) {
        SCOPED_TRACE(testing_support::describe(kind));
        TempFolder outside;
        const std::string precious = outside.file("precious.txt");
        writeBytes(precious, "arvokas");
        TestTill t;
        const std::string path = t->workFolder + "DALMO.txt";
        testing_support::plant(kind, path, precious);

        const auto outcome = testing_support::runInChild(
            [&] { return toldBy(t, std::to_string(isReportFileBusy(*t))); });

        ASSERT_TRUE(outcome.ended) << "hung or died: " << outcome.said;
        EXPECT_TRUE(outcome.said.starts_with("1")) << outcome.said;
        const auto boxes = boxesOf(outcome.said);
        ASSERT_EQ(boxes.size(), 1u) << outcome.said;
        EXPECT_NE(boxes[0].find(path), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(testing_support::toldAs(kind)), std::string::npos) << boxes[0];
        EXPECT_EQ(readBytes(precious), "arvokas");
    }
}

// A bracket that goes on after its start (a new file written): how it ended and what it said,
// and then whether a second bracket had anything to say.
std::string bracketTwice(TestTill& t, const std::string& written) {
    std::string ended = "committed";
    try {
        manageDataFiles(*t, 0);
        enterWriteMode(*t);
        openWithBracket(*t, written).writeAt(0, std::string("uusi"));
        leaveWriteMode(*t);
        t->files.closeAll();
        const std::size_t told = t.boxes.shown().size();
        enterWriteMode(*t);
        leaveWriteMode(*t);
        if (t.boxes.shown().size() != told) ended = "told again";
    } catch (const std::exception& error) {
        ended = std::string("failed: ") + error.what();
    }
    t->files.closeAll();
    return toldBy(t, ended);
}

// A journal laid in the shared folder that names as a file what no rollback or roll forward can
// treat as one (a data subfolder, a FIFO, a socket, a device, a link, a file with a second name,
// a name no file can have): no retry would carry it out, so it is set aside and named, the till
// goes into its bracket, and nothing behind the names is touched.
TEST(PlantedKinds, AJournalNamingWhatNoRetryCanTreatAsAFileIsSetAside) {
    using namespace testing_support;
    struct Case {
        std::string what;
        std::string journal;
        std::string toldAs;  // what the message names
    };
    std::vector<Case> cases = {
        {"a data subfolder to cut", plantedEntry(kLengthEntry, "upload", 0), "kansio"},
        {"bytes into a data subfolder",
         plantedEntry(kLengthEntry, "download", 5) +
             plantedEntry(kBytesEntry, "download", 0, "pahaa"),
         "kansio"},
        {"a data subfolder's subfolder to cut", plantedEntry(kLengthEntry, "upload/backup", 0),
         "kansio"},
        {"a committed rename over a data subfolder",
         plantedEntry(kRenameEntry, "SAALIS.TXT", 0, "upload") + plantedEntry(kCommitEntry, "", 0),
         "kansio"},
        {"a name too long for any file", plantedEntry(kLengthEntry, std::string(300, 'N'), 0),
         "ei voitu viedä loppuun eikä perua"_w},
    };
    for (const PlantedKind kind : plantableKinds()) {
        cases.push_back({"bytes into " + describe(kind),
                         plantedEntry(kLengthEntry, "KOHDE.DAT", 5) +
                             plantedEntry(kBytesEntry, "KOHDE.DAT", 0, "pahaa"),
                         // A link is found leading out of the folder before anything is done.
                         kind == PlantedKind::Link ? "joka ei ole tietokansiossa" : toldAs(kind)});
    }
    // A commit's rename moves a file of the bracket's making into its place: a file with a second
    // name there would carry another file into the data set.
    const std::string renamedHardLink =
        "a committed rename of " + describe(PlantedKind::HardLink) + " into a data file";
    cases.push_back({renamedHardLink,
                     plantedEntry(kRenameEntry, "KOHDE.DAT", 0, "DALMO.002") +
                         plantedEntry(kCommitEntry, "", 0),
                     toldAs(PlantedKind::HardLink)});
    // A rollback puts a replaced file back from its second name: a second name that is another
    // file's too would carry that file into the data set in its place.
    const std::string keptHardLink =
        "an uncommitted replacement whose old file is kept as " + describe(PlantedKind::HardLink);
    cases.push_back({keptHardLink, plantedEntry(kLinkedEntry, "DALMO.002", 0, "KOHDE.DAT"),
                     toldAs(PlantedKind::HardLink)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder outside;
        const std::string precious = outside.file("precious.txt");
        writeBytes(precious, "arvokas");
        TestTill t;
        const std::string data = t->dataFolder;
        t.folder->subfolder("upload/backup");
        t.folder->subfolder("download");
        writeBytes(data + "download/sisalla", "tallessa");
        writeBytes(data + "SAALIS.TXT", "pahaa");
        std::optional<PlantedKind> planted;
        for (const PlantedKind kind : plantableKinds()) {
            if (c.what == "bytes into " + describe(kind)) planted = kind;
        }
        const bool intoDataFile = c.what == renamedHardLink || c.what == keptHardLink;
        if (intoDataFile) {
            planted = PlantedKind::HardLink;
            writeBytes(data + "DALMO.002", "tuotteet");
        }
        if (planted) plant(*planted, data + "KOHDE.DAT", precious);
        const mode_t plantedMode = kindAt(data + "KOHDE.DAT");
        writeBytes(data + kRollbackJournalName, c.journal);

        const auto outcome = runInChild([&] { return bracketTwice(t, data + "UUSI.DAT"); });

        ASSERT_TRUE(outcome.ended) << "hung or died: " << outcome.said;
        EXPECT_TRUE(outcome.said.starts_with("committed")) << outcome.said;
        EXPECT_EQ(readBytes(data + "UUSI.DAT"), "uusi");
        EXPECT_EQ(readBytes(data + "DALMO.UND.VIALLINEN"), c.journal);
        const auto boxes = boxesOf(outcome.said);
        ASSERT_EQ(boxes.size(), 1u) << outcome.said;
        EXPECT_NE(boxes[0].find(data + "DALMO.UND.VIALLINEN"), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(c.toldAs), std::string::npos) << boxes[0];
        EXPECT_EQ(readBytes(precious), "arvokas");
        EXPECT_EQ(readBytes(data + "download/sisalla"), "tallessa");
        EXPECT_EQ(kindAt(data + "KOHDE.DAT"), plantedMode);
        if (intoDataFile) {
            EXPECT_EQ(readBytes(data + "DALMO.002"), "tuotteet");
        }
    }
}

// A journal laid in the shared folder that names a file the recovery itself holds (either journal,
// the writer lock, a till lock otherwise than in place) or a place past any file's end: refused
// before any of it is done, set aside and named, and the till goes into its bracket, its data
// files byte for byte as they were. Carried out, such a journal would meet the recovery's own
// hold of the file at every try, or count past the end of the numbers.
TEST(PlantedKinds, AJournalNamingWhatTheRecoveryHoldsOrNoPlaceIsSetAsideAtOnce) {
    using namespace testing_support;
    constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
    constexpr int64_t kFurthest = int64_t{1} << 50;
    struct Case {
        std::string what;
        // The journal's bytes, given the data folder and the till's label folder.
        std::function<std::string(const std::string& data, const std::string& labels)> journal;
        bool own = false;  // laid as the till's own journal in its label folder
    };
    const std::string item(356, 'a');
    const auto entries = [](std::string bytes) {
        return [bytes](const std::string&, const std::string&) { return bytes; };
    };
    const Case cases[] =
        {
            {"the journal's own length, no commit mark",
             entries(plantedEntry(kLengthEntry, "DALMO.UND", 0))},
            {"the journal's own length spelt in small letters",
             entries(plantedEntry(kLengthEntry, "dalmo.und", 0))},
            {"a length of a data file, then the journal's own",
             entries(plantedEntry(kLengthEntry, "DALMO.002", 356) +
                     plantedEntry(kLengthEntry, "DALMO.UND", 0))},
            {"bytes kept of the journal itself",
             entries(plantedEntry(kLengthEntry, "DALMO.UND", 4096) +
                     plantedEntry(kBytesEntry, "DALMO.UND", 0, "UND1"))},
            {"an owed append to the journal itself",
             entries(plantedEntry(kOwedEntry, "DALMO.UND", 0, "UND1") +
                     plantedEntry(kSettledEntry, "", 0))},
            {"bytes into the writer lock",
             entries(plantedEntry(kLengthEntry, "DALMO.RWL", 3) +
                     plantedEntry(kBytesEntry, "DALMO.RWL", 0, "999"))},
            {"the own journal's name in the data folder",
             entries(plantedEntry(kLengthEntry, "DALMO.UNK", 0))},
            {"a committed rename over the journal",
             entries(plantedEntry(kRenameEntry, "SAALIS.TXT", 0, "DALMO.UND") +
                     plantedEntry(kCommitEntry, "", 0))},
            {"an owed append to the till lock",
             entries(plantedEntry(kOwedEntry, "DALMO.01H", 16, "pahaa") +
                     plantedEntry(kSettledEntry, "", 0))},
            {"a committed delete of the till lock",
             entries(plantedEntry(kDeleteEntry, "DALMO.01H", 0) +
                     plantedEntry(kCommitEntry, "", 0))},
            {"a committed delete of another till's lock",
             entries(plantedEntry(kDeleteEntry, "DALMO.02H", 0) +
                     plantedEntry(kCommitEntry, "", 0))},
            {"an owed append at the largest number",
             entries(plantedEntry(kOwedEntry, "upload/TA000042.0EM", kHuge, "rivi\r\n") +
                     plantedEntry(kSettledEntry, "", 0))},
            {"an owed append ending past the furthest place",
             entries(plantedEntry(kOwedEntry, "upload/TA000042.0EM", kFurthest - 3, "rivi") +
                     plantedEntry(kSettledEntry, "", 0))},
            {"an owed append at the smallest number",
             entries(plantedEntry(kOwedEntry, "upload/TA000042.0EM",
                                  std::numeric_limits<int64_t>::min(), "rivi") +
                     plantedEntry(kSettledEntry, "", 0))},
            {"a committed append at the largest number",
             entries(plantedEntry(kAppendEntry, "upload/TA000042.0EM", kHuge, "rivi") +
                     plantedEntry(kCommitEntry, "", 0))},
            {"a committed length past the furthest place",
             entries(plantedEntry(kLengthEntry, "DALMO.002", kHuge) +
                     plantedEntry(kCommitEntry, "", 0))},
            {"the own journal's own length",
             [](const std::string&,
                const std::string&
                    labels) { return plantedEntry(kLengthEntry, labels + kOwnJournalName, 0); },
             true},
            {"the own journal naming the shared one",
             [](const std::string& data, const std::string&) {
                 return plantedEntry(kLengthEntry, data + kRollbackJournalName, 0);
             },
             true},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestTill t;
        const std::string data = t->dataFolder;
        const std::string labels = t.folder->subfolder("tarrat");
        t->registry.set("Barcode", "KelvoPath", labels + "L");
        writeBytes(data + "DALMO.002", item);
        writeBytes(data + "SAALIS.TXT", "pahaa");
        t.folder->subfolder("upload");
        writeBytes(data + "upload/TA000042.0EM", "rivi\r\n");
        // What the till lock holds once the start has made it.
        manageDataFiles(*t, 0);
        t->files.closeAll();
        const std::string journal = c.journal(data, labels);
        const std::string journalPath =
            c.own ? labels + kOwnJournalName : data + kRollbackJournalName;
        writeBytes(journalPath, journal);
        const auto before = folderBytes(data, true);

        const auto outcome = runInChild([&] { return bracketTwice(t, data + "UUSI.DAT"); });

        ASSERT_TRUE(outcome.ended) << "hung or died: " << outcome.said;
        EXPECT_TRUE(outcome.said.starts_with("committed")) << outcome.said;
        EXPECT_EQ(readBytes(journalPath + ".VIALLINEN"), journal);
        const auto boxes = boxesOf(outcome.said);
        ASSERT_EQ(boxes.size(), 1u) << outcome.said;
        EXPECT_NE(boxes[0].find(journalPath + ".VIALLINEN"), std::string::npos) << boxes[0];
        // Apart from the bracket's own (its new file, its journal, the writer lock's queue counter)
        // and the journals set aside, every file as it was.
        const auto dataFiles = [](testing_support::FolderBytes files) {
            std::erase_if(files, [](const auto& file) {
                return file.first.starts_with("tarrat/") || file.first.starts_with("DALMO.UND") ||
                       file.first == "DALMO.RWL" || file.first == "UUSI.DAT";
            });
            return files;
        };
        EXPECT_EQ(dataFiles(folderBytes(data, true)), dataFiles(before));
    }
}

// Each kind at the name of a journal, the shared one in the data folder and the till's own one
// in its label folder (the first of its own folders outside the data folder's, as a till is set
// up with its work folder in the data folder): set aside and named, and the till goes into its
// bracket; the file behind a link stays as it was.
TEST(PlantedKinds, AnyKindAtAJournalsNameIsSetAsideAndTheTillGoesOn) {
    for (const PlantedKind kind : testing_support::plantableKinds()) {
        SCOPED_TRACE(testing_support::describe(kind));
        for (const bool own : {false, true}) {
            SCOPED_TRACE(own ? "the own journal" : "the shared journal");
            TempFolder outside;
            const std::string precious = outside.file("precious.txt");
            writeBytes(precious, "arvokas");
            TestTill t;
            const std::string labels = t.folder->subfolder("tarrat");
            t->registry.set("Barcode", "KelvoPath", labels + "L");
            const std::string journal =
                own ? labels + kOwnJournalName : t->dataFolder + kRollbackJournalName;
            testing_support::plant(kind, journal, precious);

            const auto outcome = testing_support::runInChild(
                [&] { return bracketTwice(t, t->dataFolder + "UUSI.DAT"); });

            ASSERT_TRUE(outcome.ended) << "hung or died: " << outcome.said;
            EXPECT_TRUE(outcome.said.starts_with("committed")) << outcome.said;
            EXPECT_EQ(readBytes(t->dataFolder + "UUSI.DAT"), "uusi");
            const auto boxes = boxesOf(outcome.said);
            ASSERT_EQ(boxes.size(), 1u) << outcome.said;
            EXPECT_NE(boxes[0].find(journal + ".VIALLINEN"), std::string::npos) << boxes[0];
            EXPECT_NE(boxes[0].find(testing_support::toldAs(kind)), std::string::npos) << boxes[0];
            EXPECT_EQ(readBytes(precious), "arvokas");
        }
    }
}

// A journal made at random of every kind of entry, over names among which stand the data
// subfolders, each kind of entry that is no plain file of its own, plain files and names with
// nothing: a few entries, each kind, name, place and content drawn.
std::string randomJournal(std::mt19937& draw, const std::vector<std::string>& names) {
    const auto pick = [&draw](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(draw);
    };
    const int64_t places[] = {-1,
                              0,
                              3,
                              7,
                              std::numeric_limits<int64_t>::max(),
                              std::numeric_limits<int64_t>::min(),
                              (int64_t{1} << 50) - 3,
                              int64_t{1} << 50};
    const char* contents[] = {"", "abc", "pahaa"};
    std::string journal;
    const std::size_t entries = 1 + pick(5);
    for (std::size_t n = 0; n < entries; ++n) {
        const auto kind = static_cast<uint8_t>(1 + pick(testing_support::kOwedDeleteEntry));
        const bool twoNames =
            kind == testing_support::kRenameEntry || kind == testing_support::kLinkedEntry;
        journal += testing_support::plantedEntry(
            kind, names[pick(names.size())], places[pick(std::size(places))],
            twoNames ? names[pick(names.size())] : std::string(contents[pick(3)]));
    }
    if (pick(2) == 0)
        journal += testing_support::plantedEntry(testing_support::kCommitEntry, "", 0);
    return journal;
}

// Journals drawn at random (a fixed seed, so that a failure comes again) over names that hold
// every kind of entry: whatever the journal, the till goes into its bracket and commits it, the
// journal carried out or set aside, the next bracket has nothing to tell, no journal is left with
// work, and the files behind the links stay as they were.
TEST(PlantedKinds, NoRandomJournalOverAnyKindOfNameKeepsTheTillOut) {
    using namespace testing_support;
    TempFolder outside;
    const std::string precious = outside.file("precious.txt");
    const std::string linked = outside.file("linked.txt");
    TestTill t;
    const std::string data = t->dataFolder;
    t.folder->subfolder("upload/backup");
    t.folder->subfolder("download");
    // Each kind at a name of its own, one of them below a data subfolder.
    std::vector<std::pair<std::string, PlantedKind>> planted;
    for (const PlantedKind kind : plantableKinds()) {
        planted.emplace_back("LAJI" + std::to_string(static_cast<int>(kind)) + ".DAT", kind);
    }
    planted.emplace_back("upload/PUTKI.0EM", PlantedKind::Fifo);
    // Besides, the files that the recovery holds itself: the journal (in two spellings), the
    // writer lock, the till's own lock and the own journal's name.
    std::vector<std::string> names = {
        "DALMO.002",      "upload",      "download",  "upload/backup",
        "TAVALLINEN.DAT", "PUUTTUU.DAT", "DALMO.U01", "upload/TA000001.0EM",
        "DALMO.UND",      "dalmo.und",   "DALMO.RWL", "DALMO.01H",
        "DALMO.UNK"};
    for (const auto& [name, kind] : planted) names.push_back(name);
    // Run long as a fuzz by NOXWIN_JOURNAL_FUZZ_ROUNDS and NOXWIN_JOURNAL_FUZZ_SEED
    // (docs/DEVELOPING.md); the shards run the fixed few.
    const auto setting = [](const char* name, unsigned long fixed) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::stoul(value) : fixed;
    };
    const unsigned long rounds = setting("NOXWIN_JOURNAL_FUZZ_ROUNDS", 40);
    std::mt19937 draw(
        static_cast<std::mt19937::result_type>(setting("NOXWIN_JOURNAL_FUZZ_SEED", 154)));
    // A round that failed is run again alone by NOXWIN_JOURNAL_FUZZ_FROM: the rounds before it
    // only draw their journals.
    const unsigned long from = setting("NOXWIN_JOURNAL_FUZZ_FROM", 0);
    for (unsigned long round = 0; round < rounds; ++round) {
        if (round < from) {
            randomJournal(draw, names);
            continue;
        }
        SCOPED_TRACE(round);
        writeBytes(precious, "arvokas");
        writeBytes(linked, "toinen");
        // Anew: a journal's rename may have left a planted kind (a hard link) at its name, which
        // a write would go through.
        std::filesystem::remove_all(data + "TAVALLINEN.DAT");
        writeBytes(data + "TAVALLINEN.DAT", "tavallinen");
        for (const auto& [name, kind] : planted) {
            std::filesystem::remove_all(data + name);
            plant(kind, data + name, kind == PlantedKind::HardLink ? linked : precious);
        }
        for (const std::string& aside : platform::listFolder(data, "DALMO.UND.VIALLINEN*"))
            std::filesystem::remove(data + aside);
        std::filesystem::remove(data + "UUSI.DAT");
        const std::string journal = randomJournal(draw, names);
        writeBytes(data + kRollbackJournalName, journal);

        const auto outcome = runInChild([&] { return bracketTwice(t, data + "UUSI.DAT"); });

        ASSERT_TRUE(outcome.ended) << "hung or died: " << outcome.said;
        EXPECT_TRUE(outcome.said.starts_with("committed")) << outcome.said;
        EXPECT_EQ(readBytes(data + "UUSI.DAT"), "uusi");
        EXPECT_LE(boxesOf(outcome.said).size(), 1u) << outcome.said;
        EXPECT_TRUE(platform::fileLength(data + kRollbackJournalName) <= 0 ||
                    !RollbackJournal::leftUnfinished(data));
        EXPECT_EQ(readBytes(precious), "arvokas");
        EXPECT_EQ(readBytes(linked), "toinen");
    }
}

}  // namespace
}  // namespace core
