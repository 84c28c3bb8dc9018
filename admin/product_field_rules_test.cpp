// The rules of the product window's field array tryh, typed as a user types them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include "admin/chain_register.h"
#include "core/date_format.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/till.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "products/product_window.h"
#include "products/products_state.h"
#include "products/serial_number_dialogs.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/colors.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace products {
namespace {

using namespace platform::literals;
using platform::Currency;
using testing_support::numberedPrompt;
using testing_support::sampleProduct;

// Noon rather than midnight, so the clock carries a fraction that whole-day arithmetic has to
// drop, as yearAhead() does with std::floor.
const double kToday = platform::dayNumber(2025, 3, 15) + 0.5;

// The product window with the product 1234 (group KAHVIT, class JUOMAT) taken by its code, the
// limits of the control record small enough to type past: prices to 100 000, stock values to
// 50 000.
class ProductFieldRules : public testing::Test {
  protected:
    // The order matters: the product and the limits are in place before the window is shown and
    // the code typed, and the final Return takes the product into the fields. A test therefore
    // starts with 1234 already loaded.
    void SetUp() override {
        testing_support::writeNumberedMessages(*t);
        t->app = &t.app;
        t->currentModule = '1';
        t->defaultVatRateText = "24";
        t.clock->set(kToday);
        ProductRecord coffee = sampleProduct("1234", "KAHVI");
        coffee.groupKeyRecord = data.addKey("RKAHVIT");
        coffee.classKeyRecord = data.addKey("SJUOMAT");
        // With the clock at 2025-03-15 this is 2024-12-05, the date from which the inventory month
        // shown at the start is derived.
        coffee.inventoryDate = kToday - 100;
        coffee.alertLimit = 2;
        data.addProduct(coffee);
        t->controlRecord.maxPrice = Currency::fromUnits(1'000);
        t->controlRecord.maxStockValue = Currency::fromUnits(50'000);
        w().show();
        w().Tkoodi1.setFocus();
        t.driver.typeText("1234");
        press(ui::kKeyReturn);
    }

    ProductWindow& w() { return t.app.form<ProductWindow>(*t); }
    ui::TextBox& field(int index) { return w().tryh[index]; }
    void press(int key, int shift = 0) { t.driver.pressKey(key, shift); }
    ui::Control* focused() { return t.driver.focused(); }
    // The field entered afresh by the focus.
    void enterField(int index) {
        // The detour through the name field forces a real change of focus even when the wanted
        // field already has it. It also means that whatever field is being left runs its own
        // leaving check first.
        w().TNIMI1.setFocus();
        field(index).setFocus();
    }
    // Calls the key handler directly, without the driver. The handler changes its argument in
    // place, so the returned value is the character that would reach the field: 'a' may come back
    // as 'A', and 0 means the key was swallowed.
    int passed(int index, int keyAscii) {
        w().tryh.onKeyPress(index, keyAscii);
        return keyAscii;
    }
    // Reading also clears the recorded boxes, so a second call reports only what was shown after
    // the first. Call it once per step and keep the result if it is needed twice.
    std::vector<std::string> prompts() {
        std::vector<std::string> shown;
        for (const ui::ShownBox& box : t.boxes.shown()) shown.push_back(box.prompt);
        t.boxes.clear();
        return shown;
    }
    // 2025-03-15 plus 365 days is 2026-03-15. The day number is passed negated, and the result is
    // the text the month field is compared with.
    std::string yearAhead() { return core::formatDateLong(-(std::floor(kToday) + 365)); }

    testing_support::TestTill t;
    // Built from t, so it has to be declared after it: members are initialised in the order of
    // declaration.
    testing_support::ProductDataSet data{t};
};

TEST_F(ProductFieldRules, EnteringAFieldProposesItsValueAndMarksItForTypingOver) {
    // Gives the alert limit its proposal, the "3" expected in the table below.
    t->registry.set("Asiakas", "OletaHraja", "3");
    struct Case {
        int field;
        std::string before;
        std::string proposed;
    };
    // The placeholder "*" is taken away on entry, with or without a trailing space. An empty unit,
    // VAT rate or alert limit gets its default, while an empty sales price stays empty because it
    // has nothing to propose.
    for (const Case& c : {Case{kGroupField, "*", ""}, Case{kClassField, "* ", ""},
                          Case{kUnitField, "", "KPL"}, Case{kVatField, "", "24"},
                          Case{kAlertLimitField, "", "3"}, Case{kSalesPriceField, "", ""}}) {
        field(c.field).setText(c.before);
        enterField(c.field);
        EXPECT_EQ(field(c.field).text(), c.proposed) << c.field;
        EXPECT_EQ(field(c.field).tabIndex(), 0);
        EXPECT_EQ(field(c.field).backColor(), ui::kBlack);
        EXPECT_EQ(field(c.field).foreColor(), ui::kWhite);
        // Entered marks the proposal as replaceable: the first key typed starts a new value
        // instead of adding to this one.
        EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::Entered);
    }
    // The group was emptied on entry, so leaving it untouched has to bring "*" back. The arrow
    // beside it shows only while the field has the focus.
    enterField(kGroupField);
    EXPECT_TRUE(w().Nuoli[2].visible());
    w().TNIMI1.setFocus();
    EXPECT_FALSE(w().Nuoli[2].visible());
    EXPECT_EQ(field(kGroupField).text(), "*");
    EXPECT_EQ(field(kGroupField).backColor(), ui::kWhite);
}

TEST_F(ProductFieldRules, TheInventoryMonthAlwaysProposesAYearFromTodayAndEscTakesItBack) {
    // Shown: 100 days ago + 365 = December 2025, 9 months ahead.
    ASSERT_EQ(field(kInventoryMonthField).text(), "2025-12");
    enterField(kInventoryMonthField);
    // The interval is counted to the month that stood in the field, 2025-12, although the text has
    // already changed to the proposal. daysUntilYearMonth returns text, hence the conversion of
    // the number.
    EXPECT_EQ(std::to_string(w().inventoryIntervalDays), core::daysUntilYearMonth(*t, "2025-12"));
    EXPECT_EQ(field(kInventoryMonthField).text(), yearAhead());
    press(ui::kKeyEscape);
    EXPECT_EQ(field(kInventoryMonthField).text(), "2025-12");

    // An empty month first takes the proposal as the month given, and leaving empty brings it back.
    w().TNIMI1.setFocus();
    // Set while the focus is elsewhere, so that the entry on the next line finds the month empty
    // and there is no earlier month to keep.
    field(kInventoryMonthField).setText("");
    field(kInventoryMonthField).setFocus();
    EXPECT_EQ(w().inventoryMonthGiven, yearAhead());
    EXPECT_EQ(w().inventoryIntervalDays, 365);
    field(kInventoryMonthField).setText("");
    w().TNIMI1.setFocus();
    EXPECT_EQ(field(kInventoryMonthField).text(), yearAhead());
}

TEST_F(ProductFieldRules, EachFieldTakesItsOwnCharacters) {
    struct Case {
        int field;
        int typed;
        int passed;
    };
    const int back = ui::kKeyBack;
    // A third value of 0 means that the key is dropped. 0xE4 and 0xC4 are the small and capital
    // letter A with diaeresis in the Latin-1 code page, so upper-casing has to reach beyond ASCII.
    // A comma becomes a point where decimals are allowed, and a minus passes in the stock but not
    // in the prices.
    for (const Case& c : {Case{kGroupField, 'a', 'A'},
                          Case{kGroupField, 0xE4, 0xC4},
                          Case{kGroupField, '1', '1'},
                          Case{kGroupField, '<', 0},
                          Case{kGroupField, '?', 0},
                          Case{kGroupField, 226, 0},
                          Case{kUnitField, 'l', 'L'},
                          Case{kUnitField, '=', '='},
                          Case{kUnitField, ',', '.'},
                          Case{kUnitField, ui::kKeyReturn, 0},
                          Case{kSalesPriceField, '5', '5'},
                          Case{kSalesPriceField, ',', '.'},
                          Case{kSalesPriceField, '-', 0},
                          Case{kSalesPriceField, 'a', 0},
                          Case{kSalesPriceField, back, back},
                          Case{kSecondPriceField, '.', '.'},
                          Case{kAveragePriceField, '.', '.'},
                          Case{kStockField, '-', '-'},
                          Case{kStockField, '.', '.'},
                          Case{kStockField, 127, 127},
                          Case{kAlertLimitField, '.', 0},
                          Case{kAlertLimitField, '-', 0},
                          Case{kAlertLimitField, '7', '7'},
                          Case{kAlertLimitField, back, back},
                          Case{kInventoryMonthField, '-', '-'},
                          Case{kInventoryMonthField, '/', '/'},
                          Case{kInventoryMonthField, '.', 0},
                          Case{kInventoryMonthField, ui::kKeyEscape, 0}}) {
        // Starts the cases from the same single character, because what a field accepts can depend
        // on the text already in it, as the VAT checks below show.
        field(c.field).setText("1");
        EXPECT_EQ(passed(c.field, c.typed), c.passed) << c.field << " " << c.typed;
    }
    // Two VAT digits stand: nothing more, not even Backspace.
    field(kVatField).setText("2");
    // The handler is called directly and does not insert the character, so the field still holds
    // "2" for the next check.
    EXPECT_EQ(passed(kVatField, '4'), '4');
    EXPECT_EQ(passed(kVatField, '.'), 0);
    field(kVatField).setText("24");
    EXPECT_EQ(passed(kVatField, '1'), 0);
    EXPECT_EQ(passed(kVatField, back), 0);
}

TEST_F(ProductFieldRules, EnterAndUpWalkTheFields) {
    // The window from SetUp was loaded without this setting, so it is unloaded, shown again and
    // given the product anew before the second price takes part in the walk.
    t->registry.set("Asiakas", "Tuplahinnat", "On");
    w().unload();
    w().show();
    w().Tkoodi1.setFocus();
    t.driver.typeText("1234");
    press(ui::kKeyReturn);
    struct Case {
        int from;
        int key;
        ui::Control* to;
    };
    // The order walked is group, class, sales price, second price, unit, VAT, average price,
    // stock, alert limit, inventory month. Down acts like Enter from the class, and Up from the
    // group leaves the array for the notes field mpanot.
    for (const Case& c : {Case{kGroupField, ui::kKeyReturn, &field(kClassField)},
                          Case{kClassField, ui::kKeyDown, &field(kSalesPriceField)},
                          Case{kSalesPriceField, ui::kKeyReturn, &field(kSecondPriceField)},
                          Case{kSecondPriceField, ui::kKeyReturn, &field(kUnitField)},
                          Case{kUnitField, ui::kKeyReturn, &field(kVatField)},
                          Case{kVatField, ui::kKeyReturn, &field(kAveragePriceField)},
                          Case{kAveragePriceField, ui::kKeyReturn, &field(kStockField)},
                          Case{kStockField, ui::kKeyReturn, &field(kAlertLimitField)},
                          Case{kAlertLimitField, ui::kKeyReturn, &field(kInventoryMonthField)},
                          Case{kGroupField, ui::kKeyUp, &w().mpanot},
                          Case{kSecondPriceField, ui::kKeyUp, &field(kSalesPriceField)},
                          Case{kUnitField, ui::kKeyUp, &field(kSecondPriceField)},
                          Case{kInventoryMonthField, ui::kKeyUp, &field(kAlertLimitField)},
                          Case{kStockField, ui::kKeyUp, &field(kAveragePriceField)}}) {
        enterField(c.from);
        press(c.key);
        EXPECT_EQ(focused(), c.to) << c.from << " " << c.key;
    }
    // Moving on also checks the field being left, so this shows that the loaded values passed
    // without a box.
    EXPECT_EQ(prompts(), std::vector<std::string>{});

    // One price only: the unit follows the price, and back.
    field(kSecondPriceField).setVisible(false);
    enterField(kSalesPriceField);
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), &field(kUnitField));
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), &field(kSalesPriceField));
}

TEST_F(ProductFieldRules, ANewGroupOrClassIsCreatedOnlyWhenTheUserWantsIt) {
    struct Case {
        int field;
        const char* question;
        const char* title;
    };
    // The same round is run for the group and the class: refused first, then accepted, then
    // entered again as a known name.
    for (const Case& c :
         {Case{kGroupField, "Haluatko perustaa uuden tuoteryhmän ?", "Tuoteryhmää ei löytynyt"},
          Case{kClassField, "Haluatko perustaa uuden tuoteluokan ?", "Tuoteluokkaa ei löytynyt"}}) {
        enterField(c.field);
        t.driver.typeText("uusi");
        // Answers are queued before the key press, because the box is shown and answered while the
        // press is being handled.
        t.boxes.queueAnswer(ui::kAnswerNo);
        press(ui::kKeyReturn);
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.shown()[0].prompt, platform::w(c.question));
        EXPECT_EQ(t.boxes.shown()[0].title, platform::w(c.title));
        // The second button, No, is the default, so a hasty Enter does not create a key.
        EXPECT_EQ(t.boxes.shown()[0].style, ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2);
        EXPECT_EQ(focused(), &field(c.field));
        // The key is the typed name in capitals behind a letter for its kind, R for a group and S
        // for a class. A negative position means that the key does not exist.
        const std::string key = (c.field == kGroupField ? "RUUSI" : "SUUSI");
        EXPECT_LT(core::findKeyIndexPosition(*t, key), 0);
        t.boxes.clear();

        // After No the focus and the typed text are still in the field, so a second Return asks
        // the same question without any retyping.
        t.boxes.queueAnswer(ui::kAnswerYes);
        press(ui::kKeyReturn);
        EXPECT_GT(core::findKeyIndexPosition(*t, key), 0);
        // Relies on the field constants being consecutive: the class follows the group, and the
        // sales price follows the class.
        EXPECT_EQ(focused(), &field(c.field + 1));
        // Known now: no question.
        enterField(c.field);
        press(ui::kKeyReturn);
        // The one prompt is the question answered with Yes above, since the boxes were last
        // cleared before it. A count of two would mean that the known name was asked about again.
        // The call also empties the record for the next case.
        EXPECT_EQ(prompts().size(), 1u);
    }
}

// The box only informs. It has an OK button and no choice, the 0 is accepted, and the focus goes
// on to the inventory month.
TEST_F(ProductFieldRules, AnAlertLimitOfNothingIsToldToPassivateTheProduct) {
    enterField(kAlertLimitField);
    t.driver.typeText("0");
    press(ui::kKeyReturn);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].title, "PASSIVOINTI");
    EXPECT_EQ(t.boxes.shown()[0].prompt,
              " Poistaa tuotteen hakemistosta heti \r\n kun tavaraa ei enää ole varastossa "_w);
    EXPECT_EQ(t.boxes.shown()[0].style, ui::kOkOnly);
    EXPECT_EQ(focused(), &field(kInventoryMonthField));
}

TEST_F(ProductFieldRules, UpIntoALockedFieldStartsOverFromAnEmptyCode) {
    // Set before the code field is entered again. Two Returns then lead into the fields, and the
    // average price is the first one that takes the focus.
    t->registry.set("Asiakas", "Tuotelukko", "On");
    w().TNIMI1.setFocus();
    w().Tkoodi1.setFocus();
    press(ui::kKeyReturn);
    press(ui::kKeyReturn);
    ASSERT_EQ(focused(), &field(kAveragePriceField));
    // The field above the average price is locked, so Up has nowhere to go within the array. It
    // returns to the code field, and both the code and the loaded values are emptied.
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), &w().Tkoodi1);
    EXPECT_EQ(w().codeState, core::CodeFieldState::Locked);
    EXPECT_EQ(platform::trim(w().Tkoodi1.text()), "");
    EXPECT_EQ(field(kStockField).text(), "");
}

TEST_F(ProductFieldRules, LeavingAFieldChecksAndFormatsItsValue) {
    t->products.allowedVatRates = "22 17 8 0 ";
    // Replaces the fixture's 24, which is not among the rates allowed here. A refused rate falls
    // back to this default, which is why typing 5 ends as 22.
    t->defaultVatRateText = "22";
    // Two decimals for the prices: 12.5 is padded to 12.50 and 3.456 is rounded to 3.46. The stock
    // is not padded; 12.50 there becomes 12.5.
    t->registry.set("Asiakas", "Desimaalit", "2");
    struct Case {
        int field;
        std::string typed;
        std::string shown;
        int message;  // 0: passed
    };
    // Each row gives the field, the keys typed, the text after leaving, and the number of the
    // message expected. Refused prices and quantities keep their text, while a refused VAT rate is
    // replaced. An empty stock turns into the words for a stock that is not counted, which is
    // different from 0.
    const std::vector<Case> cases = {
        {kUnitField, "kpl=0,5 l", "KPL = 0.5 l  ", 0},
        {kUnitField, "KPL = 12 PCS", "KPL", 0},
        {kVatField, "8", "8", 0},
        {kVatField, "2", "2", 0},
        {kVatField, "5", "22", 148},
        {kSalesPriceField, "12.5", "12.50", 0},
        {kSalesPriceField, "100000.01", "100000.01", 26},
        {kSalesPriceField, "99999999999999999999", "9999999999", 26},
        {kAveragePriceField, "3.456", "3.46", 0},
        {kAveragePriceField, "50000.01", "50000.01", 26},
        {kAlertLimitField, "12", "12", 0},
        {kAlertLimitField, "60000", "60000", 27},
        {kStockField, "12.50", "12.5", 0},
        {kStockField, "0", "0", 0},
        {kStockField, "", "EI LASKETA", 0},
        {kStockField, "50001", "50001", 27},
        {kGroupField, "  ", "*", 0},
    };
    for (const Case& c : cases) {
        enterField(c.field);
        // Clears what entry proposed or what was loaded. The row with an empty stock depends on
        // it: nothing is typed there, so without Escape the old quantity would remain.
        press(ui::kKeyEscape);
        t.driver.typeText(c.typed);
        // Leaving the field is what triggers the check. A value that passes lets the focus stay on
        // the name; a refused one pulls it back, as the two branches below expect.
        w().TNIMI1.setFocus();
        EXPECT_EQ(field(c.field).text(), c.shown) << c.typed;
        const std::vector<std::string> shown = prompts();
        if (c.message == 0) {
            EXPECT_TRUE(shown.empty()) << c.typed;
            EXPECT_EQ(focused(), &w().TNIMI1) << c.typed;
        } else {
            EXPECT_EQ(shown, std::vector<std::string>{numberedPrompt(c.message)}) << c.typed;
            EXPECT_EQ(focused(), &field(c.field)) << c.typed;
            // The value stays for correction: the caret after it, the first key not typing over.
            EXPECT_EQ(field(c.field).selStart(),
                      std::min<int>(static_cast<int>(field(c.field).text().size()),
                                    static_cast<int>(c.shown.size())));
            EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::None) << c.typed;
            // The refused text must not stay, because the next case leaves this field through the
            // name field and would have it checked again.
            press(ui::kKeyEscape);
        }
    }
}

TEST_F(ProductFieldRules, AStockWorthMoreThanTheLimitIsEmptiedAndTypedAgain) {
    enterField(kAveragePriceField);
    field(kAveragePriceField).setText("1000");
    enterField(kStockField);
    // 51 pieces at 1000 make 51 000, just over the stock value limit of 50 000. Neither number is
    // refused on its own; only their product is.
    field(kStockField).setText("51");
    w().TNIMI1.setFocus();
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(25)});
    EXPECT_EQ(field(kStockField).text(), "");
    EXPECT_EQ(focused(), &field(kStockField));
    // Nothing left to correct: the first key types over.
    EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::Correcting);

    // Limits that no product can reach are compared exactly.
    t->controlRecord.maxStockValue = Currency::fromRaw(INT64_MAX);
    field(kAveragePriceField).setText("900000000000000");
    field(kStockField).setText("900000000000000");
    w().TNIMI1.setFocus();
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(25)});
}

TEST_F(ProductFieldRules, AStockThatIsNotCountedHidesTheScheduleAndSavesAtOnce) {
    enterField(kStockField);
    // Escape empties the stock, and the Return after it turns the empty field into the uncounted
    // state.
    press(ui::kKeyEscape);
    press(ui::kKeyReturn);
    EXPECT_EQ(field(kStockField).text(), "EI LASKETA");
    EXPECT_FALSE(field(kAlertLimitField).visible());
    EXPECT_FALSE(field(kInventoryMonthField).visible());
    // With the alert limit and the inventory month hidden there is nothing left to fill in, so the
    // same Return saves the product and goes back to the code.
    EXPECT_EQ(focused(), &w().Tkoodi1);
    const ProductRecord saved = data.storedProduct(1);
    EXPECT_EQ(saved.stockMode.view(), "E");
    // The fixture gave the product a limit of 2; saving it as uncounted stores 1 instead.
    EXPECT_EQ(saved.alertLimit, 1);

    // Typed as a number again: the schedule is back and the limit is next.
    w().Tkoodi1.setFocus();
    press(ui::kKeyReturn);
    press(ui::kKeyReturn);
    enterField(kStockField);
    t.driver.typeText("4");
    press(ui::kKeyReturn);
    EXPECT_TRUE(field(kAlertLimitField).visible());
    EXPECT_EQ(focused(), &field(kAlertLimitField));
}

TEST_F(ProductFieldRules, TheInventoryMonthSavesOrIsProposedAgain) {
    struct Case {
        std::string typed;
        bool saved;
    };
    const std::string aheadPastTheLimit = "2030-12";
    // The refused months are one in the past, one with a month number of 13, and one too far
    // ahead. The furthest month allowed lies between 2030-01, which passes, and 2030-12, which
    // does not.
    for (const Case& c : {Case{"2025-12", true}, Case{"2030-01", true}, Case{"1996-05", false},
                          Case{"2025-13", false}, Case{aheadPastTheLimit, false}}) {
        w().Tkoodi1.setFocus();
        press(ui::kKeyReturn);
        // A saved case and a refused case leave the window in different states, so the second
        // Return is pressed only while the name field is still closed.
        if (!w().TNIMI1.enabled()) press(ui::kKeyReturn);
        enterField(kInventoryMonthField);
        // Set after entering, because entry overwrites the text with the month a year ahead.
        field(kInventoryMonthField).setText(c.typed);
        // A known interval for the refused cases: today plus 30 days is 2025-04-14, which falls in
        // April, and from March 15 to April 15 is 31 days, the value expected below.
        w().inventoryIntervalDays = 30;
        press(ui::kKeyReturn);
        if (c.saved) {
            EXPECT_TRUE(prompts().empty()) << c.typed;
            EXPECT_EQ(focused(), &w().Tkoodi1) << c.typed;
            EXPECT_EQ(std::to_string(data.storedProduct(1).inventoryIntervalDays),
                      core::daysUntilYearMonth(*t, c.typed));
        } else {
            EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(111)}) << c.typed;
            EXPECT_EQ(focused(), &field(kInventoryMonthField)) << c.typed;
            // Back in the field, the interval runs to the month of today + the old interval.
            EXPECT_EQ(w().inventoryIntervalDays, 31);
            EXPECT_EQ(field(kInventoryMonthField).text(), yearAhead());
        }
    }
    // The month proposed on entering always passes.
    enterField(kInventoryMonthField);
    press(ui::kKeyReturn);
    EXPECT_EQ(focused(), &w().Tkoodi1);
    EXPECT_EQ(data.storedProduct(1).inventoryIntervalDays, 365);
}

TEST_F(ProductFieldRules, ASerialProductsStockIsTheCountOfItsSerials) {
    t->registry.set("Asiakas", "IMEI", "IMEI");
    // The serials are kept in a file named after the product code, one to a line. Two of them are
    // on disk before the field is entered.
    testing_support::writeBytes(t->dataFolder + "1234.SER", "S1\r\nS2\r\n");
    w().TNIMI1.setText("PUHELIN/");
    w().mpanot.setText("IMEI");
    // The expectations inside the callback run only if the dialog opens. This flag makes the test
    // fail when it does not.
    bool shown = false;
    // Registered before the field is entered, because entering the stock of a serial product is
    // what opens the dialog.
    t.driver.whenModal("cdser2", [&] {
        shown = true;
        auto& cdser2 = t.app.form<InventorySerialDialog>(*t);
        EXPECT_EQ(cdser2.torek.text(), "S1\r\nS2\r\n");
        t.driver.typeText("S3");
        t.driver.pressKey(ui::kKeyDown);
        t.driver.pressKey(ui::kKeyDown);
    });
    enterField(kStockField);
    EXPECT_TRUE(shown);
    // Two serials from the file and the one typed make three. The count is filled in and the focus
    // moves on without a Return in the stock field itself.
    EXPECT_EQ(field(kStockField).text(), "3");
    EXPECT_EQ(focused(), &field(kAlertLimitField));
    EXPECT_EQ(t.app.form<InventorySerialDialog>(*t).callerValue, "");
}

// The road of a new product: its code, name and notes, a new group, Enter through the fields, and
// the inventory month saves it with its count.
TEST_F(ProductFieldRules, ANewProductIsTypedInAndSaved) {
    t.hooks.lookUpChainRegister = admin::lookUpChainRegister;
    w().Tkoodi1.setFocus();
    // Removes the code 1234 left by SetUp, so that 777 is typed into an empty field.
    press(ui::kKeyEscape);
    t.driver.typeText("777");
    press(ui::kKeyReturn);
    // Not in the register: the fields are opened for a new product.
    press(ui::kKeyReturn);
    ASSERT_EQ(focused(), &w().TNIMI1);
    t.driver.typeText("uusi tuote");
    press(ui::kKeyReturn);
    t.driver.typeText("muistiin");
    press(ui::kKeyReturn);
    press(ui::kKeyReturn);
    ASSERT_EQ(focused(), &field(kGroupField));
    // Typed in small letters and without a registered group of that name, so the question of
    // creating one comes up and takes the queued Yes.
    t.driver.typeText("leivat");
    t.boxes.queueAnswer(ui::kAnswerYes);
    press(ui::kKeyReturn);
    press(ui::kKeyReturn);  // class "*"
    t.driver.typeText("3,5");
    for (int n = 0; n < 3; ++n) press(ui::kKeyReturn);  // price, unit KPL, VAT 24
    // The focus is on the average price by now. It is typed before the stock, whose value check
    // multiplies the two.
    t.driver.typeText("1.2");
    press(ui::kKeyReturn);
    t.driver.typeText("10");
    press(ui::kKeyReturn);
    press(ui::kKeyReturn);  // alert limit 1
    press(ui::kKeyReturn);  // the month a year ahead
    EXPECT_EQ(focused(), &w().Tkoodi1);

    // Read from the file on disk rather than from the window, so this proves that the last Return
    // really stored the product.
    const auto records = testing_support::recordsOf<ProductRecord>(
        testing_support::readBytes(t.folder->file("DALMO.002")));
    // The first record is the fixture's product, so the new one is at index 1. storedProduct() in
    // the tests above counts from 1 instead.
    ASSERT_EQ(records.size(), 2u);
    const ProductRecord& made = records[1];
    EXPECT_EQ(made.code.trimmed(), "777");
    EXPECT_EQ(made.name.trimmed(), "UUSI TUOTE");
    EXPECT_EQ(core::keyName(*t, made.groupKeyRecord), "LEIVAT");
    // Raw values are in ten-thousandths: 3.5 is 35 000, and the average price 1.2 is 12 000.
    EXPECT_EQ(made.salesPrice, Currency::fromRaw(35'000));
    EXPECT_EQ(made.stockQuantity, Currency::fromUnits(10));
    EXPECT_EQ(made.averagePrice, Currency::fromRaw(12'000));
    EXPECT_EQ(made.unit.view(), "KPL");
    EXPECT_EQ(made.vatPercent, 24);
    EXPECT_EQ(made.alertLimit, 1);
    EXPECT_EQ(made.inventoryIntervalDays, 365);
    // The pane shows the new product's events: created, then counted.
    std::string pane;
    for (const std::string& line : w().tuokuitti.lines()) pane += line + "\n";
    const std::size_t created = pane.find("nimikekoodi on perustettu");
    EXPECT_NE(created, std::string::npos) << pane;
    // The search starts at the line about the creation, so the count is found only if it comes
    // later in the pane.
    EXPECT_NE(pane.find("   inv", created), std::string::npos) << pane;
}

}  // namespace
}  // namespace products
