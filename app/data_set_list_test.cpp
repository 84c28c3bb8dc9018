// The login offers as data sets only the subfolders of the program folder that hold a data set (or
// a new, empty one). Anyone who can write the program folder can put anything there, folders named
// like the program's own files too: none of it may keep a till from logging in to its data set.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/till.h"
#include "platform/text.h"
#include "tests/support/started_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "users/login_window.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testing_support::StartedProgram;
using testing_support::TempFolder;
using testing_support::TestTill;
using testing_support::writeBytes;

struct Planted {
    const char* what;
    std::function<void(const std::string& programFolder, const TempFolder& outside)> plant;
};

// Each beside the till's own data set DATASET, which holds its system file.
const std::vector<Planted> kPlanted = {
    {"an empty folder at the receipt spool's name",
     [](const std::string& p, const TempFolder&) { fs::create_directory(p + "DALMO.KPA"); }},
    {"an empty folder at the spool's work name",
     [](const std::string& p, const TempFolder&) { fs::create_directory(p + "lasku.tmp"); }},
    {"a folder of other files",
     [](const std::string& p, const TempFolder&) {
         fs::create_directory(p + "Kuvat");
         writeBytes(p + "Kuvat/logo.bmp", "BM");
     }},
    {"a folder whose system file is a FIFO",
     [](const std::string& p, const TempFolder&) {
         fs::create_directory(p + "Putki");
         ASSERT_EQ(::mkfifo((p + "Putki/DALMO.000").c_str(), 0666), 0);
     }},
    {"a folder whose system file is a folder",
     [](const std::string& p, const TempFolder&) {
         fs::create_directories(p + "Kansio/DALMO.000");
     }},
    {"a link to a data set elsewhere",
     [](const std::string& p, const TempFolder& outside) {
         writeBytes(outside.file("DALMO.000"), std::string(192, ' '));
         fs::create_directory_symlink(outside.path(), p + "Muualla");
     }},
    {"a link to nowhere",
     [](const std::string& p, const TempFolder&) {
         fs::create_directory_symlink("/nonexistent-folder", p + "Tyhjyys");
     }},
    {"a FIFO", [](const std::string& p,
                  const TempFolder&) { ASSERT_EQ(::mkfifo((p + "Jono").c_str(), 0666), 0); }},
};

// Whatever stands in the program folder beside it, a first start makes its own data set DATASET,
// offers it alone, takes it at once and the code typed logs in to it.
TEST(DataSetList, OnlyADataSetIsOfferedWhateverElseStandsInTheProgramFolder) {
    for (const Planted& c : kPlanted) {
        SCOPED_TRACE(c.what);
        TestTill t;
        StartedProgram program(t);
        const TempFolder outside;
        c.plant(program.program.path(), outside);
        program.start();
        EXPECT_EQ(t->signIn.loginCode.trimmed(), "1234");
        EXPECT_EQ(t->workFolder, program.program.file("DATASET/"));
        EXPECT_EQ(users::loginWindow(*t).plku.listCount(), 1);
        EXPECT_TRUE(t.boxes.shown().empty());
    }
}

// A data set and a new empty folder are both offered; the data set chosen turns out to have
// lost its system file since the list was made: the user is told, the list offered again without
// it, and the new data set taken and logged in to.
TEST(DataSetList, AChosenFolderThatIsNoLongerADataSetIsToldAndTheLoginGoesOn) {
    TestTill t;
    StartedProgram program(t);
    const std::string gone = program.program.subfolder("ALFA");
    writeBytes(gone + "DALMO.000", std::string(192, ' '));
    program.program.subfolder("BETA");
    program.startWith([&] {
        auto& login = users::loginWindow(*t);
        ASSERT_EQ(login.plku.listCount(), 2);
        fs::remove(gone + "DALMO.000");
        writeBytes(gone + "muistio.txt", "x");
        t.driver.typeText("\r");
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.shown()[0].prompt,
                  platform::w("Kansio ") + program.program.file("ALFA") +
                      platform::w(" ei ole myymälän tietokanta: siinä ei ole tietokannan "
                                  "tiedostoja (DALMO.*), eikä se ole tyhjä uusi kansio.\nValitse "
                                  "myymälä uudelleen."));
        EXPECT_EQ(login.plku.listCount(), 1);
        EXPECT_EQ(t->workFolder, program.program.file("BETA/"));
        t.driver.typeText("1234\r");
    });
    EXPECT_EQ(t->signIn.loginCode.trimmed(), "1234");
    EXPECT_EQ(t->workFolder, program.program.file("BETA/"));
}

}  // namespace
}  // namespace app
