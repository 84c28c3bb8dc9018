#include "users/login_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log_record.h"
#include "core/login_initialisation.h"
#include "core/main_window.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/record_bytes.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "users/users_state.h"

namespace users {
namespace {

using testing_support::TestTill;
using namespace platform::literals;

std::vector<std::string> rows(const ui::ListBox& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.listCount(); ++i) texts.push_back(list.list(i));
    return texts;
}

// A till in an installed program folder whose subfolders are the given ones; the login
// initialisation is the core's (the module windows are not part of these tests).
class LoginWindowTest : public testing::Test {
  protected:
    void install(const std::vector<std::string>& folders) {
        testing_support::installShippedTables(t->programFolder);
        for (const std::string& folder : folders) t.folder->subfolder(folder);
        t.hooks.initialiseAtLogin = [this](core::Till& till) {
            ++initialisations;
            return core::prepareDataSetAtLogin(till);
        };
    }
    LoginWindow& window() { return loginWindow(*t); }
    LoginWindow& shown(const std::vector<std::string>& folders) {
        install(folders);
        window().show();
        return window();
    }
    std::string lahto() { return t->registry.get("Asiakas", "Lähtö"_w, "<none>"); }
    // The log-out events "6" of the person in the journal.
    int loggedOut(const std::string& userCode) {
        int count = 0;
        for (const auto& record : testing_support::recordsOf<core::LogRecord>(
                 testing_support::readBytes(t->dataFolder + "DALMO.004"))) {
            if (record.recordType.str() == "6" && record.userCode.str() == userCode) ++count;
        }
        return count;
    }

    TestTill t;
    int initialisations = 0;
};

TEST_F(LoginWindowTest, ASingleDataSetIsTakenAtOnceInTheShortWindow) {
    struct Case {
        std::vector<std::string> folders;
        const char* listed;
        const char* taken;
    };
    const std::vector<Case> cases = {
        {{}, "Dataset", "DATASET"},
        {{"KAUPPA", "backup"}, "Kauppa", "KAUPPA"},
        {{"bAcKuP", "KAUPPA"}, "Kauppa", "KAUPPA"},
        {{"BACKUP"}, "Dataset", "DATASET"},
        {{"Backup", ".piilo"}, "Dataset", "DATASET"},
    };
    for (const Case& c : cases) {
        TestTill till;
        for (const std::string& folder : c.folders) till.folder->subfolder(folder);
        SCOPED_TRACE(c.taken + std::string(" of ") + std::to_string(c.folders.size()));
        LoginWindow& login = loginWindow(*till);
        EXPECT_EQ(rows(login.plku), std::vector<std::string>{c.listed});
        const std::string folder = till->programFolder + c.taken + "/";
        EXPECT_TRUE(platform::folderExists(folder));
        EXPECT_EQ(till->workFolder, folder);
        EXPECT_EQ(till->dataFolder, folder);
        EXPECT_EQ(till->registry.get("Asiakas", "Lähtö"_w), folder);
        EXPECT_FALSE(login.plku.visible());
        EXPECT_EQ(login.Text1.top(), 285);
        EXPECT_EQ(login.Label1.top(), 345);
        EXPECT_EQ(login.height(), 1425);
        EXPECT_EQ(login.Text1.backColor(), ui::kBlack);
        EXPECT_EQ(login.Text1.foreColor(), ui::kWhite);
        login.show();
        EXPECT_EQ(till.driver.focusedName(), "Text1");
    }
}

TEST_F(LoginWindowTest, WithTwoDataSetsTheListComesFirstAndEnterTakesTheChosenOne) {
    LoginWindow& login = shown({"A-KAUPPA", "BACKUP", "VARASTO"});
    const std::string before = t->workFolder;
    EXPECT_EQ(rows(login.plku), (std::vector<std::string>{"A-kauppa", "Varasto"}));
    EXPECT_TRUE(login.plku.visible());
    EXPECT_EQ(t.driver.focusedName(), "plku");
    EXPECT_EQ(login.plku.listIndex(), 0);
    EXPECT_EQ(login.caption(), " Valitse myymälä"_w);
    EXPECT_EQ(login.plku.height(), 1020);
    EXPECT_EQ(login.height(), 1830);
    EXPECT_EQ(lahto(), "<none>");
    EXPECT_EQ(t->workFolder, before);

    t.driver.typeText("\r");
    EXPECT_EQ(t->workFolder, t->programFolder + "A-KAUPPA/");
    EXPECT_EQ(t->dataFolder, t->workFolder);
    EXPECT_EQ(lahto(), t->workFolder);
    EXPECT_EQ(t.driver.focusedName(), "Text1");
    EXPECT_EQ(login.caption(), " Anna käyttäjätunnuksesi"_w);
    EXPECT_EQ(login.plku.height(), 330);
    EXPECT_EQ(login.plku.listIndex(), -1);
    EXPECT_EQ(login.keptDataSetIndex(), 0);

    // Back in the list the entry taken is selected again; the folder behind the second entry is
    // the third of the program folder.
    t.driver.pressKey(ui::kKeyUp);
    EXPECT_EQ(login.plku.listIndex(), 0);
    t.driver.pressKey(ui::kKeyDown);
    t.driver.typeText("\r");
    EXPECT_EQ(t->workFolder, t->programFolder + "VARASTO/");
    EXPECT_TRUE(t.driver.doubleClickItem(login.plku, 0));
    EXPECT_EQ(t->workFolder, t->programFolder + "A-KAUPPA/");
    EXPECT_EQ(initialisations, 0);
}

// By name without regard to case, as a folder list shows them; the folder behind each row is the
// one it names.
TEST_F(LoginWindowTest, DataSetsAreListedByNameWithoutRegardToCase) {
    LoginWindow& login = shown({"Varasto", "kauppa", "äyri", "Åland", "Zeta"});
    EXPECT_EQ(rows(login.plku),
              (std::vector<std::string>{"Kauppa", "Varasto", "Zeta", "Äyri"_w, "Åland"_w}));
    t.driver.pressKey(ui::kKeyDown);
    t.driver.typeText("\r");
    EXPECT_EQ(t->workFolder, t->programFolder + "Varasto/");
}

TEST_F(LoginWindowTest, ACodeLeftAloneDisappearsAfterFiveSeconds) {
    LoginWindow& login = shown({});
    t.driver.typeText("12");
    t.driver.advanceMs(4999);
    EXPECT_EQ(login.Text1.text(), "12");
    t.driver.typeText("3");
    t.driver.advanceMs(4999);
    EXPECT_EQ(login.Text1.text(), "123");
    t.driver.advanceMs(1);
    EXPECT_EQ(login.Text1.text(), "");

    // Out of the field the code stays.
    t.driver.typeText("45");
    login.hide();
    t.driver.advanceMs(20'000);
    EXPECT_EQ(login.Text1.text(), "45");
}

TEST_F(LoginWindowTest, EnterOnAnEmptyOrBlankFieldDoesNothing) {
    LoginWindow& login = shown({});
    t.driver.typeText("\r");
    t.driver.typeText("   \r");
    EXPECT_EQ(login.Text1.text(), "   ");
    EXPECT_EQ(initialisations, 0);
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_TRUE(login.visible());
    EXPECT_TRUE(t->signIn.loginCode.isBlank());
}

// A box that the login shows stays open while the user reads it, and the field's timer runs
// meanwhile; the login must still count as the success it is and let the data files go.
TEST_F(LoginWindowTest, ABoxReadDuringTheCheckDoesNotLetTheTimerEmptyTheCode) {
    LoginWindow& login = shown({});
    testing_support::writeBytes(t->programFolder + "dalmo.cnf", "Kuitit,Portti,A4\n,Avain,1\n");
    t.boxes.onShow = [this](const ui::ShownBox&) { t.driver.advanceMs(20'000); };
    t.driver.typeText("abc\r");

    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t->signIn.loginCode.trimmed(), "ABC");
    EXPECT_FALSE(login.visible());
    EXPECT_TRUE(t->dataFilesClosed);
    EXPECT_FALSE(t->files.isOpen(core::kItemIndexSlot));
    EXPECT_FALSE(t->files.isOpen(core::kTillLockSlot));

    // A failed check empties the field, and the timer runs again for the next code.
    t.boxes.onShow = nullptr;
    login.show();
    t.driver.typeText(
        "\x1b"
        "xyz\r");
    EXPECT_EQ(login.Text1.text(), "");
    t.driver.typeText("12");
    t.driver.advanceMs(5000);
    EXPECT_EQ(login.Text1.text(), "");
}

TEST_F(LoginWindowTest, CtrlEmptiesTheFieldAndOpensTheDrawerAfterTheLogin) {
    LoginWindow& login = shown({});
    t.driver.typeText("12");
    t.driver.pressKey('X', ui::kCtrlMask);
    EXPECT_EQ(login.Text1.text(), "");
    EXPECT_TRUE(t->users.openDrawerAfterLogin);
    t.driver.typeText("34\x1b");
    EXPECT_EQ(login.Text1.text(), "");

    // Ctrl with Shift is no such key.
    t->users.openDrawerAfterLogin = false;
    t.driver.typeText("5");
    t.driver.pressKey('X', ui::kCtrlMask | ui::kShiftMask);
    EXPECT_FALSE(t->users.openDrawerAfterLogin);
}

TEST_F(LoginWindowTest, UpIntoTheDataSetListLogsThePersonOutAndTheNextLoginStartsAfresh) {
    LoginWindow& login = shown({"KAUPPA", "VARASTO"});
    t.driver.typeText("\r");
    t.driver.typeText("abc\r");
    ASSERT_EQ(t->signIn.loginCode.trimmed(), "ABC");
    ASSERT_EQ(initialisations, 1);
    core::mainWindow(*t).lastModuleOption = 3;

    // The login screen again, with the same person logged in.
    login.show();
    EXPECT_EQ(t.driver.focusedName(), "Text1");
    EXPECT_EQ(login.Text1.text(), "ABC");
    EXPECT_EQ(loggedOut("SYS"), 0);
    t.driver.pressKey(ui::kKeyUp);
    EXPECT_EQ(t.driver.focusedName(), "plku");
    EXPECT_EQ(loggedOut("SYS"), 1);
    EXPECT_TRUE(t->signIn.loginCode.isBlank());
    EXPECT_EQ(t->settingsLoadedTime, 0);
    EXPECT_EQ(core::mainWindow(*t).lastModuleOption, -1);

    t.driver.typeText("\r");
    EXPECT_EQ(login.Text1.text(), "");
    t.driver.typeText("abc\r");
    EXPECT_EQ(initialisations, 2);
    EXPECT_EQ(t->signIn.loginCode.trimmed(), "ABC");
}

// The login screen stands alone, also when a change of user from the toolbar brings the login
// window up modally: the main window comes back with the login.
TEST_F(LoginWindowTest, TheCodeFieldHidesTheMainWindowAlsoWhenShownModally) {
    LoginWindow& login = shown({});
    t.driver.typeText("abc\r");
    core::MainWindow& main = core::mainWindow(*t);
    ASSERT_TRUE(main.visible());

    login.show();
    EXPECT_FALSE(main.visible());
    t.driver.typeText(
        "\x1b"
        "abc\r");
    ASSERT_TRUE(main.visible());

    bool visibleUnderLogin = false;
    t.driver.whenModal("cfsala", [&] {
        visibleUnderLogin = main.visible();
        t.driver.typeText(
            "\x1b"
            "abc\r");
    });
    login.showModal();
    EXPECT_FALSE(visibleUnderLogin);
    EXPECT_TRUE(main.visible());
    EXPECT_FALSE(login.visible());
}

// The seller outlives the log-out, but the session ends once: leaving the program after a change
// of data set writes no second "6".
TEST_F(LoginWindowTest, APersonLoggedOutIsNotLoggedOutAgainByTheCloseBox) {
    LoginWindow& login = shown({"KAUPPA", "VARASTO"});
    t.driver.typeText("\rabc\r");
    login.show();
    t.driver.pressKey(ui::kKeyUp);
    EXPECT_EQ(loggedOut("SYS"), 1);
    EXPECT_EQ(t->signIn.sellerCode, "SYS");
    EXPECT_THROW(t.driver.close(login), core::ProgramExit);
    EXPECT_EQ(loggedOut("SYS"), 1);
}

TEST_F(LoginWindowTest, TheCloseBoxLogsOutAndEndsTheProgram) {
    LoginWindow& login = shown({});
    t.driver.typeText("abc\r");
    login.show();
    try {
        t.driver.close(login);
        ADD_FAILURE() << "the program did not end";
    } catch (const core::ProgramExit& exit) {
        EXPECT_EQ(exit.code(), 0);
    }
    EXPECT_EQ(loggedOut("SYS"), 1);
    EXPECT_FALSE(t->files.isOpen(6));
}

}  // namespace
}  // namespace users
