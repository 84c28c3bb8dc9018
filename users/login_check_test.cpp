#include "users/login_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/item_index.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/login_initialisation.h"
#include "core/main_window.h"
#include "core/menu_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "devices/devices_state.h"
#include "devices/print_dispatch.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/added_violations.h"
#include "tests/support/file_calls.h"
#include "tests/support/party_window_stub.h"
#include "tests/support/record_bytes.h"
#include "tests/support/recording_printers.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "users/login_window.h"
#include "users/password_scramble.h"
#include "users/person_save.h"
#include "users/personnel_window.h"
#include "users/users_state.h"

namespace users {
namespace {

using testing_support::DataSetBefore;
using testing_support::MayChange;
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
        t.hooks.initialiseAtLogin = [this](core::Till& till) {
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
        core::insertItemIndexEntry(*t, person.personKey.view(), number);
        core::leaveWriteMode(*t);
    }
    // The user-log events ("3" to "7") in the journal.
    int sessionEvents() {
        int events = 0;
        for (const auto& record :
             recordsOf<core::LogRecord>(readBytes(t->dataFolder + "DALMO.004"))) {
            const char type = record.recordType.view()[0];
            if (type >= '3' && type <= '7') ++events;
        }
        return events;
    }

    TestTill t;
    int initialisations = 0;
    bool initialisationSucceeds = true;
};

TEST_F(LoginCheck, TheFirstCodeOnANewDataSetBecomesTheMainUsersPasswordAndOnlyIt) {
    type("abc1\r");
    EXPECT_EQ(initialisations, 1);
    EXPECT_EQ(t->signIn.loginCode.trimmed(), "ABC1");
    EXPECT_EQ(t->signIn.sellerCode, "SYS");
    EXPECT_EQ(t->signIn.loggedInUserCode.str(), "SYS");
    EXPECT_EQ(t->signIn.loggedInUserRecord, 1);
    EXPECT_EQ(t->signIn.loggedInUserName.trimmed(), "PÄÄKÄYTTÄJÄ"_w);
    EXPECT_EQ(t->signIn.sellerName, t->signIn.loggedInUserName);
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
    EXPECT_EQ(t->signIn.loginCode.trimmed(), "ABC1");
    loginScreen();
    type("aBc1\r");
    EXPECT_FALSE(login().visible());
    EXPECT_EQ(initialisations, 1);
}

TEST_F(LoginCheck, ATillWithoutAReceiptPrinterIsToldSoAtItsFirstLoginOnly) {
    t->users.unsetPrinterTold = false;
    const std::string notice =
        " Kuittikirjoitinta ei ole asetettu: kuitteja ei tulosteta.\r\n\r\n"
        " Kirjoitin asetetaan asetustiedoston "_w +
        t->registry.file().string() +
        " osan [Kuitit] arvolla Portti, esimerkiksi Portti=LPT1, Portti=COM1: tai Portti=RAW.";
    type("abc1\r");
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt, notice);
    EXPECT_EQ(t.boxes.shown()[0].title, " HUOMAUTUS");
    EXPECT_FALSE(login().visible());
    // The menu's return to the login window is not a new run.
    loginScreen();
    type("abc1\r");
    EXPECT_EQ(t.boxes.shown().size(), 1u);

    // A set port, "A4" (sheets of the desktop's printer) among them, is a printer; blanks are not.
    for (const auto& [port, told] : std::vector<std::pair<std::string, bool>>{
             {"LPT1", false}, {"COM1:", false}, {"RAW", false}, {"A4", false}, {"   ", true}}) {
        t.boxes.clear();
        t->users.unsetPrinterTold = false;
        t->registry.set("Kuitit", "Portti", port);
        loginScreen();
        type("abc1\r");
        EXPECT_EQ(t.boxes.shown().size(), told ? 1u : 0u) << port;
    }
}

// "a4" in lower case prints nothing, on sheets or receipts: the notice names the value found and
// the capitals that print on sheets.
TEST_F(LoginCheck, APortThatPrintsNothingIsNamedAsFound) {
    t->users.unsetPrinterTold = false;
    t->registry.set("Kuitit", "Portti", "a4");
    type("abc1\r");
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    const std::string& notice = t.boxes.shown()[0].prompt;
    EXPECT_TRUE(notice.starts_with(" Asetus Portti=a4 ei tulosta kuitteja mihinkään."_w)) << notice;
    EXPECT_NE(notice.find("Portti=A4."), std::string::npos);
    EXPECT_NE(notice.find(t->registry.file().string()), std::string::npos);
}

TEST_F(LoginCheck, AWrongCodeShowsMessage35AndChangesNothing) {
    type("abc\r");
    addPerson("MYY", "MYYJÄ"_w, "MYY1", {AccessRight::Sale});

    loginScreen();
    type("myy2\r");
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("käyttäjätunnus"_w), std::string::npos);
    EXPECT_EQ(login().Text1.text(), "");
    EXPECT_TRUE(login().visible());
    EXPECT_EQ(t->signIn.loginCode.trimmed(), "ABC");
    EXPECT_EQ(t->signIn.sellerCode, "SYS");
    EXPECT_EQ(t->signIn.loggedInUserRecord, 1);
    EXPECT_EQ(sessionEvents(), 1);
}

TEST_F(LoginCheck, AFailedInitialisationLetsNobodyIn) {
    initialisationSucceeds = false;
    type("abc\r");
    EXPECT_EQ(initialisations, 1);
    EXPECT_EQ(login().Text1.text(), "");
    EXPECT_TRUE(login().visible());
    EXPECT_TRUE(t->signIn.loginCode.isBlank());
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(LoginCheck, ThePersonsRightsGovernTheModulesAndTheCaptionNamesDataSetAndPerson) {
    type("abc\r");
    addPerson("MYY", "MAIJA MYYJÄ"_w, "MYY1", {AccessRight::Products, AccessRight::Reports});
    loginScreen();
    type("myy1\r");
    EXPECT_EQ(t->signIn.sellerCode, "MYY");
    EXPECT_EQ(t->signIn.loggedInUserRecord, 2);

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

    EXPECT_EQ(main().sessionName(), "Kauppa");
    EXPECT_EQ(main().caption(), "NoxWin - Kauppa / MAIJA MYYJÄ              "_w);
    EXPECT_EQ(menu().lhlokuka.caption(), "MAIJA MYYJÄ"_w);
}

// Only a change of person applies rights and writes the user log.
TEST_F(LoginCheck, TheSamePersonAgainWritesNoUserLogEvent) {
    type("abc\r");
    EXPECT_EQ(sessionEvents(), 1);
    addPerson("MYY", "MYYJÄ"_w, "MYY1", {});

    loginScreen();
    type("abc\r");
    EXPECT_EQ(sessionEvents(), 1);

    menu().Opt[0].setEnabled(false);
    loginScreen();
    type("myy1\r");
    EXPECT_EQ(sessionEvents(), 3);
    EXPECT_TRUE(main().visible());
    EXPECT_FALSE(menu().Opt[1].enabled());

    // Rights are applied for the new person, before the session takes it.
    loginScreen();
    type("abc\r");
    EXPECT_EQ(sessionEvents(), 5);
    EXPECT_TRUE(menu().Opt[0].enabled());
    EXPECT_EQ(initialisations, 1);
}

TEST_F(LoginCheck, ImportsRunInTheirOrderAndTheDrawerOpensJustBeforeTheMainWindow) {
    // The drawer model with a kick program of its own: its start shows when the drawer opens.
    t->registry.set("Kuitit", "Laatikko", "6200");
    t.app.form<testing_support::SalePartyStub>();
    t.app.form<testing_support::GoodsPartyStub>();
    const std::string dataSet = t.folder->subfolder("KAUPPA");
    testing_support::writeBytes(dataSet + "asi-tie.txt", "C\t1001\tASIAKAS\t\r\n");
    testing_support::writeBytes(dataSet + "toi-tie.txt", "G\tT1\tTUKKU\t\r\n");
    std::size_t kicksWhenShown = 0;
    bool importedWhenShown = false;
    main().onActivate = [&] {
        kicksWhenShown = t.launcher.started.size();
        importedWhenShown = platform::fileExists(dataSet + "toi-tie.old");
    };
    t.driver.pressKey(ui::kKeyControl, ui::kCtrlMask);
    type("abc\r");

    EXPECT_EQ(sessionEvents(), 1);
    EXPECT_TRUE(importedWhenShown);
    // The customer first, then the supplier, each with its creation record in the journal.
    std::vector<std::string> created;
    for (const auto& record : recordsOf<core::LogRecord>(readBytes(dataSet + "DALMO.004"))) {
        if (record.type() != core::LogRecordType::KeyEvent) continue;
        const std::string key =
            platform::trimRight(recordsOf<core::KeyRecord>(readBytes(dataSet + "DALMO.005"))
                                    .at(static_cast<std::size_t>(record.keyRecordNumber - 1))
                                    .key.view());
        if ((key[0] == 'A' || key[0] == 'H') && !key.ends_with('*')) created.push_back(key);
    }
    EXPECT_EQ(created, (std::vector<std::string>{"A1001", "HT1"}));
    EXPECT_TRUE(platform::fileExists(dataSet + "asi-tie.old"));
    ASSERT_EQ(t.launcher.started.size(), 1u);
    EXPECT_EQ(t.launcher.started[0].program, t->programFolder + "PT6200CashDrawerKick.exe");
    EXPECT_EQ(kicksWhenShown, 1u);
    EXPECT_FALSE(t->users.openDrawerAfterLogin);

    // Every login takes the files that have come since.
    testing_support::writeBytes(dataSet + "asi-tie.txt", "C\t1002\tTOINEN\t\r\n");
    loginScreen();
    type("abc\r");
    EXPECT_EQ(t.launcher.started.size(), 1u);
    const auto keys = recordsOf<core::KeyRecord>(readBytes(dataSet + "DALMO.005"));
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [](const core::KeyRecord& key) {
        return key.key.trimmed() == "A1002";
    }));
    EXPECT_EQ(readBytes(dataSet + "asi-tie.old"), "C\t1002\tTOINEN\t\r\n");
}

// The bank's reference payments are settled inside the sign-in's bracket and their report goes
// to the printer, the bank named from the shipped bank codes.
TEST_F(LoginCheck, TheSignInSettlesTheBanksReferencePaymentsAndPrintsTheirReport) {
    testing_support::RecordingPagePrinter pages;
    t->devices.pagePrinter = &pages;
    t.hooks.dispatchPrintList = devices::dispatchPrintList;
    type("abc\r");
    core::manageDataFiles(*t, 0);
    core::enterWriteMode(*t);
    core::BankSettingsRecord bank = t->bankSettings;
    bank.referencePaymentFile = "pankki";
    core::writeRecord(t->files.at(core::kSystemSlot), 4, bank);
    t->bankSettings = bank;
    const int32_t customer = core::findOrCreateKeyRecord(*t, "A1001");
    core::KeyRecord key = t->keyRecord;
    key.amount = platform::Currency::fromUnits(-25);
    core::writeRecord(t->files.at(core::kKeyIndexSlot), t->lastKeyIndexPosition, key);
    core::writeRecord(t->files.at(core::kKeySlot), customer, key);
    core::leaveWriteMode(*t);
    std::string invoice;
    for (int n = 1; n <= 30; ++n) {
        std::string record = n == 10 ? "         25.00EUR" : n == 13 ? "1001" : "";
        record.resize(84, ' ');
        invoice += record;
    }
    testing_support::writeBytes(t->dataFolder + "00007.lku", invoice);
    // A header, the payment of invoice 7 (reference 1001 00007 and its check digit) and the end.
    std::string header =
        "02403051742"
        "10";
    header.resize(90, '0');
    std::string payment(90, ' ');
    payment.replace(0, 1, "3");
    payment.replace(43, 20, "00000000001001000079");
    payment.replace(63, 12, "MEIKÄLÄINEN "_w);
    payment.replace(77, 11, "00000025000");
    payment.replace(89, 1, "0");
    std::string end = "9";
    end.resize(90, '0');
    testing_support::writeBytes(t->dataFolder + "PANKKI.TXT",
                                header + "\r\n" + payment + "\r\n" + end + "\r\n");

    loginScreen();
    type("abc\r");
    ASSERT_EQ(pages.documents.size(), 1u);
    const std::vector<std::string>& lines = pages.documents[0].lines;
    // The sheet printer sets the receipt's lines 30 columns in.
    const std::string margin(30, ' ');
    EXPECT_NE(std::find(lines.begin(), lines.end(), margin + " Lähettäjä  : 10 Liikepankki"_w),
              lines.end());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), margin + " MEIKÄLÄINEN  001001000079     25,00"_w),
        lines.end());
    EXPECT_FALSE(platform::fileExists(t->dataFolder + "PANKKI.TXT"));
    EXPECT_FALSE(platform::fileExists(t->dataFolder + "00007.lku"));
    core::manageDataFiles(*t, 0);
    EXPECT_EQ(core::readRecord<core::KeyRecord>(t->files.at(core::kKeySlot), customer)->amount,
              platform::Currency());
    EXPECT_TRUE(t.boxes.shown().empty());
}

// A data set "KAUPPA" on which a change is cut short at each of its writes in turn, killed or torn
// as a power cut leaves it; each time the next start checks the data files (a receipt printer port
// is set) and a login goes through.
class LoginAfterACutShortChange : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::installShippedTables(t->programFolder);
        dataSet = t.folder->subfolder("KAUPPA");
        t->registry.set("Kuitit", "Portti", "LPT1");
        t.hooks.initialiseAtLogin = core::prepareDataSetAtLogin;
    }

    // The program started anew on the folder; true when `code` logged in with no box shown.
    bool loginAtNextStart(const std::string& code) {
        TestTill next(t, "01");
        next.hooks.initialiseAtLogin = core::prepareDataSetAtLogin;
        loginWindow(*next).show();
        next.driver.typeText(code + "\r");
        for (const auto& box : next.boxes.shown()) ADD_FAILURE() << box.prompt;
        return next->signIn.loginCode.trimmed() == platform::upperCase(code) &&
               !loginWindow(*next).visible();
    }

    // Every item has its one index entry, sorted, nothing is marked half-done, and every person
    // leads to its own journal event.
    void expectRecordsInStep() {
        const auto system = readBytes(dataSet + "DALMO.000");
        ASSERT_EQ(system.size(), 5u * 192);
        EXPECT_EQ(recordsOf<core::ControlRecord>(system).at(0).updateCounter, 0);
        const auto persons = recordsOf<PersonRecord>(readBytes(dataSet + "DALMO.002"));
        const auto index = recordsOf<core::IndexEntryRecord>(readBytes(dataSet + "DALMO.001"));
        const auto journal = recordsOf<core::LogRecord>(readBytes(dataSet + "DALMO.004"));
        ASSERT_FALSE(persons.empty());
        EXPECT_EQ(persons[0].personKey.str(), personKeyOf("SYS"));
        ASSERT_EQ(index.size(), persons.size());
        std::vector<int32_t> numbers;
        for (std::size_t n = 0; n < index.size(); ++n) {
            if (n > 0) {
                EXPECT_LE(index[n - 1].key, index[n].key);
            }
            const auto number = index[n].recordNumber;
            ASSERT_TRUE(number >= 1 && number <= static_cast<int32_t>(persons.size())) << number;
            EXPECT_EQ(persons[static_cast<std::size_t>(number - 1)].personKey, index[n].key);
            numbers.push_back(number);
        }
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(std::unique(numbers.begin(), numbers.end()), numbers.end());
        for (const auto& person : persons) {
            const auto event = static_cast<std::size_t>(person.lastLogRecord);
            ASSERT_TRUE(event >= 1 && event <= journal.size()) << event;
            EXPECT_EQ(journal[event - 1].itemCode, person.personKey);
        }
        EXPECT_EQ(journal.at(0).type(), core::LogRecordType::DataSetCreated);
        EXPECT_EQ(readBytes(dataSet + "DALMO.009"), readBytes(t->programFolder + "dalmo.kty"));
    }

    // What the logins after a change write besides it: the journal's new events and the till's
    // pointers.
    static std::vector<MayChange> writtenByLogins(const DataSetBefore& before) {
        return {MayChange::from("DALMO.004", before.records("DALMO.004") + 1),
                MayChange::whole("DALMO.01H")};
    }

    TestTill t;
    std::string dataSet;
};

TEST_F(LoginAfterACutShortChange, ANewDataSetIsFinishedAtTheNextStart) {
    for (const auto how : {testing_support::CutShort::Killed, testing_support::CutShort::Torn}) {
        for (int change = 1;; ++change) {
            SCOPED_TRACE("change " + std::to_string(change));
            std::filesystem::remove_all(dataSet);
            t.folder->subfolder("KAUPPA");
            const bool cut = testing_support::runCutShortAt(change, how, [&] {
                t->workFolder = t->dataFolder = dataSet;
                core::prepareDataSetAtLogin(*t);
            });
            EXPECT_TRUE(loginAtNextStart("abc"));
            expectRecordsInStep();
            // Every file is the new data set's own: there is nothing before it to compare.
            EXPECT_SOUND_DATA_SET(dataSet);
            if (!cut) break;
        }
    }
}

TEST_F(LoginAfterACutShortChange, APersonSaveLeavesTheDataSetUsable) {
    ASSERT_TRUE(loginAtNextStart("abc"));
    // Outside the program folder, where it would be one more data set to choose from.
    const testing_support::TempFolder spare;
    const std::string sound = spare.file("EHJA");
    std::filesystem::copy(dataSet, sound);
    const DataSetBefore before(sound);
    // The new person's record, and the item index its entry goes into in order.
    std::vector<MayChange> written = writtenByLogins(before);
    written.insert(written.end(), {MayChange::from("DALMO.002", before.records("DALMO.002") + 1),
                                   MayChange::whole("DALMO.001")});
    for (const auto how : {testing_support::CutShort::Killed, testing_support::CutShort::Torn}) {
        for (int change = 1;; ++change) {
            SCOPED_TRACE("change " + std::to_string(change));
            std::filesystem::remove_all(dataSet);
            std::filesystem::copy(sound, dataSet);
            const bool cut = testing_support::runCutShortAt(change, how, [&] {
                t->workFolder = t->dataFolder = dataSet;
                t->storeRecord.storeId = "01";
                t->storeRecord.tillId = "01";
                t->signIn.sellerCode = "SYS";
                auto& window = t->app->form<PersonnelWindow>(*t);
                window.show();
                window.Tkoodi5.setText("MYY");
                window.TNIMI5.setText("MYYJÄ"_w);
                window.sala.setText("MYY1");
                window.keepScrambledPassword(scramblePassword("MYY1", kScramble));
                window.heopt[0].setValue(ui::kChecked);
                core::manageDataFiles(*t, 0);
                core::enterWriteMode(*t);
                savePersonRecord(*t);
                core::leaveWriteMode(*t);
            });
            EXPECT_TRUE(loginAtNextStart("abc"));
            expectRecordsInStep();
            // A person whose record reached the disk whole can log in.
            const auto persons = recordsOf<PersonRecord>(readBytes(dataSet + "DALMO.002"));
            if (persons.size() == 2) {
                EXPECT_TRUE(loginAtNextStart("myy1"));
            }
            EXPECT_EQ(before.wrongAfter(dataSet, written), "");
            if (!cut) {
                EXPECT_EQ(persons.size(), 2u);
                break;
            }
        }
    }
}

// A login that takes a customer file and a supplier file, cut short at each of its changes: the
// next login finds every customer and supplier stored once and both files renamed.
TEST_F(LoginAfterACutShortChange, TheLoginsImportsAreStoredOnceWhereverTheyWereCut) {
    ASSERT_TRUE(loginAtNextStart("abc"));
    const testing_support::TempFolder spare;
    const std::string sound = spare.file("EHJA");
    std::filesystem::copy(dataSet, sound);
    const DataSetBefore before(sound);
    // The parties' new keys with their information records, and the sorted copy of the keys
    // they go into in order.
    const int64_t keys = before.records("DALMO.005");
    std::vector<MayChange> written = writtenByLogins(before);
    written.insert(written.end(),
                   {MayChange::from("DALMO.005", keys + 1), MayChange::from("DALMO.014", keys + 1),
                    MayChange::whole("DALMO.006")});
    const std::string customers = "C\tAC1\tNIMI 1\r\nC\tAC2\tNIMI 2\r\n";
    const std::string suppliers = "G\tHS1\tTUKKU\t\r\n";
    // A login of its own till, with the party fields of the sale window and the goods receipt.
    const auto logIn = [&](TestTill& till) {
        till.hooks.initialiseAtLogin = core::prepareDataSetAtLogin;
        till.app.form<testing_support::SalePartyStub>();
        till.app.form<testing_support::GoodsPartyStub>();
        loginWindow(*till).show();
        till.driver.typeText("abc\r");
    };
    const auto stored = [&](const std::string& key) {
        int n = 0;
        for (const auto& record : recordsOf<core::KeyRecord>(readBytes(dataSet + "DALMO.005")))
            n += record.key.trimmed() == key;
        return n;
    };
    for (const auto how : {testing_support::CutShort::Killed, testing_support::CutShort::Torn}) {
        for (int change = 1;; ++change) {
            SCOPED_TRACE("change " + std::to_string(change));
            std::filesystem::remove_all(dataSet);
            std::filesystem::copy(sound, dataSet);
            testing_support::writeBytes(dataSet + "asi-tie.txt", customers);
            testing_support::writeBytes(dataSet + "toi-tie.txt", suppliers);
            const bool cut = testing_support::runCutShortAt(change, how, [&] {
                TestTill cutShort(t, "01");
                logIn(cutShort);
            });
            TestTill next(t, "01");
            logIn(next);
            for (const auto& box : next.boxes.shown()) ADD_FAILURE() << box.prompt;
            EXPECT_FALSE(loginWindow(*next).visible());
            for (const char* key : {"AAC1", "AAC2", "HHS1"}) EXPECT_EQ(stored(key), 1) << key;
            EXPECT_FALSE(platform::fileExists(dataSet + "asi-tie.txt"));
            EXPECT_FALSE(platform::fileExists(dataSet + "toi-tie.txt"));
            EXPECT_EQ(readBytes(dataSet + "asi-tie.old"), customers);
            EXPECT_EQ(readBytes(dataSet + "toi-tie.old"), suppliers);
            EXPECT_EQ(before.wrongAfter(dataSet, written), "");
            if (!cut) break;
        }
    }
}

}  // namespace
}  // namespace users
