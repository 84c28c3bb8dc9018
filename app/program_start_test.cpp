#include "app/program_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "core/menu_window.h"
#include "core/program_exit.h"
#include "devices/devices_state.h"
#include "platform/instance_lock.h"
#include "platform/text.h"
#include "tests/support/handover_record_file.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/recording_printers.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/temp_folder.h"
#include "tests/support/terminal_record_bytes.h"
#include "tests/support/terminal_record_place.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "users/login_window.h"

namespace app {
namespace {

using namespace platform::literals;
using testing_support::RecordingLauncher;
using testing_support::TempFolder;
using testing_support::TestTill;
using testing_support::writeBytes;

class ProgramStart : public ::testing::Test {
  protected:
    // Queues what the user does in the login window during the start.
    void atLogin(std::function<void()> user) { t.driver.whenModal("cfsala", std::move(user)); }
    void loginWith(const std::string& code) {
        atLogin([this, code] { t.driver.typeText(code + "\r"); });
    }
    int exitCodeOfStart() {
        try {
            startProgram(*t, environment);
        } catch (const core::ProgramExit& exit) {
            return exit.code();
        }
        ADD_FAILURE() << "the start did not end the program";
        return -1;
    }
    std::string polku() const { return t.registry->get("Asiakas", "Polku", "<none>"); }

    // The program folder is installed with its shipped tables: the first login makes a new data
    // set there.
    ProgramStart() { testing_support::installShippedTables(current.path()); }

    TestTill t;
    TempFolder current;
    TempFolder executable;
    RecordingLauncher launcher;
    ProgramEnvironment environment{current.path(), executable.path(), t.folder->file("noxwin.lock"),
                                   launcher};
};

// A settings file with a section written twice is told of once at the start, naming the sections.
TEST_F(ProgramStart, ASettingsSectionWrittenTwiceIsToldOnceByName) {
    writeBytes(t.registry->file().string(),
               "[Kuitit]\nPortti=A4\n[Asiakas]\nX=1\n[KUITIT]\nPortti=LPT1\n[kuitit]\n");
    loginWith("1234");
    startProgram(*t, environment);
    std::vector<std::string> told;
    for (const auto& box : t.boxes.shown())
        if (box.prompt.find("useammin kuin kerran") != std::string::npos)
            told.push_back(box.prompt);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("[Kuitit]"), std::string::npos);
    EXPECT_EQ(told[0].find("[Asiakas]"), std::string::npos);
    EXPECT_EQ(t->registry.get("Kuitit", "Portti"), "LPT1");
}

// The texts in the system's number format follow the desktop: a "." desktop gets "." there.
TEST_F(ProgramStart, TheTillWritesTheDesktopsDecimalSign) {
    environment.decimalSeparator = '.';
    loginWith("1234");
    startProgram(*t, environment);
    EXPECT_EQ(t->systemDecimalSeparator, '.');
}

// A terminal call the last run left open is named as soon as the cashier has logged in, before
// any sale: here one whose answer was not kept.
TEST_F(ProgramStart, ATerminalCallLeftOpenIsNamedAtTheStart) {
    atLogin([this] {
        t.driver.typeText("1234\r");
        testing_support::plantTerminalRecord(
            *t, testing_support::terminalRecordBytes(testing_support::recordedDataFolder(*t), "1",
                                                     "550", ""));
    });
    startProgram(*t, environment);
    const auto& shown = t.boxes.shown();
    EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                           [](const ui::ShownBox& box) {
                               return box.title == " HUOMAUTUS" &&
                                      box.prompt.find(
                                          "pyyt\xE4v\xE4ns\xE4 maksup\xE4\xE4tteelt\xE4 veloitusta "
                                          "(5.50 euroa, tosite "
                                          "000007, 15.03.2023 klo 12:00:00)") != std::string::npos;
                           }),
              shown.end());
}

// A sheet the last run was handing to the printer when it stopped is asked about at the start,
// after the login, once, not at the next sheet, which may be days away. The cashier's answer,
// true to the paper, is kept at once: a "no" (it came out) drops it from its spool, a "yes"
// prints it there and then; either way nothing is left to ask or print at the next sheet.
class ProgramStartAnswered : public ProgramStart, public ::testing::WithParamInterface<int> {};

TEST_P(ProgramStartAnswered, APrintCutShortByAStopIsAskedAboutAtTheStart) {
    const int answer = GetParam();
    t.registry->set("Kuitit", "Portti", "A4");
    testing_support::FakePrintQueues queues;
    queues.queues = {"Kuitti"};
    queues.defaultName = "Kuitti";
    testing_support::RecordingPagePrinter pages;
    t->devices.printQueues = &queues;
    t->devices.pagePrinter = &pages;
    // The sheets' spool and the record of its hand-over: all 14 of its bytes went, their digest
    // worked out apart from the till.
    writeBytes(current.file("DALMO.KPS"), "ENSIMMAINEN\r\n\x0c");
    t->programFolder = current.path();
    testing_support::plantHandOverRecord(*t, "DALMO.KPS",
                                         "14 01F03AB3BB6FF22CB22CF0EF3820D57B\r\n");
    bool loggedIn = false;
    atLogin([this, &loggedIn] {
        EXPECT_TRUE(t.boxes.shown().empty());
        t.driver.typeText("1234\r");
        loggedIn = true;
    });
    t.boxes.onShow = [&](const ui::ShownBox& box) {
        if (box.prompt.find("Kassa pysähtyi kesken tulostuksen"_w) == std::string::npos) return;
        EXPECT_TRUE(loggedIn);
        EXPECT_NE(box.prompt.find("DALMO.KPS"), std::string::npos);
        t.boxes.queueAnswer(answer);
    };
    startProgram(*t, environment);
    const auto& shown = t.boxes.shown();
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [](const ui::ShownBox& box) {
                                return box.prompt.find("Kassa pysähtyi"_w) != std::string::npos;
                            }),
              1);
    // The sheet as the sheet printer lays it out: 30 blanks before every line.
    const std::string margin(30, ' ');
    if (answer == ui::kAnswerYes) {
        ASSERT_EQ(pages.documents.size(), 1u);
        EXPECT_EQ(pages.documents[0].lines,
                  (std::vector<std::string>{margin + "ENSIMMAINEN", margin + "\x0c"}));
    } else {
        EXPECT_TRUE(pages.documents.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(current.file("DALMO.KPS")));
    EXPECT_FALSE(std::filesystem::exists(testing_support::handOverRecordFile(*t, "DALMO.KPS")));
    t->devices.printQueues = nullptr;
    t->devices.pagePrinter = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Answers, ProgramStartAnswered,
                         ::testing::Values(ui::kAnswerNo, ui::kAnswerYes));

TEST_F(ProgramStart, LoginThenTheMenuFillsTheMainWindowLessTheModuleMargins) {
    t->signIn.sellerCode = "XYZ";
    t.backend.recordNotifications(true);
    loginWith("1234");
    startProgram(*t, environment);

    core::MainWindow& main = core::mainWindow(*t);
    core::MenuWindow& menu = core::menuWindow(*t);
    EXPECT_FALSE(users::loginWindow(*t).visible());
    EXPECT_TRUE(main.visible());
    EXPECT_TRUE(menu.isShown());
    EXPECT_EQ(menu.mdiParent(), &main);
    EXPECT_EQ(t.app.activeForm(), &menu);
    EXPECT_EQ(menu.left(), 75);
    EXPECT_EQ(menu.top(), 90);
    EXPECT_EQ(menu.width(), main.scaleWidth() - 150);
    EXPECT_EQ(menu.height(), main.scaleHeight() - 150);
    EXPECT_GT(menu.width(), 0);

    // The login window is loaded hidden before the main window, and only then shown modally.
    const auto& seen = t.backend.notifications();
    const auto at = [&seen](const std::string& what) {
        return std::find(seen.begin(), seen.end(), what) - seen.begin();
    };
    ASSERT_LT(at("modal cfsala"), static_cast<long>(seen.size()));
    EXPECT_LT(at("loaded cfsala"), at("loaded MF"));
    EXPECT_LT(at("loaded MF"), at("shown cfsala"));
    EXPECT_LT(at("shown cfsala"), at("modal cfsala"));
    EXPECT_LT(at("modal cfsala"), at("shown MF"));

    // The first code on a new data set logs in as its main user.
    EXPECT_EQ(t->signIn.loginCode.trimmed(), "1234");
    EXPECT_EQ(t->signIn.sellerCode, "SYS");
    EXPECT_EQ(t->currentModule, 'M');
    EXPECT_EQ(t->lineSeparator, "\r\n");
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(ProgramStart, TheLoginWindowKeepsControlUntilACodeIsGiven) {
    atLogin([this] {
        auto& login = users::loginWindow(*t);
        t.driver.typeText("\r");
        t.driver.typeText("   \r");
        EXPECT_TRUE(login.visible());
        EXPECT_FALSE(core::mainWindow(*t).visible());
        EXPECT_TRUE(t->signIn.loginCode.isBlank());
        t.driver.typeText("\b\b\babc\r");
    });
    startProgram(*t, environment);
    EXPECT_EQ(t->signIn.loginCode.trimmed(), "ABC");
    EXPECT_TRUE(core::mainWindow(*t).visible());
}

TEST_F(ProgramStart, ClosingTheLoginWindowEndsTheProgram) {
    atLogin([this] {
        t->files.put(20, platform::File::openWriteLocked(t.folder->file("work.tmp")));
        t.driver.close(users::loginWindow(*t));
    });
    EXPECT_EQ(exitCodeOfStart(), 0);
    EXPECT_FALSE(t.app.findForm("MF")->visible());
    EXPECT_EQ(t.app.findForm("vbmenu"), nullptr);
    EXPECT_FALSE(t->files.isOpen(20));
    EXPECT_TRUE(t->signIn.loginCode.isBlank());
}

TEST_F(ProgramStart, ASecondCopyEndsAtOnceShowingNothing) {
    auto running = platform::InstanceLock::tryAcquire(environment.instanceLockFile);
    ASSERT_TRUE(running.has_value());
    EXPECT_EQ(exitCodeOfStart(), 0);
    EXPECT_TRUE(t.app.loadedForms().empty());
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_EQ(t.boxes.beeps(), 0);
    EXPECT_EQ(polku(), "<none>");

    // The copy that runs keeps the lock for its whole run.
    running.reset();
    loginWith("1");
    startProgram(*t, environment);
    EXPECT_FALSE(platform::InstanceLock::tryAcquire(environment.instanceLockFile).has_value());
}

TEST_F(ProgramStart, ProgramFolderIsTheCurrentDirectoryAndHelpLiesBesideTheExecutable) {
    writeBytes(current.file("dalmo.chm"), "not this one");
    writeBytes(executable.file("Dalmo.CHM"), "help");
    t->registry.set("Asiakas", "Polku", "C:\\vanha\\");
    atLogin([this] {
        t.driver.pressKey(ui::kKeyF1);
        t.driver.typeText("1\r");
    });
    startProgram(*t, environment);

    EXPECT_EQ(t->programFolder, current.path());
    EXPECT_EQ(polku(), current.path());
    t.driver.pressKey(ui::kKeyF1);
    const std::filesystem::path help = executable.file("Dalmo.CHM");
    EXPECT_EQ(launcher.opened, (std::vector<std::filesystem::path>{help, help}));
}

TEST_F(ProgramStart, ProgramFolderGetsOneSeparator) {
    environment.currentFolder = std::filesystem::path(current.path()).parent_path();
    loginWith("1");
    startProgram(*t, environment);
    EXPECT_EQ(t->programFolder, current.path());
}

TEST_F(ProgramStart, WithoutAHelpFileF1AndOhjeetNameTheFileLookedForAndWithoutAViewerBeep) {
    writeBytes(current.file("dalmo.chm"), "beside the data, not the program");
    loginWith("1");
    startProgram(*t, environment);
    const std::string expected =
        "Ohjetiedostoa "_w + executable.path() + "dalmo.chm ei löydy.\nOhjeita ei voi näyttää."_w;
    t.driver.pressKey(ui::kKeyF1);
    t.driver.clickButton(core::mainWindow(*t).Toolbar1, 13);
    EXPECT_TRUE(launcher.opened.empty());
    EXPECT_EQ(t.boxes.beeps(), 0);
    ASSERT_EQ(t.boxes.shown().size(), 2u);
    for (const ui::ShownBox& box : t.boxes.shown()) EXPECT_EQ(box.prompt, expected);
    // Put in place later, the file opens at the next press.
    t.boxes.clear();
    writeBytes(executable.file("dalmo.chm"), "help");
    t.driver.pressKey(ui::kKeyF1);
    EXPECT_EQ(launcher.opened.size(), 1u);
    EXPECT_TRUE(t.boxes.shown().empty());
    std::filesystem::remove(executable.file("dalmo.chm"));

    // A help file but no program to show it: a beep, still no message.
    TestTill other;
    RecordingLauncher noViewer;
    noViewer.viewerInstalled = false;
    writeBytes(executable.file("dalmo.chm"), "help");
    ProgramEnvironment withHelp{current.path(), executable.path(),
                                other.folder->file("noxwin.lock"), noViewer};
    other.driver.whenModal("cfsala", [&other] { other.driver.typeText("1\r"); });
    startProgram(*other, withHelp);
    other.driver.pressKey(ui::kKeyF1);
    EXPECT_EQ(noViewer.opened.size(), 1u);
    EXPECT_EQ(other.boxes.beeps(), 1);
    EXPECT_TRUE(other.boxes.shown().empty());
}

TEST_F(ProgramStart, ReadsTheInstallationOptions) {
    t->registry.set("Asiakas", "Sovitus", "zuzediz");
    t->registry.set("Asiakas", "Desimaalit", "3");
    t->registry.set("Asiakas", "AlvRek", "Y-tunnus");
    t->registry.set("Asiakas", "Väri"_w, "12");
    loginWith("1");
    startProgram(*t, environment);
    EXPECT_EQ(t->installationVariant, "ZUZEDIZ");
    EXPECT_TRUE(t->threeDecimalPrices);
    EXPECT_EQ(t->vatRegistrationText, "Y-tunnus");
    EXPECT_EQ(t->defaultVatRateText, "0");
    EXPECT_EQ(t->frameColour, 12);
}

// A registry file that cannot be read counts as empty; one that cannot be written is reported
// and the start goes on.
TEST_F(ProgramStart, AnUnusableRegistryGivesTheDefaultsAndDoesNotStopTheStart) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
        bool writable;
    };
    const std::vector<Case> cases = {
        {"binary junk",
         [](const std::string& file) {
             static constexpr char kJunk[] = "\xff\x00[Asiakas]\nDesimaalit\x00=3\n\xfe=";
             writeBytes(file, std::string(kJunk, sizeof kJunk - 1));
         },
         true},
        {"a folder", [](const std::string& file) { std::filesystem::create_directory(file); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestTill till;
        testing_support::installShippedTables(till.folder->path());
        c.spoil(till.registry->file().string());
        ProgramEnvironment own{till.folder->path(), executable.path(),
                               till.folder->file("noxwin.lock"), launcher};
        till.driver.whenModal("cfsala", [&till] { till.driver.typeText("1\r"); });
        startProgram(*till, own);
        EXPECT_FALSE(till->threeDecimalPrices);
        EXPECT_EQ(till->vatRegistrationText, "Alv rek.");
        EXPECT_EQ(till->defaultVatRateText, "22");
        EXPECT_EQ(till->frameColour, 9);
        EXPECT_TRUE(core::mainWindow(*till).visible());
        // Every setting that cannot be saved is told (the program folder, the data set taken and
        // the data folder), and the login still succeeds.
        if (c.writable) {
            EXPECT_TRUE(till.boxes.shown().empty());
        } else {
            ASSERT_EQ(till.boxes.shown().size(), 3u);
            for (const auto& box : till.boxes.shown()) EXPECT_EQ(box.title, " VIRHETILANNE");
        }
        EXPECT_EQ(till->signIn.sellerCode, "SYS");
    }
}

}  // namespace
}  // namespace app
