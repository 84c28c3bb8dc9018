// A hand-over record found at a print decides only what it proves. One that anyone who can write
// the program folder could have laid there (at till 01 that is the shared data folder), one cut,
// damaged, of another program folder or no plain file of the user's own, never drops the head of
// the spool: it is set aside and named, or at most the cashier is asked, and the printer gets the
// waiting document and the new one whole, byte for byte as a run that found no record.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "devices/devices_state.h"
#include "devices/receipt_printing.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/device_till.h"
#include "tests/support/handover_record_file.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/scoped_variable.h"
#include "ui/message_box.h"

namespace devices {
namespace {

using testing_support::DeviceTill;
using testing_support::readBytes;
using testing_support::writeBytes;

// The document a till left waiting in the spool, with its length and digest worked out apart
// from the till, and the digest of its first 8 bytes.
const std::string kWaiting = "ODOTTAVA KUITTI\r\n\x0c";
constexpr const char* kWaitingDigest = "7C7FE09CC092EB3CA817D8961341C9E7";
constexpr const char* kHeadDigest = "C64A18FBF1DD2E9786E1F53023D922FD";
// "Kuitti" in hex, as a record names its print queue.
constexpr const char* kQueueField = "@0:4B7569747469";

enum class RecordRoad { ParallelPort, RawJob };
enum class RecordLayout { Till01, OwnWorkFolder };
enum class RecordPlace { ProgramFolder, Own, OtherProgramFolder };

struct PrintedOutcome {
    // What reached the printer: the parallel port's bytes or the print system's jobs.
    std::string printed;
    std::vector<std::string> boxes;
};

struct RecordedPrint {
    DeviceTill d;
    std::string spool;
    std::string printer;
    // A user without a state folder: set after the till, which gives the test one of its own.
    std::optional<testing_support::ScopedVariable> noState;
    std::optional<testing_support::ScopedVariable> noHome;

    RecordedPrint(RecordRoad road, RecordLayout layout, bool stateFolder = true) {
        if (!stateFolder) {
            noState.emplace("XDG_STATE_HOME", nullptr);
            noHome.emplace("HOME", nullptr);
        }
        if (layout == RecordLayout::OwnWorkFolder) {
            // The program and the work folder of a till apart from the data folder.
            d->programFolder = d.t.folder->file("ohjelma/");
            d->workFolder = d.t.folder->file("tyo/");
            std::filesystem::create_directories(d->programFolder);
            std::filesystem::create_directories(d->workFolder);
        }
        d.set("Viive", "0");
        d.set("Leikkuri", "012");
        if (road == RecordRoad::ParallelPort) {
            d.set("Portti", "LPT1");
            printer = d.file("kirjoitin.prn");
            writeBytes(printer, "");
            d.device("LPT1", printer);
            // The next receipt goes into DALMO.KPA.
            d->devices.currentSpoolFile = "DALMO.KPB";
            spool = "DALMO.KPA";
        } else {
            d.set("Portti", "RAW");
            d.set("Kirjoitin", "Kuitti");
            d.queues.queues = {"Kuitti"};
            spool = "DALMO.KPX";
        }
        writeBytes(d.file(spool), kWaiting);
    }

    PrintedOutcome print() {
        d.printReceiptLine("UUSI");
        PrintedOutcome outcome{readBytes(printer), {}};
        if (printer.empty()) {
            outcome.printed.clear();
            for (const testing_support::RawJob& job : d.queues.jobs) {
                if (job.title != "edellinen") outcome.printed += job.bytes;
            }
        }
        for (const ui::ShownBox& box : d.t.boxes.shown()) outcome.boxes.push_back(box.prompt);
        return outcome;
    }
};

std::string placedRecordPath(RecordedPrint& s, RecordPlace place) {
    switch (place) {
        case RecordPlace::ProgramFolder:
            return s.d.file(s.spool + ".KESKEN");
        case RecordPlace::Own:
            return testing_support::handOverRecordFile(*s.d, s.spool);
        case RecordPlace::OtherProgramFolder:
            return testing_support::handOverRecordFile("/toinen/ohjelma/", s.spool);
    }
    return {};
}

void layRecord(RecordedPrint& s, RecordPlace place, const std::string& bytes) {
    const std::string path = placedRecordPath(s, place);
    if (place != RecordPlace::ProgramFolder) {
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        platform::makeOwnFolder(folder);
    }
    writeBytes(path, bytes);
}

struct RecordCase {
    const char* name;
    RecordPlace place;
    std::string record;
    // The record is set aside, named; else the cashier is asked when `asked`, or nothing is told.
    bool setAside = false;
    bool asked = false;
    // Roads whose record names the print queue, which holds a job after the one it names.
    bool queued = false;
};

std::string recordLine(const std::string& fields) {
    return fields + "\r\n";
}

const std::vector<RecordCase>& recordCases() {
    const std::string whole = std::string("18 ") + kWaitingDigest;
    const std::string head = std::string("8 ") + kHeadDigest;
    static const std::vector<RecordCase> all = {
        {"the till's own, unanswered", RecordPlace::Own, recordLine(whole), false, true},
        {"planted in the program folder: the printer took it", RecordPlace::ProgramFolder,
         recordLine(whole + " 18"), true},
        {"planted in the program folder: the spool's head taken", RecordPlace::ProgramFolder,
         recordLine(head + " 8"), true},
        {"put back in the program folder after its print, a second one behind it",
         RecordPlace::ProgramFolder, recordLine(whole + " 18") + recordLine(whole), true},
        {"planted in the program folder: handed over", RecordPlace::ProgramFolder,
         recordLine(whole), false, true},
        {"planted in the program folder: the queue holds a job", RecordPlace::ProgramFolder,
         recordLine(whole + " " + kQueueField), false, true, true},
        {"a bare length in the program folder", RecordPlace::ProgramFolder, recordLine("18"), true},
        {"a bare length in the own place", RecordPlace::Own, recordLine("18"), true},
        {"a digest that is no digest", RecordPlace::Own,
         recordLine("18 " + std::string(32, 'Z') + " 18"), true},
        {"taken more than handed", RecordPlace::Own, recordLine(whole + " 19"), true},
        {"cut", RecordPlace::Own, whole + " 1", true},
        {"cut in the program folder", RecordPlace::ProgramFolder, whole, true},
        {"damaged", RecordPlace::Own, recordLine(whole) + "x", true},
        {"empty", RecordPlace::Own, "", true},
        {"another program folder's", RecordPlace::OtherProgramFolder, recordLine(whole + " 18")},
        {"not matching the spool, in the program folder", RecordPlace::ProgramFolder,
         recordLine("18 " + std::string(kHeadDigest))},
        {"not matching the spool, in the own place", RecordPlace::Own,
         recordLine("18 " + std::string(kHeadDigest) + " 18")},
    };
    return all;
}

const std::string kAskedWhetherPrinted = "Kassa pysähtyi kesken tulostuksen"_w;
const std::string kPrintsWhole =
    "tulostuu kokonaan, joten sen alku voi tulostua toiseen kertaan."_w;

int boxesWith(const std::vector<std::string>& boxes, const std::string& text) {
    int found = 0;
    for (const std::string& box : boxes) {
        if (box.find(text) != std::string::npos) ++found;
    }
    return found;
}

// Prints after `c` was laid and checks that the printer got `expected`, and what was told.
void expectRecordCase(RecordRoad road, RecordLayout layout, const RecordCase& c,
                      const PrintedOutcome& expected, bool stateFolder = true) {
    SCOPED_TRACE(c.name);
    RecordedPrint s(road, layout, stateFolder);
    layRecord(s, c.place, c.record);
    if (c.queued && road == RecordRoad::RawJob)
        s.d.queues.jobs.push_back({"Kuitti", "", "edellinen"});
    // The cashier, who sees no paper of the waiting document, has it print.
    s.d.t.boxes.queueAnswer(ui::kAnswerYes);
    const PrintedOutcome outcome = s.print();
    EXPECT_EQ(outcome.printed, expected.printed);
    EXPECT_EQ(boxesWith(outcome.boxes, kAskedWhetherPrinted), c.asked ? 1 : 0);
    EXPECT_EQ(boxesWith(outcome.boxes, kPrintsWhole), c.setAside ? 1 : 0);
    EXPECT_EQ(outcome.boxes.size(), c.asked || c.setAside ? 1u : 0u);
    const std::string path = placedRecordPath(s, c.place);
    if (c.place != RecordPlace::OtherProgramFolder) {
        EXPECT_FALSE(platform::fileExists(path));
    }
    EXPECT_EQ(platform::fileExists(path + ".VIALLINEN"), c.setAside);
    if (c.setAside) {
        EXPECT_NE(outcome.boxes[0].find(path + ".VIALLINEN"), std::string::npos)
            << platform::toUtf8(outcome.boxes[0]);
        EXPECT_EQ(readBytes(path + ".VIALLINEN"), c.record);
    }
    EXPECT_FALSE(s.d.exists(s.spool));
}

// The waiting document and the new one as a run that found no record prints them.
PrintedOutcome untouchedPrint(RecordRoad road, RecordLayout layout, bool stateFolder = true) {
    RecordedPrint untouched(road, layout, stateFolder);
    const PrintedOutcome expected = untouched.print();
    EXPECT_NE(expected.printed.find("ODOTTAVA"), std::string::npos);
    EXPECT_NE(expected.printed.find("UUSI"), std::string::npos);
    EXPECT_TRUE(expected.boxes.empty());
    return expected;
}

std::string describe(RecordLayout layout, RecordRoad road) {
    return std::string(layout == RecordLayout::Till01 ? "till 01" : "own work folder") +
           (road == RecordRoad::RawJob ? ", raw job" : ", parallel port");
}

TEST(HandOverRecordFound, DropsNothingItDoesNotProveInEitherLayout) {
    for (const RecordLayout layout : {RecordLayout::Till01, RecordLayout::OwnWorkFolder}) {
        for (const RecordRoad road : {RecordRoad::ParallelPort, RecordRoad::RawJob}) {
            SCOPED_TRACE(describe(layout, road));
            const PrintedOutcome expected = untouchedPrint(road, layout);
            for (const RecordCase& c : recordCases()) expectRecordCase(road, layout, c, expected);
        }
    }
}

// A user without a state folder keeps the till's own records in the program folder, where anyone
// who can write that folder could lay one: there a record proves no more than one laid there.
TEST(HandOverRecordFound, WithoutAStateFolderTheProgramFoldersRecordDropsNothing) {
    for (const RecordLayout layout : {RecordLayout::Till01, RecordLayout::OwnWorkFolder}) {
        for (const RecordRoad road : {RecordRoad::ParallelPort, RecordRoad::RawJob}) {
            SCOPED_TRACE(describe(layout, road));
            const PrintedOutcome expected = untouchedPrint(road, layout, false);
            for (const RecordCase& c : recordCases()) {
                if (c.place == RecordPlace::ProgramFolder)
                    expectRecordCase(road, layout, c, expected, false);
            }
        }
    }
}

// What stands at a record's name that is no plain file of the user's own is set aside and named,
// never read, waited on or followed; the spool prints whole.
TEST(HandOverRecordFound, NoPlainFileAtItsNameIsSetAside) {
    for (const RecordPlace place : {RecordPlace::ProgramFolder, RecordPlace::Own}) {
        for (const testing_support::PlantedKind kind : testing_support::plantableKinds()) {
            SCOPED_TRACE(testing_support::describe(kind) + (place == RecordPlace::Own
                                                                ? " in the own place"
                                                                : " in the program folder"));
            RecordedPrint untouched(RecordRoad::ParallelPort, RecordLayout::Till01);
            const PrintedOutcome expected = untouched.print();
            RecordedPrint s(RecordRoad::ParallelPort, RecordLayout::Till01);
            const std::string outside = s.d.t.folder->file("arvokas.txt");
            const std::string worth = std::string("18 ") + kWaitingDigest + " 18\r\n";
            writeBytes(outside, worth);
            const std::string path = placedRecordPath(s, place);
            if (place == RecordPlace::Own)
                platform::makeOwnFolder(path.substr(0, path.rfind('/') + 1));
            testing_support::plant(kind, path, outside);
            const PrintedOutcome outcome = s.print();
            EXPECT_EQ(outcome.printed, expected.printed);
            ASSERT_EQ(outcome.boxes.size(), 1u);
            EXPECT_NE(outcome.boxes[0].find(kPrintsWhole), std::string::npos)
                << platform::toUtf8(outcome.boxes[0]);
            EXPECT_EQ(testing_support::kindAt(path), 0u);
            EXPECT_NE(testing_support::kindAt(path + ".VIALLINEN"), 0u);
            EXPECT_EQ(readBytes(outside), worth);
        }
    }
}

}  // namespace
}  // namespace devices
