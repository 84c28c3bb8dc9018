// The work names a write cut short leaves (a kill, a power cut: the new bytes written, or half of
// them, under the work name, which never took the file's name), found by the next start of till
// 01 in the layout a first start makes (its work folder the shared data folder DATASET): the
// receipt spools' and their hand-over records' in the program folder, the terminal receipt text's
// in the work folder, the terminal call record's in the user's own folder for it. The start
// removes each; the file it would have replaced stays whole as it was; what another till keeps in
// the shared folder under names of the same making is left byte for byte; the data set is as a
// start without the leftovers leaves it. So too for the till's own files of the shared folder,
// which carry its number (the day marker, the day close's plan, the owed invoice's mark), and the
// reports' remembered limits of its work folder. The program folder's replaced files that every
// till run from that folder writes (the last report's file, the last new product, the card
// authorisation's request) keep their work names byte for byte: another till may be writing one.
// What stands at one of the till's names that is no plain file (a FIFO, a symbolic link) goes
// aside as it is, named, and nothing it leads to is touched. Each start runs in a child process
// waited for far longer than a start takes.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/till.h"
#include "platform/own_state_folder.h"
#include "platform/text.h"
#include "sale/terminal_charge.h"
#include "tests/support/added_violations.h"
#include "tests/support/bounded_child.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/started_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "tests/support/told_in_child.h"

namespace app::start_left_work_names_testing {

using testing_support::readBytes;
using testing_support::writeBytes;

enum class Where { ProgramFolder, DataFolder, WorkFolder, TerminalFolder };

// A work name of this till with the bytes its cut write left there, and what the file it was
// replacing held (empty when there was none; nullptr for a data set file, which is compared with
// the start without leftovers).
struct Leftover {
    Where where;
    const char* name;
    const char* leftBytes;
    const char* fileBytes;
};

// Half a receipt, a record line without its end, half a terminal receipt, half a call record,
// half a day marker, day close plan and owed invoice mark, half the limits of two reports.
const Leftover kLeftovers[] = {
    {Where::ProgramFolder, "DALMO.KPX~", "UUSI KUITTI\r\nRIV", "VANHA KUITTI\r\n"},
    {Where::ProgramFolder, "DALMO.KPA~", "RIVI 1\r\nRIV", ""},
    {Where::ProgramFolder, "DALMO.KPS~", "SIVU 1\r\n", ""},
    {Where::ProgramFolder, "argox.txt~", "N\r\nA50,", ""},
    {Where::ProgramFolder, "DALMO.KPX.KESKEN~", "14", ""},
    {Where::ProgramFolder, "DALMO.KPA.KESKEN~", "1040 0123", ""},
    {Where::WorkFolder, "kuitti.txt.uusi", "MAKSUPAATE\r\nOST", "EDELLINEN KUITTI\r\n"},
    {Where::TerminalFolder, "DALMO.01V.uusi", "kassa=01\r\ntila=1\r\n", ""},
    {Where::DataFolder, "DALMO.01@.uusi", "12", nullptr},
    {Where::DataFolder, "DALMO.01L.uusi", "paiva=", nullptr},
    {Where::WorkFolder, "DALMO.01J.uusi", "tosite=0000", nullptr},
    {Where::WorkFolder, "rapo001.ini.uusi", "nul\r\nn", "nul\r\nnul\r\nnul\r\nA000001\r\n"},
    {Where::WorkFolder, "rapo126.ini.uusi", "KA", ""},
};

// Work names of the program folder's files that every till run from that folder replaces.
const std::map<std::string, std::string> kSharedProgramFolder = {
    {"Raport.ini.uusi", "057\r\nVAR"},
    {"tuote.tmp.uusi", "KAHVI\r\nJUO"},
    {"mpvar.dat.uusi", "1\r\n4"},
};

// The file a work name stood for: the name without "~" or ".uusi".
std::string fileOf(const Leftover& left) {
    const std::string name = left.name;
    return name.ends_with("~") ? name.substr(0, name.size() - 1)
                               : name.substr(0, name.size() - std::string(".uusi").size());
}

// What other tills keep in the shared folder under names made as this till's are: another till's
// call record and owed receipt mark at their work names, and a till whose program folder is the
// data folder, with its receipt spool and its record at theirs.
const std::map<std::string, std::string> kOtherTills = {
    {"DALMO.02V.uusi", "kassa=02\r\n"},
    {"DALMO.02K~", "kuitti 02\r\n"},
    {"DALMO.KPX~", "TOISEN KASSAN KUITTI\r\n"},
    {"DALMO.KPX.KESKEN~", "22"},
    {"DALMO.02@.uusi", "34"},
    {"DALMO.02L.uusi", "paiva="},
    {"DALMO.02J.uusi", "tosite=0001"},
};

std::string folderOf(const core::Till& till, Where where) {
    switch (where) {
        case Where::ProgramFolder:
            return till.programFolder;
        case Where::DataFolder:
            return till.dataFolder;
        case Where::WorkFolder:
            return till.workFolder;
        case Where::TerminalFolder:
            break;
    }
    return sale::terminalCallFolder(till);
}

// What a start on the folders of `first` left and said.
struct NextStart {
    bool ended = false;
    std::string said;
    testing_support::DataSetBytes dataSet;
};

NextStart startAgain(testing_support::TestTill& first, testing_support::StartedProgram& program) {
    first->files.closeAll();
    first->instanceLock.reset();
    const testing_support::ChildOutcome outcome = testing_support::runInChild([&] {
        testing_support::TestTill again(first, "01");
        program.startAgainIn(again);
        again->files.closeAll();
        return testing_support::toldBy(again, "started");
    });
    return {outcome.ended, outcome.said, testing_support::dataSetBytes(first->dataFolder)};
}

// A first start, with the terminal call folder made as the till makes it.
void firstStart(testing_support::TestTill& t, testing_support::StartedProgram& program) {
    program.start();
    platform::makeOwnFolder(sale::terminalCallFolder(*t));
}

TEST(StartLeftWorkNames, TheStartRemovesItsOwnLeavesTheFileWholeAndOtherTillsWorkAlone) {
    // The start with nothing left, for the data set it leaves.
    testing_support::TestTill uncutTill;
    testing_support::StartedProgram uncutProgram(uncutTill);
    firstStart(uncutTill, uncutProgram);
    for (const Leftover& left : kLeftovers) {
        if (left.fileBytes != nullptr && *left.fileBytes != 0)
            writeBytes(folderOf(*uncutTill, left.where) + fileOf(left), left.fileBytes);
    }
    const NextStart uncut = startAgain(uncutTill, uncutProgram);
    ASSERT_TRUE(uncut.ended);
    ASSERT_TRUE(uncut.said.starts_with("started")) << platform::toUtf8(uncut.said);

    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    firstStart(t, program);
    for (const Leftover& left : kLeftovers) {
        const std::string folder = folderOf(*t, left.where);
        if (left.fileBytes != nullptr && *left.fileBytes != 0)
            writeBytes(folder + fileOf(left), left.fileBytes);
        writeBytes(folder + left.name, left.leftBytes);
    }
    for (const auto& [name, bytes] : kOtherTills) writeBytes(t->dataFolder + name, bytes);
    for (const auto& [name, bytes] : kSharedProgramFolder)
        writeBytes(t->programFolder + name, bytes);
    const testing_support::DataSetBefore before(t->dataFolder);

    const NextStart next = startAgain(t, program);

    ASSERT_TRUE(next.ended) << "hung or died: " << platform::toUtf8(next.said);
    EXPECT_EQ(next.said, "started") << platform::toUtf8(next.said);
    for (const Leftover& left : kLeftovers) {
        SCOPED_TRACE(left.name);
        const std::string folder = folderOf(*t, left.where);
        EXPECT_FALSE(std::filesystem::exists(folder + left.name));
        EXPECT_FALSE(std::filesystem::exists(folder + left.name + std::string(".VIALLINEN")));
        if (left.fileBytes == nullptr) continue;
        if (*left.fileBytes != 0) {
            EXPECT_EQ(readBytes(folder + fileOf(left)), left.fileBytes);
        } else {
            EXPECT_FALSE(std::filesystem::exists(folder + fileOf(left)));
        }
    }
    for (const auto& [name, bytes] : kOtherTills)
        EXPECT_EQ(readBytes(t->dataFolder + name), bytes) << name;
    for (const auto& [name, bytes] : kSharedProgramFolder)
        EXPECT_EQ(readBytes(t->programFolder + name), bytes) << name;
    // Apart from the other tills' names, the data set is as the start without leftovers left it.
    testing_support::DataSetBytes dataSet = next.dataSet;
    for (const auto& [name, bytes] : kOtherTills) dataSet.erase(name);
    EXPECT_EQ(dataSet, uncut.dataSet);
    EXPECT_EQ(
        testing_support::describe(testing_support::addedViolations(before.unsound, t->dataFolder)),
        "");
}

// A FIFO or a link at one of the till's work names is no work of the till's: the start moves it
// aside as it is, names it and where it went, and goes on; what the link leads to stays as it was.
TEST(StartLeftWorkNames, WhatIsNoFileOfTheTillsOwnGoesAsideNamed) {
    for (const testing_support::PlantedKind kind :
         {testing_support::PlantedKind::Fifo, testing_support::PlantedKind::Link}) {
        SCOPED_TRACE(testing_support::describe(kind));
        testing_support::TestTill t;
        testing_support::StartedProgram program(t);
        firstStart(t, program);
        const testing_support::TempFolder outside;
        writeBytes(outside.file("arvokas.txt"), "arvokas");
        for (const Leftover& left : kLeftovers)
            testing_support::plant(kind, folderOf(*t, left.where) + left.name,
                                   outside.file("arvokas.txt"));

        const NextStart next = startAgain(t, program);

        ASSERT_TRUE(next.ended) << "hung or died: " << platform::toUtf8(next.said);
        EXPECT_TRUE(next.said.starts_with("started")) << platform::toUtf8(next.said);
        const std::vector<std::string> boxes = testing_support::boxesOf(next.said);
        SCOPED_TRACE("told:" + testing_support::boxesInUtf8(boxes));
        EXPECT_EQ(readBytes(outside.file("arvokas.txt")), "arvokas");
        for (const Leftover& left : kLeftovers) {
            SCOPED_TRACE(left.name);
            const std::string work = folderOf(*t, left.where) + left.name;
            EXPECT_EQ(testing_support::kindAt(work), 0u);
            EXPECT_NE(testing_support::kindAt(work + ".VIALLINEN"), 0u);
            bool named = false;
            for (const std::string& box : boxes) {
                named = named || (box.find(work + ".VIALLINEN") != std::string::npos &&
                                  box.find(testing_support::toldAs(kind)) != std::string::npos);
            }
            EXPECT_TRUE(named);
        }
    }
}

}  // namespace app::start_left_work_names_testing
