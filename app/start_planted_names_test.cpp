// Every name the till's start reads or writes where another till or a person can write (the
// program folder, which holds the receipt spools, and the data set's folder, the till's work
// folder), with each kind of entry that is no file of the till's own standing at it: a folder, a
// FIFO, a socket, a device, a symbolic link to a file elsewhere and one to nothing, a hard link to
// a file elsewhere. The real start runs in the layout a first start makes (till 01, its data set
// DATASET in the program folder, its work folder the data folder), in a child process waited for
// far longer than a start takes, so that a start caught on a FIFO fails its case alone. No start
// hangs, dies or writes outside the folders; the till starts, or the user is told in Finnish
// what stands at which name.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/program_start.h"
#include "core/program_exit.h"
#include "core/till.h"
#include "platform/text.h"
#include "tests/support/bounded_child.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/started_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "tests/support/told_in_child.h"
#include "ui/message_box.h"
#include "users/login_window.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::TestTill;
using testing_support::writeBytes;

enum class Where { ProgramFolder, DataSet };

struct StartName {
    const char* name;
    Where where;
};

void PrintTo(const StartName& name, std::ostream* out) {
    *out << name.name;
}

// The names, as the start's roads read or write them: the receipt spools, the sheet's spool and
// their work names and hand-over records, which the start settles; the settings and message files
// of the program folder; the data set's folder itself; in the data set, the registers, the writer
// lock, the till's own lock and day marker, the rollback journal, the purge file, the owed receipt
// and owed invoice marks, the day close's plan, a card terminal's record left where it once lay,
// the invoice text and the report text.
const StartName kStartNames[] = {
    {"DALMO.KPA", Where::ProgramFolder},
    {"DALMO.KPB", Where::ProgramFolder},
    {"DALMO.KPC", Where::ProgramFolder},
    {"DALMO.KPD", Where::ProgramFolder},
    {"DALMO.KPL", Where::ProgramFolder},
    {"DALMO.KPS", Where::ProgramFolder},
    {"DALMO.KPX", Where::ProgramFolder},
    {"DALMO.KPZ", Where::ProgramFolder},
    {"DALMO.KPA~", Where::ProgramFolder},
    {"DALMO.KPX~", Where::ProgramFolder},
    {"DALMO.KPA.KESKEN", Where::ProgramFolder},
    {"DALMO.KPB.KESKEN", Where::ProgramFolder},
    {"DALMO.KPS.KESKEN", Where::ProgramFolder},
    {"DALMO.KPX.KESKEN", Where::ProgramFolder},
    {"DALMO.KPZ.KESKEN", Where::ProgramFolder},
    {"DALMO.KPX.KESKEN~", Where::ProgramFolder},
    {"dalmo.cnf", Where::ProgramFolder},
    {"DALMO.MSG", Where::ProgramFolder},
    {"DATASET", Where::ProgramFolder},
    {"DALMO.000", Where::DataSet},
    {"DALMO.001", Where::DataSet},
    {"DALMO.002", Where::DataSet},
    {"DALMO.003", Where::DataSet},
    {"DALMO.004", Where::DataSet},
    {"DALMO.005", Where::DataSet},
    {"DALMO.006", Where::DataSet},
    {"DALMO.007", Where::DataSet},
    {"DALMO.008", Where::DataSet},
    {"DALMO.009", Where::DataSet},
    {"DALMO.012", Where::DataSet},
    {"DALMO.014", Where::DataSet},
    {"DALMO.RWL", Where::DataSet},
    {"DALMO.01H", Where::DataSet},
    {"DALMO.01@", Where::DataSet},
    {"DALMO.UND", Where::DataSet},
    {"DALMO.PRG", Where::DataSet},
    {"DALMO.01K", Where::DataSet},
    {"DALMO.01J", Where::DataSet},
    {"DALMO.01L", Where::DataSet},
    {"DALMO.01V", Where::DataSet},
    {"lasku.tmp", Where::DataSet},
    {"DALMO.txt", Where::DataSet},
};

struct Kind {
    std::string what;
    std::function<void(const std::string& path, const std::string& outside)> plant;
};

std::vector<Kind> kinds() {
    std::vector<Kind> all;
    for (const testing_support::PlantedKind kind : testing_support::plantableKinds()) {
        all.push_back({testing_support::describe(kind),
                       [kind](const std::string& path, const std::string& outside) {
                           testing_support::plant(kind, path, outside);
                       }});
    }
    all.push_back({"a symbolic link to nothing", [](const std::string& path, const std::string&) {
                       fs::create_symlink("/nonexistent-noxwin/puuttuu", path);
                   }});
    all.push_back({"a symbolic link to /dev/zero", [](const std::string& path, const std::string&) {
                       fs::create_symlink("/dev/zero", path);
                   }});
    return all;
}

// The start of till 01 on the folders of `first`, the user signing in as 1234, giving up where a
// box offers to try again (trying cannot make a file of what stands there) and answering every
// other box with its default: "started" when the menu stands, else how it ended.
std::string startAgain(TestTill& first, const testing_support::StartedProgram& program) {
    TestTill again(first, "01");
    const ProgramEnvironment environment{program.program.path(), program.executable.path(),
                                         first.folder->file("noxwin.toinen.lock"), again.launcher};
    // A login that cannot go on leaves the login window standing, its cause told: the user then
    // closes it, and the program ends.
    bool loginStood = false;
    again.driver.whenModal("cfsala", [&] {
        again.driver.typeText("1234\r");
        users::LoginWindow& login = users::loginWindow(*again);
        loginStood = login.visible();
        if (loginStood) login.hide();
    });
    again.boxes.onShow = [&again](const ui::ShownBox& box) {
        if ((box.style & 0xF) == ui::kRetryCancel) again.boxes.queueAnswer(ui::kAnswerCancel);
        if ((box.style & 0xF) == ui::kAbortRetryIgnore) again.boxes.queueAnswer(ui::kAnswerAbort);
    };
    std::string said;
    try {
        startProgram(*again, environment);
        said = again->signIn.loginCode.trimmed() == "1234" ? "started" : "not signed in";
    } catch (const core::ProgramExit&) {
        said = loginStood ? "login stood" : "program ended";
    } catch (const std::exception& error) {
        said = std::string("escaped: ") + error.what();
    }
    again->files.closeAll();
    return testing_support::toldBy(again, said);
}

// The bytes of every file under `folder`, by path.
std::map<std::string, std::string> filesUnder(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path().string()] = readBytes(entry.path());
    }
    return files;
}

class StartPlantedName : public testing::TestWithParam<StartName> {};

TEST_P(StartPlantedName, NeverHangsWritesOutsideOrKeepsTheTillOutUntold) {
    const StartName& c = GetParam();
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.what);
        TestTill t;
        testing_support::StartedProgram program(t);
        program.start();
        t->files.closeAll();
        const std::string folder = c.where == Where::ProgramFolder
                                       ? program.program.path()
                                       : program.program.file("DATASET/");
        const std::string path = folder + c.name;
        const TempFolder outside;
        writeBytes(outside.file("arvokas.txt"), "arvokas");
        const auto outsideBefore = filesUnder(outside.path());
        fs::remove_all(path);
        kind.plant(path, outside.file("arvokas.txt"));

        const auto outcome = testing_support::runInChild([&] { return startAgain(t, program); });

        ASSERT_TRUE(outcome.ended) << "hung or died: " << platform::toUtf8(outcome.said);
        EXPECT_EQ(filesUnder(outside.path()), outsideBefore);
        const std::vector<std::string> boxes = testing_support::boxesOf(outcome.said);
        std::string told;
        for (const std::string& box : boxes) told += "\n" + platform::toUtf8(box);
        SCOPED_TRACE("told:" + told);
        EXPECT_FALSE(outcome.said.starts_with("escaped")) << platform::toUtf8(outcome.said);
        // Whatever the start says names what stands where, in the user's words: no last-stop box
        // of an error the start let escape.
        for (const std::string& box : boxes) {
            EXPECT_NE(box.find(c.name), std::string::npos);
            EXPECT_EQ(box.find("odottamaton virhe"), std::string::npos);
        }
        if (!outcome.said.starts_with("started")) {
            EXPECT_FALSE(boxes.empty()) << platform::toUtf8(outcome.said);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Names, StartPlantedName, testing::ValuesIn(kStartNames),
                         [](const testing::TestParamInfo<StartName>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace app
