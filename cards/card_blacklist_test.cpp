/*
 * Runs the import on a till fixture and compares the files, the stored bank settings, the messages
 * and the status lines it leaves behind. Small helpers build the bank's lines and the list's
 * records as text, and BlacklistTill prepares clock, settings and system records, so a test mostly
 * writes its files and calls importCardBlacklist. Card statuses are read back through
 * lookUpBlacklistStatus, which also checks the form and order of the written list. Two further
 * tests call the block merge and the full merge directly, and the last one kills the import at its
 * changes and checks what the next start finds.
 */
#include "cards/card_blacklist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>

#include <unistd.h>
#include <string>
#include <vector>

#include "cards/blacklist_files.h"
#include "cards/blacklist_merges.h"
#include "cards/blacklist_source.h"
#include "cards/card_blacklist_lookup.h"
#include "cards/cards_state.h"
#include "core/file_table.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/owed_work_retries.h"
#include "tests/support/system_records.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace cards {
namespace {

using namespace platform::literals;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;

// The bank's lines, column by column as the bank writes them.
std::string blockHeader(char type, const std::string& sequence, const std::string& block) {
    // For '0', "347" and "01" this gives "0SV3470120261214": the sequence in columns 4-6 and the
    // block code in 7-8, so both arguments must have exactly their 3 and 2 characters.
    return std::string(1, type) + "SV" + sequence + block + "20261214";
}
// "123" gives "2123"; the digits go in front of the 19-digit numbers that follow.
std::string highPart(const std::string& digits) {
    return "2" + digits;
}
// The prefix must have eight digits to put the length mark in column 10: "45710000" and '0' give
// "3457100000".
std::string prefixLine(const std::string& prefix, char length) {
    return "3" + prefix + length;
}
// `digits` must fill eight columns, blanks included, or `kind` misses column 11. Status '2' with
// "00012345" and '0' gives "42000123450".
std::string numberLine(char status, const std::string& digits, char kind) {
    return std::string("4") + status + digits + kind;
}
// The count is padded to five digits, so 1 gives "900001". It must not have more than five, or the
// padding length would wrap round.
std::string blockTrailer(int count) {
    std::string digits = std::to_string(count);
    return "9" + std::string(5 - digits.size(), '0') + digits;
}
std::string bankFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// A record for one number, filled up with zeros to 19 digits: "4571000000012345" becomes
// "4571000000012345000", the same key the lookup forms for that card.
std::string entry(const std::string& number, char exact, char range) {
    return blacklistEntryBytes(BlacklistEntry::of(number, '0', exact, range));
}
// The low end gives '9' as the status of the numbers above it, so a card below the first listed
// number is answered '9' and not 0.
const std::string kLowEnd = std::string(19, '0') + "99\r\n";
const std::string kHighEnd = std::string(19, '9') + "99\r\n";
const std::string kEmptyList = kLowEnd + kHighEnd;

// 14.12.2026 is day 348 of its year.
const double kBlacklistToday = platform::dayNumber(2026, 12, 14) + 0.4;

// A till whose bank settings name the blacklist "SULKU", loaded last with sequence `sequence`
// `daysAgo` days back, with the numbered messages.
class BlacklistTill {
  public:
    // The settings are put both into the system records and into the till. The import takes the
    // file name from the till's copy, but the stored sequence and date from record 4 of the file,
    // so a test that set one of them alone would not steer both.
    explicit BlacklistTill(const std::string& sequence = "340", int daysAgo = 1,
                           double today = kBlacklistToday) {
        t.clock->set(today);
        testing_support::SystemRecords records =
            testing_support::markedSystemRecords("01", t.folder->path(), "A");
        records.bank.blacklistFile = "SULKU";
        records.bank.blacklistSequence = sequence;
        records.bank.blacklistDate = platform::wholeDay(today) - daysAgo;
        testing_support::writeSystemRecords(folder(), records);
        t->bankSettings = records.bank;
        t->storeRecord = records.store;
        testing_support::writeNumberedMessages(*t);
        core::manageDataFiles(*t, 0);
    }

    std::string folder() { return t.folder->path(); }
    std::string path(const std::string& name) { return folder() + name; }
    // Read from the file itself, so a value changed only in the till's memory does not pass for a
    // stored one.
    core::BankSettingsRecord storedBank() {
        return *core::readRecord<core::BankSettingsRecord>(
            platform::File::openSharedRead(path("DALMO.000")), 4);
    }
    std::vector<std::string> prompts() {
        std::vector<std::string> shown;
        for (const auto& box : t.boxes.shown()) shown.push_back(box.prompt);
        return shown;
    }
    // Lists the increments, the work files and the bank's files, but not DALMO.012 or the system
    // file. Comparing the whole result therefore shows leftovers as well as losses. The sort makes
    // it independent of the order in which the folder is read.
    std::vector<std::string> names() {
        std::vector<std::string> all;
        for (const auto& file : std::filesystem::directory_iterator(folder())) {
            const std::string name = file.path().filename().string();
            if (name.starts_with("DALMO.@") || name.starts_with("DALMO.o") ||
                name.starts_with("DALMO.tm") || name.starts_with("DALMO.vro") ||
                name.starts_with("SULKU") || name.starts_with("sulku")) {
                all.push_back(name);
            }
        }
        std::sort(all.begin(), all.end());
        return all;
    }
    // Also fails the test when the list is not in order or not in the form the import writes, for
    // the lookup would then answer 0 for every card.
    char status(const std::string& card) {
        const BlacklistLookup found = lookUpBlacklistStatus(*t, card);
        EXPECT_EQ(found.unreadableList, "") << card;
        return found.status;
    }

    TestTill t;
};

// A full list of one block with one 16-digit number at status "2".
const std::vector<std::string> kOneNumberList = {blockHeader('0', "347", "01"),
                                                 prefixLine("45710000", '0'),
                                                 numberLine('2', "00012345", '0'), blockTrailer(1)};

TEST(CardBlacklistImport, AFullListOfOneNumberBecomesTheListWithItsEndRecords) {
    // The stored sequence is 340 and the list has 347: a full list need not follow the stored
    // number, only be recent enough, and on day 348 it is one day old.
    BlacklistTill b;
    writeBytes(b.path("DALMO.012"), kEmptyList);
    writeBytes(b.path("SULKU"), bankFile(kOneNumberList));
    importCardBlacklist(*b.t);

    EXPECT_EQ(readBytes(b.path("DALMO.012")),
              kLowEnd + entry("4571000000012345", '2', '9') + kHighEnd);
    EXPECT_EQ(readBytes(b.path("DALMO.@01")), entry("4571000000012345", '2', '9'));
    EXPECT_EQ(b.names(), std::vector<std::string>{"DALMO.@01"});
    EXPECT_EQ(b.status("4571000000012345"), '2');
    // One above the listed number gets the range status of its record, and one below it the range
    // status of the low end; both are '9', while the number itself has its exact status '2'.
    EXPECT_EQ(b.status("4571000000012346"), '9');
    EXPECT_EQ(b.status("4571000000012344"), '9');
    const core::BankSettingsRecord bank = b.storedBank();
    EXPECT_EQ(bank.blacklistSequence.str(), "347");
    EXPECT_EQ(bank.blacklistDate, platform::wholeDay(kBlacklistToday));
    EXPECT_EQ(b.t->bankSettings.blacklistSequence.str(), "347");
    EXPECT_EQ(b.t->cards.blacklistStatusLines[0], " Varo .. : Päivitys versio 347 / OK"_w);
    EXPECT_TRUE(b.prompts().empty());
}

TEST(CardBlacklistImport, ASeriesBarsEveryNumberBetweenItsBounds) {
    BlacklistTill b;
    // "0001" with four blanks is a series: after 123 and 45710000 it makes 15 digits, leaving four
    // free, so it covers 1234571000000010000 to 1234571000000019999. The trailer counts 2, for the
    // high part and prefix lines are not card lines.
    writeBytes(b.path("SULKU"),
               bankFile({blockHeader('0', "348", "01"), highPart("123"),
                         prefixLine("45710000", '1'), numberLine('3', "0001    ", '0'),
                         numberLine('1', "00020000", '0'), blockTrailer(2)}));
    importCardBlacklist(*b.t);
    // The 19-digit numbers: high part 123, prefix 45710000, then the digits.
    EXPECT_EQ(readBytes(b.path("DALMO.012")),
              kLowEnd + blacklistEntryBytes(BlacklistEntry::of("123457100000001", '0', '3', '3')) +
                  blacklistEntryBytes(BlacklistEntry::of("123457100000001", '9', '3', '9')) +
                  blacklistEntryBytes(BlacklistEntry::of("1234571000000020000", '0', '1', '9')) +
                  kHighEnd);
    EXPECT_EQ(b.status("1234571000000010000"), '3');
    EXPECT_EQ(b.status("1234571000000015555"), '3');
    EXPECT_EQ(b.status("1234571000000019999"), '3');
    EXPECT_EQ(b.status("1234571000000020000"), '1');
    EXPECT_EQ(b.status("1234571000000020001"), '9');
    EXPECT_EQ(b.status("1234571000000009999"), '9');
}

// A range line bars from the number before it up to the next number of the block.
TEST(CardBlacklistImport, ARangeLineBarsFromTheNumberWrittenLast) {
    BlacklistTill b;
    // The middle line has blanks for digits and kind '1': it adds no number but gives status '1'
    // to what lies above 4571000000010000. The next number, 4571000000020000, ends that range with
    // its own status '0' and '9' after it. The trailer counts the range line too, hence 3.
    writeBytes(b.path("SULKU"),
               bankFile({blockHeader('0', "348", "01"), prefixLine("45710000", '0'),
                         numberLine('2', "00010000", '0'), numberLine('1', "        ", '1'),
                         numberLine('0', "00020000", '0'), blockTrailer(3)}));
    importCardBlacklist(*b.t);
    EXPECT_EQ(b.status("4571000000009999"), '9');
    EXPECT_EQ(b.status("4571000000015000"), '1');
    EXPECT_EQ(b.status("4571000000020000"), '0');
    EXPECT_EQ(b.status("4571000000020001"), '9');
}

// The bank's files are taken in name order, without regard to case, each line ended by CR LF:
// here the block only comes whole in that order.
TEST(CardBlacklistImport, TheBankFilesAreTakenInNameOrderAndDeleted) {
    BlacklistTill b;
    // Header, card lines and trailer lie in three files, so another order would put lines outside
    // a block or the trailer too early, and the import would refuse them. The lines end in LF, in
    // CR LF and, in the last file, in nothing, which tests the line ends as well.
    writeBytes(b.path("SULKU"), blockHeader('0', "348", "01") + "\n");
    writeBytes(b.path("sulku.002"), blockTrailer(1));
    writeBytes(b.path("SULKU.001"),
               prefixLine("45710000", '0') + "\n" + numberLine('2', "00012345", '0') + "\r\n");
    // Begins with the setting's name but has no dot after it, so it must stay in the folder.
    writeBytes(b.path("SULKUX.001"), "not the bank's");
    importCardBlacklist(*b.t);
    EXPECT_EQ(b.status("4571000000012345"), '2');
    EXPECT_EQ(b.names(), (std::vector<std::string>{"DALMO.@01", "SULKUX.001"}));
}

// The setting comes from a record of the shared folder: a name out of the data folder, or a bank
// file that is a symbolic link, is neither read nor deleted.
TEST(CardBlacklistImport, ANameOutOfTheDataFolderIsNeitherReadNorDeleted) {
    for (const std::string kind : {"absolute", "up", "link"}) {
        SCOPED_TRACE(kind);
        testing_support::TempFolder outside;
        const std::string precious = bankFile(kOneNumberList);
        writeBytes(outside.file("precious"), precious);
        BlacklistTill b;
        writeBytes(b.path("DALMO.012"), kEmptyList);
        // The link lies in the folder in all three cases, but only the "link" case names it in the
        // setting.
        ASSERT_EQ(::symlink(outside.file("precious").c_str(), b.path("SULKU").c_str()), 0);
        const std::string up = outside.fromBeside();
        b.t->bankSettings.blacklistFile = kind == "absolute" ? outside.file("precious")
                                          : kind == "up"     ? up + "precious"
                                                             : std::string("SULKU");
        importCardBlacklist(*b.t);
        // The outside file is itself a valid bank file, so reading it would have listed the card:
        // its untouched bytes show that it was not deleted, and the status '9' below that it was
        // not read.
        EXPECT_EQ(readBytes(outside.file("precious")), precious);
        EXPECT_EQ(b.status("4571000000012345"), '9');
        EXPECT_EQ(readBytes(b.path("DALMO.012")), kEmptyList);
    }
}

// An increment changes only its block's increment file; the list is rebuilt from all of them.
TEST(CardBlacklistImport, AnIncrementAddsToItsBlockAndTheListKeepsTheOthers) {
    // The increment 347 follows the stored 346. The bank's file has only the name with an
    // extension, so the file without one need not exist.
    BlacklistTill b("346");
    writeBytes(b.path("DALMO.@01"), entry("4571000000012345", '2', '9'));
    writeBytes(b.path("DALMO.@02"), entry("4920000000000001", '1', '9'));
    writeBytes(b.path("SULKU.TXT"),
               bankFile({blockHeader('1', "347", "01"), prefixLine("45710000", '0'),
                         numberLine('3', "00000001", '0'), blockTrailer(1)}));
    importCardBlacklist(*b.t);
    EXPECT_EQ(readBytes(b.path("DALMO.@01")),
              entry("4571000000000001", '3', '9') + entry("4571000000012345", '2', '9'));
    // The new number sorts before the one already in block 01, and block 02, which the bank's file
    // does not mention, still comes into the list from its own increment.
    EXPECT_EQ(readBytes(b.path("DALMO.012")), kLowEnd + entry("4571000000000001", '3', '9') +
                                                  entry("4571000000012345", '2', '9') +
                                                  entry("4920000000000001", '1', '9') + kHighEnd);
    EXPECT_EQ(b.storedBank().blacklistSequence.str(), "347");
    EXPECT_EQ(b.names(), (std::vector<std::string>{"DALMO.@01", "DALMO.@02"}));
}

// A full list replaces every increment, also those of blocks it does not carry.
TEST(CardBlacklistImport, AFullListDeletesEveryIncrementFirst) {
    BlacklistTill b;
    writeBytes(b.path("DALMO.@05"), entry("5555000000000001", '1', '9'));
    writeBytes(b.path("SULKU"), bankFile(kOneNumberList));
    importCardBlacklist(*b.t);
    EXPECT_EQ(b.names(), std::vector<std::string>{"DALMO.@01"});
    // The dropped number now lies above the last listed card and gets that record's range status.
    EXPECT_EQ(b.status("5555000000000001"), '9');
}

// An increment whose delete is refused when a full list replaces it: the cashier is told the
// delete waits, and the next bracket or start deletes it: every file then as after an uncut import.
TEST(CardBlacklistImport, AnIncrementWhoseDeleteIsRefusedGoesAtTheNextBracketOrStart) {
    using namespace platform::literals;
    BlacklistTill b;
    writeBytes(b.path("DALMO.@05"), entry("5555000000000001", '1', '9'));
    writeBytes(b.path("SULKU"), bankFile(kOneNumberList));
    // The files are closed before the folder is copied, since the copy is the common start of
    // every run below.
    b.t->files.closeAll();
    const testing_support::FolderBytes before = testing_support::folderBytes(b.folder());
    // Runs one import from the saved folder and returns the messages it showed and the files left
    // after a restart and the given retry. The same steps run with and without the refused delete,
    // so the two results can be compared file by file.
    const auto importThen = [&](bool refused, const testing_support::OwedWorkRetry& retry) {
        testing_support::restoreFolder(b.folder(), before);
        b.t.boxes.clear();
        core::manageDataFiles(*b.t, 0);
        {
            // The refusal lasts to the end of this block only, so the later bracket or start can
            // carry out the delete that waits.
            std::optional<testing_support::RefusedDelete> held;
            if (refused) held.emplace("DALMO.@05");
            importCardBlacklist(*b.t);
        }
        const std::vector<std::string> told = b.prompts();
        b.t.boxes.clear();
        b.t->files.closeAll();
        core::manageDataFiles(*b.t, 0);
        retry.run(*b.t);
        // Clearing the messages before this restart means that any prompt here comes from the
        // retry, which has to finish silently.
        EXPECT_TRUE(b.prompts().empty());
        b.t->files.closeAll();
        testing_support::FolderBytes files = testing_support::folderBytes(b.folder());
        // An empty DALMO.UND is left out of the comparison, so its presence in one run alone is
        // not taken for a difference.
        std::erase_if(files, [](const auto& file) {
            return file.first == "DALMO.UND" && file.second.empty();
        });
        return std::make_pair(told, files);
    };
    for (const testing_support::OwedWorkRetry& retry : testing_support::owedWorkRetries()) {
        SCOPED_TRACE(retry.name);
        // The run without a refusal gives the expected files; it must show no message, so the
        // message in the second run can come only from the refused delete.
        const auto [quiet, expected] = importThen(false, retry);
        EXPECT_TRUE(quiet.empty());
        const auto [told, found] = importThen(true, retry);
        ASSERT_FALSE(told.empty());
        EXPECT_TRUE(
            told[0].starts_with(" Tiedostoa " + b.path("DALMO.@05") + " ei voitu poistaa: "))
            << told[0];
        EXPECT_NE(told[0].find("Poisto on tallessa"_w), std::string::npos);
        EXPECT_EQ(b.names(), std::vector<std::string>{"DALMO.@01"});
        // Checked in both directions: this loop finds files missing or changed, the next one files
        // left over, such as the increment still waiting.
        for (const auto& [name, bytes] : expected) {
            EXPECT_TRUE(found.contains(name) && found.at(name) == bytes) << name;
        }
        for (const auto& [name, bytes] : found) EXPECT_TRUE(expected.contains(name)) << name;
    }
}

// What happens with nothing new, by the age of the list; DALMO.012 holds a card in all but the
// first case.
TEST(CardBlacklistImport, NothingNewTellsHowOldTheListIs) {
    struct Case {
        int daysAgo;
        bool listed;
        bool emvProgram;
        std::vector<std::string> prompts;
        std::string firstLine;
        std::vector<std::string> increments;
    };
    const std::string old = " Varo .. : Sulkulista on vanhentunut ";
    // The cases follow the branches of ageOfUnchangedList. The empty list is loaded today and
    // still reported; 10 days back keeps the increments, 3 days back deletes them, and 1 day back
    // is quiet, so the status line stays blank.
    const std::vector<Case> cases = {
        {0, false, false, {testing_support::numberedPrompt(151)}, old, {"DALMO.@01"}},
        {0, false, true, {}, old, {"DALMO.@01"}},
        {10, true, false, {testing_support::numberedPrompt(89)}, old, {"DALMO.@01"}},
        {3, true, false, {testing_support::numberedPrompt(88)}, old, {}},
        {1, true, false, {}, "", {"DALMO.@01"}},
    };
    for (const Case& c : cases) {
        BlacklistTill b("340", c.daysAgo);
        writeBytes(b.path("DALMO.@01"), entry("4571000000012345", '2', '9'));
        const std::string list =
            c.listed ? kLowEnd + entry("4571000000012345", '2', '9') + kHighEnd : kEmptyList;
        writeBytes(b.path("DALMO.012"), list);
        // An empty file will do, since the import asks only whether EmvCard.Exe exists; with no
        // batch file in the folder this holds back message 151.
        if (c.emvProgram) writeBytes(b.t->programFolder + "EmvCard.Exe", "");
        // A collection left by an earlier run must not be taken for new lines from the bank.
        writeBytes(b.t->workFolder + "DALMO.vro", "");
        importCardBlacklist(*b.t);
        EXPECT_EQ(b.prompts(), c.prompts) << c.daysAgo;
        EXPECT_EQ(b.t->cards.blacklistStatusLines[0], c.firstLine) << c.daysAgo;
        EXPECT_EQ(b.names(), c.increments) << c.daysAgo;
        EXPECT_EQ(readBytes(b.path("DALMO.012")), list);
        EXPECT_EQ(b.storedBank().blacklistSequence.str(), "340");
    }
}

// Every refusal leaves the list and the stored sequence, deletes the increments and the bank's
// files, and sets the wrong-version lines.
TEST(CardBlacklistImport, ARefusedFileLeavesTheListAndDeletesTheIncrements) {
    struct Case {
        std::string what;
        std::vector<std::string> lines;
        std::vector<std::string> prompts;
    };
    // On day 348 with 340 stored: 328 is 20 days old, and 349 counts as a day of the year before,
    // 364 days back. 342 is recent but skips 341. 341 follows, yet block 07 has no increment file.
    // The cases with no prompts all end in state -4, among them a trailer that counts an all-zero
    // line and a block that ends without a trailer.
    const std::vector<Case> cases = {
        {"20 days old",
         {blockHeader('0', "328", "01"), prefixLine("45710000", '0'),
          numberLine('2', "00012345", '0'), blockTrailer(1)},
         {testing_support::numberedPrompt(85)}},
        {"in the future",
         {blockHeader('0', "349", "01"), blockTrailer(0)},
         {testing_support::numberedPrompt(85)}},
        {"stored + 2",
         {blockHeader('1', "342", "01"), blockTrailer(0)},
         {testing_support::numberedPrompt(84)}},
        {"no increment file",
         {blockHeader('1', "341", "07"), prefixLine("45710000", '0'),
          numberLine('2', "00012345", '0'), blockTrailer(1)},
         {testing_support::numberedPrompt(86)}},
        {"count differs",
         {blockHeader('0', "347", "01"), prefixLine("45710000", '0'),
          numberLine('2', "00012345", '0'), blockTrailer(2)},
         {}},
        {"lines before the first header",
         {prefixLine("45710000", '0'), numberLine('2', "00012345", '0'), blockTrailer(1)},
         {}},
        {"only zeros",
         {blockHeader('0', "347", "01"), numberLine('2', "00000000", '0'), blockTrailer(1)},
         {}},
        {"no trailer", {blockHeader('0', "347", "01"), numberLine('2', "12345678", '0')}, {}},
        {"a block code that is no name", {blockHeader('0', "347", "/."), blockTrailer(0)}, {}},
    };
    const std::string list = kLowEnd + entry("4920000000000001", '1', '9') + kHighEnd;
    for (const Case& c : cases) {
        BlacklistTill b("340");
        // The increment is valid and belongs to the present list, so its absence at the end is the
        // work of the refusal alone. Without it the next increment cannot be applied, and only a
        // full list can follow.
        writeBytes(b.path("DALMO.@01"), entry("4920000000000001", '1', '9'));
        writeBytes(b.path("DALMO.012"), list);
        writeBytes(b.path("SULKU.001"), bankFile(c.lines));
        importCardBlacklist(*b.t);
        EXPECT_EQ(b.prompts(), c.prompts) << c.what;
        // The states with a message and the silent -4 give the same two lines, so one expectation
        // serves all cases.
        EXPECT_EQ(b.t->cards.blacklistStatusLines,
                  (std::array<std::string, 2>{" Varo .. : Tarjottu väärää versiota "_w,
                                              " Ohje .. : Nouda uusin sulkutiedosto  "}))
            << c.what;
        EXPECT_EQ(readBytes(b.path("DALMO.012")), list) << c.what;
        EXPECT_EQ(b.storedBank().blacklistSequence.str(), "340") << c.what;
        EXPECT_EQ(b.names(), std::vector<std::string>{}) << c.what;
    }
}

// An all-zero number line is left out; the trailer that does not count it lets the block in.
TEST(CardBlacklistImport, AnAllZeroNumberLineIsLeftOut) {
    BlacklistTill b;
    // The counterpart of the refused case with only zeros: there the trailer counted the zero
    // line, here its 1 stands for the real number alone. The zero line also comes before any
    // prefix line and must do no harm there.
    writeBytes(
        b.path("SULKU"),
        bankFile({blockHeader('0', "347", "01"), numberLine('2', "00000000", '0'),
                  prefixLine("45710000", '0'), numberLine('2', "00012345", '0'), blockTrailer(1)}));
    importCardBlacklist(*b.t);
    EXPECT_EQ(readBytes(b.path("DALMO.012")),
              kLowEnd + entry("4571000000012345", '2', '9') + kHighEnd);
}

// Across the year's turn: the age of a list counts into the year before, and the first day's
// increment follows the last day of the year before.
TEST(CardBlacklistImport, TheSequenceCrossesTheTurnOfTheYear) {
    // `sequence` is what record 4 must hold afterwards: the new number when the list was taken,
    // the stored one when it was refused.
    struct Case {
        double today;
        std::string stored;
        std::vector<std::string> lines;
        std::string sequence;
    };
    // 2025 has 365 days, 2024 366.
    const double january5 = platform::dayNumber(2026, 1, 5);
    // The year before this day is 2024, a leap year, so its last sequence number is 366.
    const double january1 = platform::dayNumber(2025, 1, 1);
    // On 5 January, 360 is 5 + 365 - 360 = 10 days old and taken, while 350 is 20 days old and
    // refused. 366 would seem 4 days old, but 2025 has no such day. The increment 001 follows 365
    // after 2025 but not after 2024, where it has to follow 366. The blocks are empty, so the
    // sequence alone decides.
    const std::vector<Case> cases = {
        {january5, "300", {blockHeader('0', "360", "01"), blockTrailer(0)}, "360"},
        {january5, "300", {blockHeader('0', "350", "01"), blockTrailer(0)}, "300"},
        {january5, "300", {blockHeader('0', "366", "01"), blockTrailer(0)}, "300"},
        {january5, "365", {blockHeader('1', "001", "01"), blockTrailer(0)}, "001"},
        {january1, "366", {blockHeader('1', "001", "01"), blockTrailer(0)}, "001"},
        {january1, "365", {blockHeader('1', "001", "01"), blockTrailer(0)}, "365"},
    };
    for (const Case& c : cases) {
        BlacklistTill b(c.stored, 1, c.today + 0.5);
        // The increments among the cases need a file for block 01; without it they would be
        // refused for that and not for their sequence.
        writeBytes(b.path("DALMO.@01"), entry("4920000000000001", '1', '9'));
        writeBytes(b.path("SULKU"), bankFile(c.lines));
        importCardBlacklist(*b.t);
        EXPECT_EQ(b.storedBank().blacklistSequence.str(), c.sequence)
            << c.today << " " << c.lines[0];
    }
}

TEST(CardBlacklistImport, ABlankSettingEmptiesAListOfMoreThanTwoRecords) {
    BlacklistTill b("347", 4);
    // Only the till's copy is blanked, and it is the one importCardBlacklist asks for the name.
    b.t->bankSettings.blacklistFile = "";
    // Three cards between the end records make five records, above the two at which the list is
    // left alone.
    std::string list = kLowEnd;
    for (const char* number : {"4571", "4572", "4573"}) list += entry(number, '1', '9');
    writeBytes(b.path("DALMO.012"), list + kHighEnd);
    importCardBlacklist(*b.t);
    EXPECT_EQ(readBytes(b.path("DALMO.012")), kEmptyList);
    EXPECT_EQ(b.storedBank().blacklistSequence.str(), "000");
    // The reset writes back the record it has read with only the sequence changed, so the date of
    // the last load, 4 days ago, remains.
    EXPECT_EQ(b.storedBank().blacklistDate, platform::wholeDay(kBlacklistToday) - 4);
    EXPECT_TRUE(b.prompts().empty());
}

TEST(CardBlacklistStatusLines, FollowTheState) {
    // A single-digit sequence shows the padding to three digits, and without a header read the
    // line says "Varokanta" where the import tests see "Päivitys".
    EXPECT_EQ(blacklistStatusLines(7, false).lines[0], " Varo .. : Varokanta versio 007 / OK");
    EXPECT_FALSE(blacklistStatusLines(7, false).secondSet);
    // The three states that mean an old or empty list share one text and set both lines.
    for (int16_t state = -7; state <= -5; ++state) {
        EXPECT_EQ(blacklistStatusLines(state, false).lines,
                  (std::array<std::string, 2>{" Varo .. : Sulkulista on vanhentunut ",
                                              " Ohje .. : Nouda uusin sulkutiedosto  "}));
    }
}

// The block merge: the block's records resolved, the increment's records inside a new range left
// out, those beyond it kept.
TEST(BlacklistMerges, ABlockSeriesTakesThePlaceOfTheIncrementsRecordsInside) {
    testing_support::TempFolder folder;
    // The block's second status is not yet final: '1' on the first record marks the start of a
    // series and is resolved to its status '2', while '0' on the last gives way to the '9' that
    // holds in the increment at that place.
    writeBytes(folder.file("block"),
               blacklistEntryBytes(BlacklistEntry::of("4571", '0', '2', '1')) +
                   blacklistEntryBytes(BlacklistEntry::of("4571", '9', '2', '0')));
    writeBytes(folder.file("old"),
               entry("4570", '1', '9') + entry("45715", '3', '9') + entry("4572", '1', '0'));
    EXPECT_EQ(mergeBlockIntoIncrement(folder.file("block"), folder.file("old"), folder.file("new")),
              4);
    EXPECT_EQ(readBytes(folder.file("new")),
              entry("4570", '1', '9') + entry("4571", '2', '2') +
                  blacklistEntryBytes(BlacklistEntry::of("4571", '9', '2', '9')) +
                  entry("4572", '1', '0'));
}

// The full merge: where two increments name one number the lower status wins, and a record that
// a lower range of the other covers adds nothing.
TEST(BlacklistMerges, TheLowerStatusWinsAcrossIncrements) {
    testing_support::TempFolder folder;
    // At 4571 the statuses 2 and 1 meet and 1 wins. From 4575 the second file has the range status
    // 2, which is lower than the 3 of 4580, so that record disappears. At 4590 the second file's
    // '0' is the lowest.
    writeBytes(folder.file("@01"), entry("4571", '2', '9') + entry("4580", '3', '9'));
    writeBytes(folder.file("@02"),
               entry("4571", '1', '1') + entry("4575", '2', '2') + entry("4590", '0', '9'));
    int read = 0;
    mergeBlacklistIncrements({folder.file("@01"), folder.file("@02")}, folder.file("tm6"),
                             folder.file("tm7"), [&] { ++read; });
    // The callback counts records read, two from the first file and three from the second, not the
    // three that remain between the end records.
    EXPECT_EQ(read, 5);
    EXPECT_EQ(readBytes(folder.file("tm6")), kLowEnd + entry("4571", '1', '1') +
                                                 entry("4575", '2', '2') + entry("4590", '0', '9') +
                                                 kHighEnd);
    EXPECT_FALSE(std::filesystem::exists(folder.file("tm7")));
}

// Killed at any change, the next start finds the old list, increments, bank file and sequence,
// or the new ones, and the next import needs nothing done by hand.
TEST(CardBlacklistImportKilled, LeavesAllOfItOrNone) {
    // The stored 346 and both increment files let the two increment blocks of 347 through, so a
    // run that is not killed goes all the way to the settings record.
    BlacklistTill b("346");
    writeBytes(b.path("DALMO.@01"), entry("4571000000012345", '2', '9'));
    writeBytes(b.path("DALMO.@02"), entry("4920000000000001", '1', '9'));
    writeBytes(b.path("DALMO.012"), kLowEnd + entry("4571000000012345", '2', '9') +
                                        entry("4920000000000001", '1', '9') + kHighEnd);
    // Two blocks make the import replace two increment files, which adds places where a kill could
    // leave one new and the other old. The second holds the series "0000002", the ten numbers from
    // 4920000000000020 to 4920000000000029.
    writeBytes(
        b.path("SULKU.001"),
        bankFile({blockHeader('1', "347", "01"), prefixLine("45710000", '0'),
                  numberLine('3', "00000001", '0'), blockTrailer(1), blockHeader('1', "347", "02"),
                  prefixLine("49200000", '0'), numberLine('2', "0000002 ", '0'), blockTrailer(1)}));
    // The arguments are the folder, the closing of files, the import to be killed, the restart and
    // the choice of files to compare. The restart reports success only when it shows no message,
    // so a recovery that needs the cashier counts as broken.
    const auto table = testing_support::killAtEveryChange(
        b.folder(), [&] { b.t->files.closeAll(); }, [&] { importCardBlacklist(*b.t); },
        [&] {
            core::manageDataFiles(*b.t, 0);
            core::checkDatabaseAtStart(*b.t);
            return b.t.boxes.shown().empty();
        },
        [](const std::string& name) {
            // Covers the settings record, the list, the increments, the bank's file and the work
            // files, for these must agree with one another: a new list beside an old sequence
            // would be a mixture.
            return name == "DALMO.000" || name == "DALMO.012" || name.starts_with("DALMO.@") ||
                   name.starts_with("SULKU") || name.starts_with("DALMO.o") ||
                   name.starts_with("DALMO.tm");
        });
    // Makes sure the import was really stopped at many places; with few or no points the next
    // check would pass without proving anything.
    EXPECT_GT(table.points, 10);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

}  // namespace
}  // namespace cards
