#include "users/login_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/item_index.h"
#include "core/login_initialisation.h"
#include "core/main_window.h"
#include "core/menu_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/record_bytes.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/stand_in_calls.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "users/login_window.h"
#include "users/password_scramble.h"

namespace users {
namespace {

using core::StandInCall;
using testing_support::callCount;
using testing_support::callsFrom;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::TestTill;
using namespace platform::literals;

// A till in an installed program folder with the one data set "KAUPPA", the login window shown.
class LoginCheck : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::installShippedTables(t->programFolder);
        t.folder->subfolder("KAUPPA");
        t->initialiseAtLogin = [this](core::Till& till) {
            ++initialisations;
            return initialisationSucceeds && core::prepareDataSetAtLogin(till);
        };
        login().show();
    }
    LoginWindow& login() { return loginWindow(*t); }
    core::MainWindow& main() { return core::mainWindow(*t); }
    core::MenuWindow& menu() { return core::menuWindow(*t); }
    void type(const std::string& text) { t.driver.typeText(text); }
    // The login screen once more, the code field showing the person logged in.
    void loginScreen() {
        login().show();
        type("\x1b");
    }
    std::vector<PersonRecord> persons() {
        return recordsOf<PersonRecord>(readBytes(t->workFolder + "DALMO.002"));
    }
    // A person created as the personnel register creates one.
    void addPerson(const std::string& code, const std::string& name, const std::string& password,
                   const std::vector<AccessRight>& rights) {
        core::enterWriteMode(*t);
        platform::File& items = t->files.at(core::kItemSlot);
        PersonRecord person;
        person.personKey = personKeyOf(code);
        person.personName = name;
        person.scrambledPassword = scramblePassword(password, kScramble);
        for (const AccessRight right : rights) person.rights[right] = 1;
        const int32_t number = core::recordCount(items, PersonRecord::kSize) + 1;
        core::writeRecord(items, number, person);
        t->indexEntry.key = person.personKey;
        t->indexEntry.recordNumber = number;
        core::insertItemIndexEntry(*t);
        core::leaveWriteMode(*t);
    }
    int count(const std::string& procedure) { return callCount(*t, procedure); }

    TestTill t;
    int initialisations = 0;
    bool initialisationSucceeds = true;
};

TEST_F(LoginCheck, TheFirstCodeOnANewDataSetBecomesTheMainUsersPasswordAndOnlyIt) {
    type("abc1\r");
    EXPECT_EQ(initialisations, 1);
    EXPECT_EQ(t->loginCode.trimmed(), "ABC1");
    EXPECT_EQ(t->sellerCode, "SYS");
    EXPECT_EQ(t->loggedInUserCode.str(), "SYS");
    EXPECT_EQ(t->loggedInUserRecord, 1);
    EXPECT_EQ(t->loggedInUserName.trimmed(), "PÄÄKÄYTTÄJÄ"_w);
    EXPECT_EQ(t->sellerName, t->loggedInUserName);
    ASSERT_EQ(persons().size(), 1u);
    EXPECT_EQ(persons()[0].scrambledPassword.trimmed(), scramblePassword("ABC1", kScramble));
    EXPECT_FALSE(login().visible());
    EXPECT_TRUE(main().visible());
    // The files are let go until a module is entered.
    EXPECT_TRUE(t->dataFilesClosed);
    EXPECT_FALSE(t->files.isOpen(core::kSystemSlot));

    // While the index still holds the main user alone, another code does not replace the
    // password.
    loginScreen();
    type("xyz\r");
    EXPECT_EQ(persons()[0].scrambledPassword.trimmed(), scramblePassword("ABC1", kScramble));
    EXPECT_EQ(t->loginCode.trimmed(), "ABC1");
    loginScreen();
    type("aBc1\r");
    EXPECT_FALSE(login().visible());
    EXPECT_EQ(initialisations, 1);
}

TEST_F(LoginCheck, AWrongCodeShowsMessage35AndChangesNothing) {
    type("abc\r");
    addPerson("MYY", "MYYJÄ"_w, "MYY1", {AccessRight::Sale});
    const auto calls = t->standInCalls.size();

    loginScreen();
    type("myy2\r");
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("käyttäjätunnus"_w), std::string::npos);
    EXPECT_EQ(login().Text1.text(), "");
    EXPECT_TRUE(login().visible());
    EXPECT_EQ(t->loginCode.trimmed(), "ABC");
    EXPECT_EQ(t->sellerCode, "SYS");
    EXPECT_EQ(t->loggedInUserRecord, 1);
    EXPECT_EQ(t->standInCalls.size(), calls);
}

TEST_F(LoginCheck, AFailedInitialisationLetsNobodyIn) {
    initialisationSucceeds = false;
    type("abc\r");
    EXPECT_EQ(initialisations, 1);
    EXPECT_EQ(login().Text1.text(), "");
    EXPECT_TRUE(login().visible());
    EXPECT_TRUE(t->loginCode.isBlank());
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(LoginCheck, ThePersonsRightsGovernTheModulesAndTheCaptionNamesDataSetAndPerson) {
    type("abc\r");
    addPerson("MYY", "MAIJA MYYJÄ"_w, "MYY1", {AccessRight::Products, AccessRight::Reports});
    loginScreen();
    type("myy1\r");
    EXPECT_EQ(t->sellerCode, "MYY");
    EXPECT_EQ(t->loggedInUserRecord, 2);

    struct Module {
        int option;
        int button;
        bool enabled;
    };
    for (const Module& m :
         {Module{0, 1, false}, Module{10, 4, false}, Module{1, 2, true}, Module{2, 3, false},
          Module{3, 5, true}, Module{4, 6, false}, Module{6, 7, false}, Module{7, 8, false}}) {
        EXPECT_EQ(menu().Opt[m.option].enabled(), m.enabled) << m.option;
        EXPECT_EQ(main().Toolbar1.button(m.button).enabled(), m.enabled) << m.button;
    }
    for (int option : {5, 8, 9}) EXPECT_TRUE(menu().Opt[option].enabled()) << option;
    for (int button : {10, 11, 13}) EXPECT_TRUE(main().Toolbar1.button(button).enabled());

    EXPECT_EQ(main().tag(), "Kauppa");
    EXPECT_EQ(main().caption(), "NoxWin - Kauppa / MAIJA MYYJÄ              "_w);
    EXPECT_EQ(menu().lhlokuka.caption(), "MAIJA MYYJÄ"_w);
}

// Only a change of person applies rights and writes the user log.
TEST_F(LoginCheck, TheSamePersonAgainWritesNoUserLogEvent) {
    type("abc\r");
    EXPECT_EQ(count("logUserChange"), 1);
    addPerson("MYY", "MYYJÄ"_w, "MYY1", {});

    loginScreen();
    type("abc\r");
    EXPECT_EQ(count("logUserChange"), 1);

    menu().Opt[0].setEnabled(false);
    loginScreen();
    type("myy1\r");
    EXPECT_EQ(count("logUserChange"), 2);
    EXPECT_EQ(t->standInCalls.back().procedure, "importSuppliers");
    EXPECT_FALSE(menu().Opt[1].enabled());

    // Rights are applied for the new person, before the session takes it.
    loginScreen();
    type("abc\r");
    EXPECT_EQ(count("logUserChange"), 3);
    EXPECT_TRUE(menu().Opt[0].enabled());
    EXPECT_EQ(initialisations, 1);
}

TEST_F(LoginCheck, ImportsRunInOneBracketInTheirOrderAndTheDrawerOpensJustBeforeTheMainWindow) {
    // The drawer model with a kick program of its own: its start shows when the drawer opens.
    t->registry.set("Kuitit", "Laatikko", "6200");
    std::size_t callsWhenShown = 0;
    std::size_t kicksWhenShown = 0;
    main().onActivate = [&] {
        callsWhenShown = t->standInCalls.size();
        kicksWhenShown = t.launcher.started.size();
    };
    t.driver.pressKey(ui::kKeyControl, ui::kCtrlMask);
    type("abc\r");

    EXPECT_EQ(callsFrom(*t, "logUserChange"), (std::vector<StandInCall>{
                                                  {"logUserChange", "1", 0},
                                                  {"importCardBlacklist", "", 0},
                                                  {"importReferencePayments", "", 1},
                                                  {"readAcquirerFeedback", "", 1},
                                                  {"importProducts", "", 1},
                                                  {"importCustomers", "", 1},
                                                  {"importSuppliers", "", 1},
                                              }));
    EXPECT_EQ(callsWhenShown, t->standInCalls.size());
    ASSERT_EQ(t.launcher.started.size(), 1u);
    EXPECT_EQ(t.launcher.started[0].program, t->programFolder + "PT6200CashDrawerKick.exe");
    EXPECT_EQ(kicksWhenShown, 1u);
    EXPECT_FALSE(t->openDrawerAfterLogin);

    loginScreen();
    type("abc\r");
    EXPECT_EQ(t.launcher.started.size(), 1u);
    EXPECT_EQ(count("importProducts"), 2);
}

}  // namespace
}  // namespace users
