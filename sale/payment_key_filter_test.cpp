/*
 * Runs the payment key filter through a real sale window, one table row per situation. Each row
 * gets a fresh till, puts the field and the payment state in place, types its keys through the
 * test driver and compares the text, payment code, part amount, floor limit and colours left
 * behind. Because the keys travel the window's own path, a row also covers what the window does
 * around the filter, such as the reaction to an emptied field. The starting values are chosen to
 * differ from what the filter sets, so an unwanted change shows.
 */
#include "sale/payment_key_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/till.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace sale {
namespace {

using namespace platform::literals;

// The colour a hidden track gets for both text and background; it has to equal the filter's own
// constant, which is private to its file.
constexpr ui::Color kSilver = ui::rgb(192, 192, 192);

// One field of the payment frame as the cashier finds it, the keys typed, and what the filter
// made of them. The field's own KeyDown is replaced by a recorder, so that only the filter acts
// and an Enter sent to the window shows as a key that reached the field after the typed text.
struct FilterCase {
    // Shown in the trace of a failing row; it has no part in the check.
    std::string name;
    int field;
    std::string text;
    std::string typed;
    std::string expectedText;
    // The field's tag and the part amount typed before a "/", before and after.
    std::string tag = "";
    // Becomes partAmountEntry before typing: "30" stands for a cashier who has already typed
    // "30/".
    std::string marker = "";
    std::string expectedTag = "";
    std::string expectedMarker = "";
    // The amount to pay (till.sale.payment.totalToPay) and whether Emv_Sys.Dat lies in the data
    // folder.
    std::string toPay = "10.00";
    // Rows that leave this false run in a data folder where the test has put no marker file, so E
    // is treated as a plain letter.
    bool emvMarker = false;
    bool enterSent = false;
    // floorLimitOverride afterwards, starting from 1 (neither value the filter sets).
    int16_t floorLimit = 1;
    bool silver = false;
};

TEST(PaymentKeyFilter, ShapesWhatIsTypedIntoThePaymentFields) {
    const std::string nineteen(19, '4');
    // Rows are filled by position and stop at the last value that differs from its default, so a
    // new field belongs at the end of FilterCase; one put in the middle would shift the values of
    // the longer rows. In the last row the filter merely lets the three Backspaces pass, so the
    // part amount is forgotten by the window's reaction to the emptied field and not by the
    // filter.
    const std::vector<FilterCase> cases = {
        {"Backspace passes", kPaidField, "12", "\b", "1"},
        {"a point passes", kPaidField, "12", ".", "12."},
        {"a comma becomes a point", kPaidField, "12", ",", "12."},
        {"a comma in the total too", kTotalField, "12", ",", "12."},
        {"plus is swallowed", kPaidField, "12", "+", "12"},
        {"a track starts in an empty field", kPaidField, "", ";", "", "", "", "9"},
        {"a track starts with a star", kPaidField, " ", "*", " ", "", "", "9"},
        {"a track starts after a part amount", kPaidField, "30/", ";", "30/", "", "30", "9", "30"},
        {"no track after an amount", kPaidField, "12", ";", "12"},
        {"no track in the total", kTotalField, "", ";", "", "", "", ""},
        {"minus for money back", kPaidField, "", "-", "-", "", "", "", "", "-20.00"},
        {"no minus with an amount to pay", kPaidField, "", "-", ""},
        {"no minus after digits of money back", kPaidField, "5", "-", "5", "", "", "", "", "-20"},
        {"minus in an order's delivery time", kPaidField, "TI", "-", "TI-"},
        {"slash first: all by card, no floor limit", kPaidField, "", "/", "/", "", "", "", "/",
         "10.00", false, false, -1},
        {"slash after an amount marks the part", kPaidField, "30", "/", "30/", "", "", "", "30",
         "10.00", false, false, 0},
        {"a second slash is swallowed", kPaidField, "30/", "/", "30/", "", "30", "", "30", "10.00",
         false, false, 0},
        {"slash in an order is text", kPaidField, "TI", "/", "TI/"},
        {"no slash in the total", kTotalField, "12", "/", "12"},
        {"the total takes digits up to ten times the limit", kTotalField, "100", "0", "1000"},
        {"a digit beyond the limit is swallowed", kTotalField, "100", "1", "100"},
        {"no letters in the total", kTotalField, "12", "a", "12"},
        {"the track separator becomes a blank and hides the track", kPaidField, "1234", "=",
         "1234 ", "9", "", "9", "", "10.00", false, false, 1, true},
        {"an equals sign typed hides the field", kPaidField, "1234", "=", "1234=", "", "", "", "",
         "10.00", false, false, 1, true},
        {"an equals sign into an empty field", kPaidField, "", "=", "="},
        {"E without the terminal is a letter", kPaidField, "", "e", "E"},
        {"E into an empty field starts the terminal", kPaidField, "", "e", "/E", "", "", "", "",
         "10.00", true, true},
        {"E after a part amount pays it on the terminal", kPaidField, "20/", "E", "20/E", "", "20",
         "", "20", "10.00", true, true},
        {"E after digits is swallowed", kPaidField, "12", "E", "12", "", "", "", "", "10.00", true},
        {"E after a letter is a letter", kPaidField, "M", "e", "ME", "", "", "", "", "10.00", true},
        {"E in the total with the terminal", kTotalField, "12", "E", "12", "", "", "", "", "10.00",
         true},
        {"a twentieth character is refused", kPaidField, nineteen, "4", nineteen},
        {"no limit on a track", kPaidField, nineteen, "4", nineteen + "4", "9", "", "9"},
        {"no limit after a part payment", kPaidField, nineteen, "4", nineteen + "4", "", "30", "",
         "30"},
        {"letters are upper-cased", kPaidField, "", "mtä"_w, "MTÄ"_w},
        {"an emptied field forgets the part amount", kPaidField, "30/", "\b\b\b", "", "", "30", "",
         ""},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so no payment state, colour or marker file carries over to the
        // next one.
        testing_support::TestTill t;
        t->currentModule = '0';
        t->settingsLoadedTime = t.clock->now();
        // The raw value has four decimals, so this is 100.00 and the total field accepts up to
        // 1000.00, the border that the rows typing 0 and 1 after "100" check.
        t->controlRecord.maxSaleTotal = platform::Currency::fromRaw(100'0000);
        // An empty file is enough, since the filter only asks whether it exists. Its name differs
        // in case from the one the filter looks up, so these rows also rely on file names matching
        // regardless of case.
        if (c.emvMarker) testing_support::writeBytes(t->dataFolder + "emv_sys.dat", "");
        SaleWindow& w = saleWindow(*t);
        w.show();
        w.maframe.setVisible(true);
        ui::TextBox& field = w.Annettu[c.field];
        field.setEnabled(true);
        // The driver types into whatever has the focus, so a row without it would prove nothing
        // and the test stops here.
        ASSERT_TRUE(field.setFocus());
        // The keys that reached the field, and its text when Enter came.
        std::vector<int> keysDown;
        // Kept at the moment Enter comes, because the text at the end would not show whether the E
        // was there in time.
        std::string textAtEnter;
        field.onKeyDown = [&](int& key, int&) {
            keysDown.push_back(key);
            if (key == ui::kKeyReturn) textAtEnter = field.text();
        };
        t->replaceOnFirstKey = core::TypeOver::None;
        t->sale.floorLimitOverride = 1;
        setTotalToPay(*t, c.toPay);
        // The text goes in before the payment code and part amount, so that nothing the window
        // does on a text change can overwrite the row's starting state.
        field.setText(c.text);
        // The caret goes to the end so that the typed characters follow the text, as they do for a
        // cashier who goes on typing.
        field.setSelStart(static_cast<int>(c.text.size()));
        if (c.field == kPaidField) {
            setPaymentCode(*t, core::paymentCodeOfText(c.tag));
        } else {
            // The payment code belongs to the paid field alone; for the total the control's own
            // tag is set, and read back below.
            field.setTag(c.tag);
        }
        setPartAmountEntry(*t, c.marker);
        // Two different colours, neither of them silver, so that both a hidden field and one left
        // alone can be told apart.
        field.setBackColor(ui::kBlack);
        field.setForeColor(ui::kWhite);

        t.driver.typeText(c.typed);

        EXPECT_EQ(field.text(), c.expectedText);
        EXPECT_EQ(c.field == kPaidField ? w.paymentCodeText() : field.tag(), c.expectedTag);
        EXPECT_EQ(t->sale.payment.partAmountEntry, c.expectedMarker);
        EXPECT_EQ(t->sale.floorLimitOverride, c.floorLimit);
        // No row types an Enter, so one at the end of the recorded keys can only have been sent by
        // the filter.
        const bool enterSent = !keysDown.empty() && keysDown.back() == ui::kKeyReturn;
        EXPECT_EQ(enterSent, c.enterSent);
        if (c.enterSent) {
            // The tender step reads the field on Enter, so "/E" or "20/E" has to be complete by
            // then.
            EXPECT_EQ(textAtEnter, c.expectedText);
        }
        EXPECT_EQ(field.backColor(), c.silver ? kSilver : ui::kBlack);
        EXPECT_EQ(field.foreColor(), c.silver ? kSilver : ui::kWhite);
    }
}

}  // namespace
}  // namespace sale
