// The customer frame of the sale window as the cashier walks it: the code's keys, taking a
// customer by each road, the opened frame's boxes and the customer list's pick.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/key_register.h"
#include "core/number_series.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/key_info_record.h"
#include "sale/customer_code_field.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "tests/support/commit_till.h"
#include "tests/support/local_http_server.h"
#include "tests/support/numbered_messages.h"
#include "ui/colors.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::CommitTill;
using testing_support::money;
using testing_support::numberedPrompt;
using testing_support::sampleProduct;

// The sale window with the product 1001 and the customer 100 "VIRTANEN OY" in the data set.
class CustomerFrameWalk : public testing::Test {
  protected:
    CustomerFrameWalk() {
        products::ProductRecord coffee = sampleProduct("1001", "KAHVI");
        coffee.salesPrice = money("10.00");
        c.data.addProduct(coffee);
        c->settingsLoadedTime = c.t.clock->now();
        c.t.hooks.switchModule = [this](core::Till&, int16_t job) { jobs.push_back(job); };
        w().show();
        w().akoodi0.setText("100");
        w().asrek[0].setText("VIRTANEN OY\r\nKATU 1");
        w().aryhma[10].setText("5");
        w().aryhma[11].setText("*");
        customers::maintainKeyInfoRecord(*c, customers::KeyInfoOperation::saveFromForm);
        w().akoodi0.setText("");
        for (ui::TextBox& box : w().asrek) box.setText("");
        for (ui::TextBox& box : w().aryhma) box.setText("");
        w().Tkoodi0.setFocus();
        productHelp = w().ohje.caption();
    }
    SaleWindow& w() { return c.w(); }
    std::string focused() { return c.t.driver.focusedName(); }
    void press(int key, int shift = 0) { c.t.driver.pressKey(key, shift); }
    void type(std::string_view text) { c.t.driver.typeText(text); }
    void toCustomer() {
        press(ui::kKeyUp);
        ASSERT_EQ(focused(), "akoodi0");
    }
    bool isKey(const std::string& key) { return core::findKeyIndexPosition(*c, key) > 0; }
    std::vector<std::string> prompts() {
        std::vector<std::string> shown;
        for (const ui::ShownBox& box : c.t.boxes.shown()) shown.push_back(box.prompt);
        return shown;
    }
    void openVoucher() {
        type("1001\r\r");
        ASSERT_EQ(c->sale.saleLineCount, 1);
    }

    CommitTill c;
    std::vector<int16_t> jobs;
    std::string productHelp;
};

// Entered, the field shows the focus and the frame's marks with or without a voucher; left, it
// lets them go.
TEST_F(CustomerFrameWalk, TheCodeFieldTakesTheFocusAndItsMarks) {
    for (const bool voucher : {false, true}) {
        SCOPED_TRACE(voucher);
        if (voucher) openVoucher();
        w().akoodi0.setText("*");
        w().captionPartyFrame("Merkintä  X"_w);
        w().customerCodeLocked = -1;
        w().maline.setTop(0);
        w().vtex[2].setVisible(true);
        toCustomer();
        EXPECT_EQ(w().akoodi0.text(), "");
        EXPECT_EQ(w().Asframe.caption(), "Asiakas");
        EXPECT_EQ(w().customerNote(), "");
        EXPECT_EQ(w().customerCodeLocked, 0);
        EXPECT_EQ(w().akoodi0.tabIndex(), 0);
        EXPECT_EQ(w().akoodi0.backColor(), ui::kBlack);
        EXPECT_EQ(c->replaceOnFirstKey, core::TypeOver::Entered);
        EXPECT_TRUE(w().Nuoli[10].visible());
        EXPECT_EQ(w().piFrame.caption(), "Asiakkaan valinta");
        EXPECT_EQ(w().myframe.foreColor(), ui::rgb(0, 0, 128));
        EXPECT_EQ(w().maline.top(), 1350);
        EXPECT_FALSE(w().vtex[2].visible());
        // The receipt stays in view while the voucher is open.
        EXPECT_EQ(w().myylista.listCount() > 2, voucher);

        // Enter closes the frame; with a voucher the receipt comes back.
        press(ui::kKeyReturn);
        EXPECT_EQ(focused(), "Tkoodi0");
        EXPECT_EQ(w().akoodi0.backColor(), ui::kWhite);
        EXPECT_FALSE(w().Nuoli[10].visible());
        EXPECT_EQ(w().piFrame.caption(), voucher ? "Kuitti" : "Asiakkaan valinta");
    }
}

// What typing does in the code: a card's track gives its customer number, letters are capitals,
// and "?" with Shift blocks the Ctrl keys.
TEST_F(CustomerFrameWalk, TypingKeepsTheNumberOfACardsTrack) {
    struct Case {
        const char* typed;
        const char* code;
    } cases[] = {
        {";12345=6789?", "12345"},
        {"a%b;c?d", "ABCD"},
        {"12-34 /x", "12-34 /X"},
        {"1234567890123456789012345678", "1234567890123456789012345"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.typed);
        toCustomer();
        press(ui::kKeyEscape);
        type(row.typed);
        EXPECT_EQ(w().akoodi0.text(), row.code);
        press(ui::kKeyEscape);
        EXPECT_EQ(w().customerCodeLocked, 0);
        press(ui::kKeyReturn);
    }
    toCustomer();
    press(ui::kKeyPlus, ui::kShiftMask);
    EXPECT_EQ(w().ctrlKeysBlocked, -1);
    EXPECT_EQ(w().akoodi0.text(), "");
}

// Every road of taking a customer, by the settings of the till and the chain's answer.
TEST_F(CustomerFrameWalk, TakingACustomerByEveryRoad) {
    struct Case {
        const char* name;
        const char* lock;   // "Asiakaslukko"
        const char* chain;  // "Ketju" of section "NoxNet"
        const char* typed;
        int key;
        const char* focus;
        const char* code;
        int height;
        const char* contact;  // what the contact text holds afterwards
        const char* caption;  // the start of the frame's caption
        int message;          // the numbered message shown, 0 for none
    } cases[] = {
        {"blank", "Ei", "", "", ui::kKeyReturn, "Tkoodi0", "*", 1150, "", "Asiakas", 0},
        {"one-off note", "Ei", "", "*Liisa", ui::kKeyReturn, "Tkoodi0", "*", 1150, "",
         "Merkintä  LIISA", 0},
        {"found, Enter", "Ei", "", "100", ui::kKeyReturn, "Tkoodi0", "100", 1150,
         "VIRTANEN OY\r\nKATU 1", "VIRTANEN OY", 0},
        {"found, Down", "Ei", "", "100", ui::kKeyDown, "asrek(0)", "100", 6330,
         "VIRTANEN OY\r\nKATU 1", "Asiakas", 0},
        {"new", "Ei", "", "555", ui::kKeyReturn, "asrek(0)", "555", 6330, "", "Asiakas", 0},
        {"new, Down", "Ei", "", "555", ui::kKeyDown, "asrek(0)", "555", 6330, "", "Asiakas", 0},
        {"locked, found, Down", "Kyllä", "", "100", ui::kKeyDown, "Tkoodi0", "100", 1150,
         "VIRTANEN OY\r\nKATU 1", "VIRTANEN OY", 0},
        {"locked, no chain", "Kyllä", "", "555", ui::kKeyReturn, "akoodi0", "555", 1150, "",
         "Asiakas", 157},
        {"locked, from the chain", "Kyllä", "KETJU1", "555", ui::kKeyDown, "Tkoodi0", "555", 1150,
         "KETJUN ASIAKAS", "KETJUN ASIAKAS", 0},
    };
    // The chain's register: a party reply of the customer's name.
    testing_support::LocalHttpServer register_;
    register_.answer("1\t\tKETJUN ASIAKAS\tKANTA\t0\t");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        c->registry.set("Asiakas", "Asiakaslukko", platform::w(row.lock));
        c->registry.set("NoxNet", "Ketju", row.chain);
        c->registry.set("NoxNet", "Osoite", *row.chain ? register_.address() : "");
        c.t.boxes.clear();
        w().Tkoodi0.setFocus();
        toCustomer();
        press(ui::kKeyEscape);
        w().captionPartyFrame("Asiakas");
        w().asrek[0].setText("");
        type(row.typed);
        press(row.key);
        EXPECT_EQ(focused(), row.focus);
        EXPECT_EQ(w().akoodi0.text(), row.code);
        EXPECT_EQ(w().Asframe.height(), row.height);
        EXPECT_EQ(w().asrek[0].text(), row.contact);
        EXPECT_TRUE(w().Asframe.caption().starts_with(platform::w(row.caption)))
            << w().Asframe.caption();
        EXPECT_EQ(prompts(), row.message == 0 ? std::vector<std::string>{}
                                              : std::vector<std::string>{numberedPrompt(157)});
        // A customer comes into being only from its notes or from the chain's register, which
        // stores what it delivers; the anonymous one at once.
        EXPECT_TRUE(isKey("A*"));
        EXPECT_EQ(isKey("A555"), *row.chain != '\0');
        if (std::string(row.focus) == "asrek(0)") {
            EXPECT_EQ(w().akoodi0.backColor(), ui::rgb(192, 192, 192));
            if (std::string(row.code) == "555") {
                EXPECT_EQ(platform::trimLeft(w().myykuitti.lines().back()), "UUSI ASIAKAS ");
            }
        }
    }
}

// A new customer is walked through the opened frame and stored when its notes are left; the
// discount and the new group are checked on the way.
TEST_F(CustomerFrameWalk, ANewCustomerIsStoredFromItsNotes) {
    toCustomer();
    type("555\r");
    ASSERT_EQ(focused(), "asrek(0)");
    EXPECT_TRUE(w().customerTextFocused());
    type("MATTI MEIK\xc4L\xc4INEN\rkatu 2");
    // Enter inside the text makes a new line; Down on the last line leaves forward.
    press(ui::kKeyDown);
    EXPECT_EQ(focused(), "aryhma(10)");
    EXPECT_FALSE(w().customerTextFocused());
    EXPECT_EQ(w().asrek[0].text(), "MATTI MEIK\xc4L\xc4INEN\r\nkatu 2");

    // The discount: a comma is a point, above 100 is refused on Enter and Up.
    type("150");
    for (int key : {ui::kKeyReturn, ui::kKeyUp}) {
        c.t.boxes.clear();
        press(key);
        EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(13)});
        EXPECT_EQ(focused(), "aryhma(10)");
    }
    press(ui::kKeyEscape);
    type("12,5x");
    EXPECT_EQ(w().aryhma[10].text(), "12.5");
    press(ui::kKeyReturn);
    EXPECT_EQ(w().aryhma[10].text(), "12.50");
    ASSERT_EQ(focused(), "aryhma(11)");

    // A new group only after Yes.
    type("kanta");
    c.t.boxes.clear();
    c.t.boxes.queueAnswer(ui::kAnswerNo);
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), "aryhma(11)");
    ASSERT_EQ(c.t.boxes.shown().size(), 1U);
    EXPECT_EQ(c.t.boxes.shown()[0].prompt, "Haluatko perustaa uuden asiakasryhmän ?"_w);
    EXPECT_EQ(c.t.boxes.shown()[0].title, "Asiakasryhmää ei löytynyt"_w);
    EXPECT_FALSE(isKey("CKANTA"));
    c.t.boxes.queueAnswer(ui::kAnswerYes);
    press(ui::kKeyReturn);
    EXPECT_TRUE(isKey("CKANTA"));
    ASSERT_EQ(focused(), "Chkp(0)");
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "aryhma(11)");
    press(ui::kKeyDown);
    press(ui::kKeyReturn);
    ASSERT_EQ(focused(), "asrek(1)");

    // Nothing was stored on the way; Enter at the start of the notes stores the customer.
    EXPECT_FALSE(isKey("A555"));
    type("x\r");
    EXPECT_EQ(focused(), "asrek(1)");
    type("\r\r");
    EXPECT_EQ(focused(), "Tkoodi0");
    EXPECT_TRUE(isKey("A555"));
    EXPECT_EQ(w().Asframe.height(), 1150);
    EXPECT_EQ(w().Asframe.caption(), "MATTI MEIK\xc4L\xc4INEN");
    EXPECT_EQ(w().asrek[1].text(), "x");
    // Loaded again, the customer is as typed.
    for (ui::TextBox& box : w().asrek) box.setText("");
    customers::maintainKeyInfoRecord(*c, customers::KeyInfoOperation::loadIntoForm);
    EXPECT_EQ(w().asrek[0].text(), "MATTI MEIK\xc4L\xc4INEN\r\nkatu 2");
    EXPECT_EQ(w().asrek[1].text(), "x");
    EXPECT_EQ(w().aryhma[11].text(), "KANTA");
}

// The keys of the opened frame's boxes: each way out, backward or forward.
TEST_F(CustomerFrameWalk, TheBoxesOfTheOpenedFrameLeadOnAndBack) {
    toCustomer();
    type("100");
    press(ui::kKeyDown);
    ASSERT_EQ(focused(), "asrek(0)");
    // Up on the first line of the contact text: back to an empty code.
    w().asrek[0].setSelStart(3);
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "akoodi0");
    EXPECT_EQ(w().akoodi0.text(), "");
    type("100");
    press(ui::kKeyDown);
    // Down moves within the text, then leaves it from the last line.
    press(ui::kKeyDown);
    EXPECT_EQ(focused(), "asrek(0)");
    press(ui::kKeyDown);
    EXPECT_EQ(focused(), "aryhma(10)");
    EXPECT_EQ(w().asrek[0].selStart(), 0);
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "asrek(0)");
    press(ui::kKeyReturn);
    ASSERT_EQ(focused(), "aryhma(10)");
    press(ui::kKeyReturn);
    press(ui::kKeyReturn);
    ASSERT_EQ(focused(), "Chkp(0)");
    // The passive box: Space is the box's own, other keys toggle it, Esc unticks.
    press('A');
    EXPECT_EQ(w().Chkp[0].value(), ui::kChecked);
    press(ui::kKeyEscape);
    EXPECT_EQ(w().Chkp[0].value(), ui::kUnchecked);
    press(ui::kKeyDown);
    ASSERT_EQ(focused(), "asrek(1)");
    // Up at the start of the notes: the passive box.
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "Chkp(0)");
    // The focus catchers send a stray Tab back into the frame.
    w().Chkp[1].setFocus();
    EXPECT_EQ(focused(), "aryhma(11)");
    w().Chkp[2].setFocus();
    EXPECT_EQ(focused(), "asrek(1)");
    // Down from the last line of the notes stores without the total in the caption.
    type("a\rb");
    w().asrek[1].setSelStart(3);
    w().captionPartyFrame("ENNEN");
    press(ui::kKeyDown);
    EXPECT_EQ(focused(), "Tkoodi0");
    EXPECT_EQ(w().Asframe.caption(), "ENNEN");
    EXPECT_EQ(w().asrek[1].text(), "a\r\nb");
}

// With the group lock, the notes wait for a group and the group comes from the list.
TEST_F(CustomerFrameWalk, TheGroupLockTakesTheGroupFromTheList) {
    c->registry.set("Asiakas", "Asryhmälukko"_w, "On");
    core::WriteModeScope bracket(*c);
    core::findOrCreateKeyRecord(*c, "CKANTA");
    bracket.commit();
    toCustomer();
    type("555\r");
    w().asrek[1].setFocus();
    EXPECT_EQ(focused(), "aryhma(11)");
    int opened = 0;
    const auto escFromList = [&] {
        c.t.driver.whenModal("cfhae", [&] {
            ++opened;
            EXPECT_EQ(c->search.searchShiftState, 0);
            c.t.driver.pressKey(ui::kKeyEscape);
        });
    };
    escFromList();
    press('K');
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(w().aryhma[11].text(), "");
    escFromList();
    press(ui::kKeyReturn);
    EXPECT_EQ(opened, 2);
}

// Insert proposes the next free customer number; Shift+Insert first moves the counter.
TEST_F(CustomerFrameWalk, InsertProposesTheNextFreeCustomerNumber) {
    core::WriteModeScope bracket(*c);
    core::findOrCreateKeyRecord(*c, "A502");
    bracket.commit();
    struct Case {
        const char* variant;
        const char* typed;
        int shift;
        const char* proposed;
    } cases[] = {
        {"", "500", ui::kShiftMask, "501"},
        {"", "", 0, "503"},
        {"", "501", ui::kShiftMask, "503"},
        {"ZUZEDIZ", "100", ui::kShiftMask, "504"},
    };
    toCustomer();
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.variant) + " " + row.typed);
        c->installationVariant = row.variant;
        w().akoodi0.setText(row.typed);
        press(ui::kKeyInsert, row.shift);
        EXPECT_EQ(w().akoodi0.text(), row.proposed);
        EXPECT_EQ(w().akoodi0.selStart(), static_cast<int>(w().akoodi0.text().size()));
        EXPECT_EQ(c->replaceOnFirstKey, core::TypeOver::None);
    }
}

// A customer picked from the list hands the keys to the product code: a product typed next is
// a product, not a customer created by the commit. A code typed and left without being taken
// gives way to the customer in force.
TEST_F(CustomerFrameWalk, APickedCustomerLeavesTheKeysToTheProductCode) {
    toCustomer();
    // The anonymous customer's row first, then 100.
    c.t.driver.whenModal("cfhae", [&] {
        c.t.driver.pressKey(ui::kKeyDown);
        c.t.driver.pressKey(ui::kKeyReturn);
    });
    press(ui::kKeyGreater);
    EXPECT_EQ(w().akoodi0.text(), "100");
    EXPECT_EQ(focused(), "Tkoodi0");
    EXPECT_EQ(w().ohje.caption(), productHelp);
    type("1001\r\r");
    EXPECT_EQ(w().akoodi0.text(), "100");
    EXPECT_EQ(c->sale.saleLineCount, 1);

    toCustomer();
    type("777");
    // The product code waits disabled; the receipt picture takes a click.
    ASSERT_TRUE(c.t.driver.click(w().myykuitti));
    EXPECT_NE(focused(), "akoodi0");
    EXPECT_EQ(w().akoodi0.text(), "100");
    EXPECT_FALSE(isKey("A777"));
}

// Up in the code with no voucher gives up the customer and returns to the menu.
TEST_F(CustomerFrameWalk, UpWithoutAVoucherReturnsToTheMenuEmpty) {
    toCustomer();
    type("100");
    press(ui::kKeyDown);
    w().Chkp[0].setValue(ui::kChecked);
    w().aryhma[11].setEnabled(false);
    w().asrek[0].setSelStart(0);
    press(ui::kKeyUp);
    ASSERT_EQ(focused(), "akoodi0");
    press(ui::kKeyUp);
    EXPECT_EQ(jobs, std::vector<int16_t>{0});
    for (const ui::TextBox* box :
         {&w().asrek[0], &w().asrek[1], &w().aryhma[10], &w().aryhma[11]}) {
        EXPECT_EQ(box->text(), "");
    }
    EXPECT_TRUE(w().aryhma[11].enabled());
    EXPECT_EQ(w().Chkp[0].value(), ui::kUnchecked);
    EXPECT_EQ(w().Asframe.height(), 1150);
    EXPECT_EQ(w().Tkoodi0.tabIndex(), 0);
}

}  // namespace
}  // namespace sale
