/*
 * Drives the dialog through a logged-in till with real data files and simulated keys, then checks
 * the seller fields, the main window's caption, the receipt end text and the journal. SetUp() logs
 * in and writes three persons; the tests then call the login window's mjaupd() to fill the list
 * for a right, and pick() to show the dialog and press keys. The order matters, because a digit
 * picks by position in the list as last filled. The seller also carries over from one pick to the
 * next within a test.
 */
#include "users/responsible_seller_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "core/amount_format.h"
#include "core/item_index.h"
#include "core/journal.h"
#include "core/log_record.h"
#include "core/login_initialisation.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "tests/support/record_bytes.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "users/login_window.h"
#include "users/password_scramble.h"
#include "users/person_record.h"

namespace users {
namespace {

using testing_support::TestTill;
using namespace platform::literals;
using Rows = std::vector<std::string>;

// A data set "KAUPPA" with the main user "SYS" logged in (code abc) and three more persons:
// ANNA (products and sale), BERTIL (sale) and CECILIA (products).
class ResponsibleSeller : public testing::Test {
  protected:
    // The login has to come before addPerson(), which writes to the item file of the data set that
    // the login hook prepares. The hook must be in place before the code is typed.
    void SetUp() override {
        testing_support::installShippedTables(t->programFolder);
        t.folder->subfolder("KAUPPA");
        t.hooks.initialiseAtLogin = [](core::Till& till) {
            return core::prepareDataSetAtLogin(till);
        };
        loginWindow(*t).show();
        t.driver.typeText("abc\r");
        // The persons are added as CEC, ANN, BER, out of code order, so a list sorted by code
        // proves that the rows follow the index and not the record numbers.
        addPerson("CEC", "CECILIA", {AccessRight::Products});
        addPerson("ANN", "ANNA", {AccessRight::Products, AccessRight::Sale});
        addPerson("BER", "BERTIL", {AccessRight::Sale});
        // The end text names the seller: a change of seller rebuilds it.
        t.app.form<admin::SettingsWindow>(*t).Tekstirivit.setText("@");
        core::manageDataFiles(*t, 6);
        core::mainWindow(*t).show();
    }
    // Appends a person record and its index entry inside one write mode. Both are needed: fill()
    // finds persons through the index and then reads the record by the number stored there.
    void addPerson(const std::string& code, const std::string& name,
                   const std::vector<AccessRight>& rights) {
        core::enterWriteMode(*t);
        platform::File& items = t->files.at(core::kItemSlot);
        PersonRecord person;
        person.personKey = personKeyOf(code);
        person.personName = name;
        person.scrambledPassword = scramblePassword(code + "1", kScramble);
        // fill() lists a person when the right is above 0, so 1 is enough.
        for (const AccessRight right : rights) person.rights[right] = 1;
        // Record numbers start at 1, so the count plus one is the first free number. The index
        // entry must carry this same number.
        const int32_t number = core::recordCount(items, PersonRecord::kSize) + 1;
        core::writeRecord(items, number, person);
        core::insertItemIndexEntry(*t, person.personKey.view(), number);
        core::leaveWriteMode(*t);
    }
    // Returns the same dialog at each call, so its list and selection can still be examined after
    // it has been hidden.
    ResponsibleSellerDialog& dialog() { return responsibleSellerDialog(*t); }
    Rows rows() {
        Rows texts;
        for (int i = 0; i < dialog().Lista.listCount(); ++i)
            texts.push_back(dialog().Lista.list(i));
        return texts;
    }
    // Builds the expected row independently of sellerRow(), so a change in the column layout makes
    // the list tests fail.
    static std::string row(const std::string& name, const std::string& code) {
        return platform::left(name + std::string(25, ' '), 25) + std::string(9, ' ') + code;
    }
    std::string caption() { return core::mainWindow(*t).caption(); }
    // Shows the dialog and presses the keys into its list, digits typed.
    void pick(const std::vector<int>& keys) {
        // The keys are registered before the dialog is shown, because showModal() returns only
        // when it is hidden. The keys passed in must therefore end with one that hides it.
        t.driver.whenModal("cdmja", [&] {
            for (const int key : keys) {
                // Digits are typed as characters because the dialog handles them in onKeyPress,
                // while Enter is handled in onKeyDown.
                if (key >= '0' && key <= '9') {
                    t.driver.typeText(std::string(1, static_cast<char>(key)));
                } else {
                    t.driver.pressKey(key);
                }
            }
        });
        showResponsibleSellerDialog(*t);
    }

    TestTill t;
};

TEST_F(ResponsibleSeller, TheListHoldsThePersonsWithTheModulesRightInCodeOrder) {
    loginWindow(*t).mjaupd(static_cast<int16_t>(AccessRight::Products));
    EXPECT_EQ(rows(),
              (Rows{row("ANNA", "ANN"), row("CECILIA", "CEC"), row("PÄÄKÄYTTÄJÄ"_w, "SYS")}));
    // The seller's own row is selected, which picks the seller again.
    EXPECT_EQ(dialog().Lista.listIndex(), 2);
    EXPECT_EQ(t->signIn.sellerCode, "SYS");
    EXPECT_EQ(caption(), "NoxWin - Kauppa / " + t->signIn.loggedInUserName.str());
    // The end text was set to "@" in SetUp(), and its one line now holds the centred seller name.
    // This shows that selecting the row while filling also rebuilt the text.
    const ui::ListBox& endText = t.app.form<admin::SettingsWindow>(*t).tekstilista;
    ASSERT_EQ(endText.listCount(), 1);
    EXPECT_EQ(endText.list(0), core::centreReceiptLine(t->signIn.sellerName.view()));

    loginWindow(*t).mjaupd(static_cast<int16_t>(AccessRight::Sale));
    EXPECT_EQ(rows(),
              (Rows{row("ANNA", "ANN"), row("BERTIL", "BER"), row("PÄÄKÄYTTÄJÄ"_w, "SYS")}));

    // A seller without the right is not listed and stays the seller.
    pick({'2'});
    // The sale list is ANNA, BERTIL, then the main user, so digit 2 means BERTIL. He lacks the
    // products right, which the next fill asks for.
    ASSERT_EQ(t->signIn.sellerCode, "BER");
    loginWindow(*t).mjaupd(static_cast<int16_t>(AccessRight::Products));
    EXPECT_EQ(dialog().Lista.listIndex(), -1);
    EXPECT_EQ(t->signIn.sellerCode, "BER");
    EXPECT_EQ(t->signIn.sellerName.trimmed(), "BERTIL");
}

TEST_F(ResponsibleSeller, APickMakesTheSellerAndTheCaptionShowsBothNames) {
    loginWindow(*t).mjaupd(static_cast<int16_t>(AccessRight::Sale));
    const std::string person = t->signIn.loggedInUserName.trimmed();

    // Digit 2 picks the second row and closes the dialog.
    pick({'2'});
    EXPECT_FALSE(dialog().visible());
    EXPECT_EQ(t->signIn.sellerCode, "BER");
    EXPECT_EQ(t->signIn.sellerName.str(), platform::left("BERTIL" + std::string(25, ' '), 25));
    EXPECT_EQ(caption(), "NoxWin - Kauppa / " + person + " > " + t->signIn.sellerName.str());

    // A digit beyond the rows does nothing; the arrows pick as they move; Enter closes.
    pick({'4', ui::kKeyUp, ui::kKeyReturn});
    EXPECT_FALSE(dialog().visible());
    EXPECT_EQ(t->signIn.sellerCode, "ANN");

    // Picking the person logged in shows that name alone.
    pick({'3'});
    EXPECT_EQ(t->signIn.sellerCode, "SYS");
    EXPECT_EQ(caption(), "NoxWin - Kauppa / " + t->signIn.loggedInUserName.str());

    // Journal records written after a pick carry the picked code.
    pick({'1'});
    core::enterWriteMode(*t);
    const int32_t n =
        core::appendItemEvent(*t, core::LogRecordType::ItemChanged, "100", 0, t.clock->now());
    core::leaveWriteMode(*t);
    const auto journal = testing_support::recordsOf<core::LogRecord>(
        testing_support::readBytes(t->dataFolder + "DALMO.004"));
    // appendItemEvent() returns a record number counted from 1, while the vector counts from 0,
    // hence n - 1.
    EXPECT_EQ(journal.at(static_cast<std::size_t>(n - 1)).userCode.str(), "ANN");
}

TEST_F(ResponsibleSeller, TheDialogIsAFixedDialogCentredOverTheMainWindow) {
    core::MainWindow& main = core::mainWindow(*t);
    // A main window away from the origin tells centring on it apart from centring on the screen.
    // With the designed width of 4335, the left edge is 1500 + (12000 - 4335) / 2, about 5332.
    main.move(1500, 900, 12000, 9000);
    t.driver.whenModal("cdmja", [&] {
        const ResponsibleSellerDialog& shown = dialog();
        EXPECT_EQ(shown.caption(), "Vastuumyyjä"_w);
        EXPECT_EQ(shown.borderStyle(), ui::kBorderFixedDialog);
        EXPECT_FALSE(shown.controlBox());
        EXPECT_FALSE(shown.minButton());
        EXPECT_FALSE(shown.maxButton());
        EXPECT_FALSE(shown.showInTaskbar());
        EXPECT_EQ(shown.left(), 1500 + (12000 - shown.width()) / 2);
        EXPECT_EQ(shown.top(), 900 + (9000 - shown.height()) / 2);
        EXPECT_EQ(shown.Lista.fontName(), "Courier New");
        EXPECT_EQ(shown.Lista.fontSize(), 9);
        EXPECT_EQ(shown.Lista.backColor(), ui::kWhite);
        EXPECT_EQ(shown.Lista.foreColor(), ui::kBlack);
        // Enter hides the dialog whatever the list holds, whereas a digit would need a matching
        // row.
        t.driver.pressKey(ui::kKeyReturn);
    });
    showResponsibleSellerDialog(*t);
    EXPECT_FALSE(dialog().visible());
}

}  // namespace
}  // namespace users
