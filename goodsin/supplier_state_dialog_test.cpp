// The supplier state dialog cdmemo walked by keys over a data set whose supplier "100" has
// received 2 x A at 50.00 and 1 x B at 100.00 (VAT 24, a class without "OSTO").

#include "goodsin/supplier_state_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "core/record_files.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/key_extra_record.h"
#include "goodsin/supplier_memos.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "tests/support/added_violations.h"
#include "tests/support/money.h"
#include "tests/support/record_bytes.h"
#include "tests/support/supplier_chain_journal.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace goodsin {
namespace {

using namespace platform::literals;
using platform::Currency;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::SupplierChainJournal;
using testing_support::TestTill;

using testing_support::money;

// Fixture: a till whose data set already holds what supplier "100" delivered, with the goods
// receipt window shown and that supplier in its code field. The members are built in the order t,
// then j, since the journal helper works on the till; the constructor body then relies on both.
class StateDialog : public testing::Test {
  public:
    StateDialog() {
        const int32_t otherClass = j.key("SMUUT");
        supplier = j.supplier("100");
        j.product("A", "50.00", 24, "0", "0", otherClass);
        j.product("B", "100.00", 24, "0", "0", otherClass);
        j.goodsIn(supplier, "A", "2");
        j.goodsIn(supplier, "B", "1");
        j.open();
        t->app = &t.app;
        t->currentModule = '2';
        t->installationVariant = "ZUZEDIZ";
        w().show();
        w().akoodi2.setText("100");
    }
    GoodsReceiptWindow& w() { return t.app.form<GoodsReceiptWindow>(*t); }
    // Dereferences the form without a null check, so it may be called only once the dialog has
    // been shown. The form object outlives the unload, which is why open() can still ask it
    // isLoaded() afterwards.
    SupplierStateDialog& d() { return *t.app.existingForm<SupplierStateDialog>(); }
    void press(int key, int shift = 0) { t.driver.pressKey(key, shift); }
    void type(std::string_view text) { t.driver.typeText(text); }
    std::string focused() { return t.driver.focusedName(); }
    // The dialog for `code`, driven by the script while it is shown.
    void open(const std::function<void()>& script, const std::string& code = "100") {
        // The script is registered before the call because the dialog is modal: the call returns
        // only when the dialog has closed, so the script itself must close it. No pending script
        // afterwards proves that the dialog did appear and the expectations inside ran.
        t.driver.whenModal("cdmemo", script);
        showSupplierStateDialog(*t, code);
        EXPECT_EQ(t.backend.pendingModalScripts(), 0);
        EXPECT_FALSE(d().isLoaded());
    }
    std::vector<KeyExtraRecord> extras() {
        return recordsOf<KeyExtraRecord>(readBytes(t.folder->file("DALMO.018")));
    }
    // Record numbers start at 1 and the vector at 0, hence the minus one; at() throws if the file
    // is too short to hold the supplier's record.
    KeyExtraRecord supplierExtra() { return extras().at(static_cast<std::size_t>(supplier - 1)); }
    Currency averagePrice(const std::string& code) {
        for (const auto& p :
             recordsOf<products::ProductRecord>(readBytes(t.folder->file("DALMO.002")))) {
            if (p.code.trimmed() == code) return p.averagePrice;
        }
        // A product that is not found gives -1, so it cannot pass for one whose average price is
        // still zero.
        return Currency::fromUnits(-1);
    }
    std::size_t journalCount() { return readBytes(t.folder->file("DALMO.004")).size() / 104; }
    // Chooses the state from the list, as the user does.
    void chooseState(int position) {
        // A failed ASSERT leaves only this helper, not the script calling it, and needs a function
        // returning void.
        ASSERT_TRUE(d().Combo1.setFocus());
        d().Combo1.setListIndex(position);
    }

    TestTill t;
    SupplierChainJournal j{t};
    int32_t supplier = 0;
};

// The worked case of the allocation. The goods received sell for 2 x 50 + 1 x 100 = 200, half of
// it for each product. The purchase of 1240 less 24 % VAT is 1000, so each product gets 500:
// 250.00 apiece for the two A and 500.00 for the one B.
TEST_F(StateDialog, ConcludingWithAPurchaseAllocatesItOnceAndMarksTheSupplier) {
    const std::size_t before = journalCount();
    open([&] {
        EXPECT_EQ(d().Frame1.caption(), "Lisätiedot"_w);
        EXPECT_EQ(d().Combo1.text(), "Kesken");
        EXPECT_EQ(d().txt[1].text(), "");
        EXPECT_NE(w().ohje.caption().find("Poistu lisätiedoista painamalla § -merkkiä"_w),
                  std::string::npos);
        const ui::Form& main = core::mainWindow(*t);
        EXPECT_EQ(d().top(), main.top() + 2720);
        EXPECT_EQ(d().left(), main.left() + 75);
        // Choosing from the list moves the focus on to txt(0), so the typing that follows needs no
        // setFocus.
        chooseState(1);
        EXPECT_EQ(focused(), "txt(0)");
        // Return leaves the field, which formats the amount, and goes to the next one; the 1240
        // below therefore lands in txt(1) and the invoice reference in txt(2).
        type("12,5\r");
        EXPECT_EQ(d().txt[0].text(), "12.50");
        type("1240\r");
        // 14 characters are typed, but the record keeps the first 10, "LASKU-1234".
        type("LASKU-12345678");
        // Recording starts just before the closing key, so the wait window is looked for only
        // among what the close itself brings up.
        t.backend.recordNotifications(true);
        type("§"_w);
    });
    KeyExtraRecord stored = supplierExtra();
    EXPECT_EQ(stored.state.str(), "1");
    EXPECT_EQ(stored.compensation, money("12.5"));
    EXPECT_EQ(stored.purchase, money("1240"));
    EXPECT_EQ(stored.invoiceText.str(), "LASKU-1234");
    EXPECT_EQ(stored.createdDay, 45001);
    EXPECT_TRUE(w().labtoreki.fontBold());
    EXPECT_EQ(averagePrice("A"), money("250.00"));
    EXPECT_EQ(averagePrice("B"), money("500.00"));
    EXPECT_EQ(journalCount(), before + 2);
    // The wait window stood over the allocation and is gone.
    const auto& notes = t.backend.notifications();
    EXPECT_NE(std::find(notes.begin(), notes.end(), "loaded cdomv"), notes.end());
    EXPECT_FALSE(t.app.findForm("cdomv")->isLoaded());
    EXPECT_TRUE(t.boxes.shown().empty());

    // Opened again: the amount stored, the state concluded; a new amount is stored, not spread.
    open([&] {
        EXPECT_EQ(d().Combo1.text(), "Päätetty"_w);
        EXPECT_EQ(d().txt[1].text(), "1240.00");
        EXPECT_EQ(d().txt[2].text(), "LASKU-1234");
        // Entering the field anew makes the first digit replace the 1240.00 standing there, so the
        // amount becomes 2000 and is not appended to it. The stored state is no longer "Kesken",
        // hence the unchanged prices and journal below.
        ASSERT_TRUE(d().txt[1].setFocus());
        type("2000§"_w);
    });
    EXPECT_EQ(supplierExtra().purchase, money("2000"));
    EXPECT_EQ(averagePrice("A"), money("250.00"));
    EXPECT_EQ(journalCount(), before + 2);
}

TEST_F(StateDialog, APurchaseLeftInProgressIsStoredWithoutAllocation) {
    // Bold is set beforehand so that the check after the close shows it being cleared, not merely
    // never set.
    w().labtoreki.setFontBold(true);
    open([&] {
        ASSERT_TRUE(d().txt[1].setFocus());
        // "§" stores straight from the amount field, without a Return to leave it first.
        type("500§"_w);
    });
    EXPECT_EQ(supplierExtra().state.str(), "0");
    EXPECT_EQ(supplierExtra().purchase, money("500"));
    EXPECT_FALSE(w().labtoreki.fontBold());
    EXPECT_EQ(averagePrice("A"), Currency{});
}

TEST_F(StateDialog, EscOrUpAtTheMemosStartClosesWithoutStoring) {
    writeSupplierMemo(*t, "100", "Soita ensin");
    // A first plain close gives the keys their DALMO.018 records. Without it the loading in the
    // loop below would itself change the file and the byte comparison would fail.
    open([&] { type("§"_w); });
    const std::string extrasBefore = readBytes(t.folder->file("DALMO.018"));
    const std::string memosBefore = readBytes(t.folder->file("DALMO.020"));
    for (const bool up : {false, true}) {
        SCOPED_TRACE(up);
        open([&] {
            EXPECT_EQ(d().Text1.text(), "Soita ensin");
            // The caret opens at the end of the memo, 11 being the length of "Soita ensin"; Up
            // closes only from position 0.
            EXPECT_EQ(d().Text1.selStart(), 11);
            // State, amount and memo are all altered before the close, so that anything stored by
            // mistake would show in one of the two files.
            chooseState(2);
            type("99");
            ASSERT_TRUE(d().Text1.setFocus());
            d().Text1.setSelStart(0);
            type("Ei ");
            if (up) {
                // Typing "Ei " has moved the caret to 3, so it must go back to the start before Up
                // can close the dialog.
                d().Text1.setSelStart(0);
                press(ui::kKeyUp);
            } else {
                press(ui::kKeyEscape);
            }
        });
        EXPECT_EQ(readBytes(t.folder->file("DALMO.018")), extrasBefore);
        EXPECT_EQ(readBytes(t.folder->file("DALMO.020")), memosBefore);
    }
}

TEST_F(StateDialog, TheAmountFieldsTakeNumbersOnly) {
    const struct {
        const char* name;
        // Takes the fixture as a parameter because the lambdas in the table capture nothing.
        std::function<void(StateDialog&)> keys;
        // What the field shows once left; the same text, with "" read as 0, is the compensation
        // expected in the record.
        const char* shown;
    } cases[] = {
        {"letters refused, a comma is a point", [](StateDialog& s) { s.type("1a2,5x\r"); },
         "12.50"},
        {"0 empties", [](StateDialog& s) { s.type("0\r"); }, ""},
        {"Esc empties and stays",
         [](StateDialog& s) {
             s.type("77");
             s.press(ui::kKeyEscape);
             EXPECT_EQ(s.focused(), "txt(0)");
             s.type("\r");
         },
         ""},
        {"the first key replaces", [](StateDialog& s) { s.type("3\r"); }, "3.00"},
        {"Right keeps what stands",
         [](StateDialog& s) {
             // Right ends the replacing of the whole field: with the caret after "48", a 5 makes
             // 485, where the case above turned 48 into 3.
             s.press(ui::kKeyRight);
             s.d().txt[0].setSelStart(2);
             s.type("5\r");
         },
         "485.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open([&] {
            d().txt[0].setText("48");
            // Going to txt(1) and back makes txt(0) a field just entered, the state in which the
            // first key replaces its content.
            ASSERT_TRUE(d().txt[1].setFocus());
            ASSERT_TRUE(d().txt[0].setFocus());
            c.keys(*this);
            EXPECT_EQ(d().txt[0].text(), c.shown);
            EXPECT_EQ(focused(), "txt(1)");
            // Up and Down walk the fields and the memo.
            press(ui::kKeyDown);
            EXPECT_EQ(focused(), "txt(2)");
            // Return in the last field wraps to the memo. From txt(2), three Ups then pass txt(1)
            // and txt(0) and reach the memo again; the state list is not among the stops.
            press(ui::kKeyReturn);
            EXPECT_EQ(focused(), "Text1");
            ASSERT_TRUE(d().txt[2].setFocus());
            press(ui::kKeyUp);
            press(ui::kKeyUp);
            press(ui::kKeyUp);
            EXPECT_EQ(focused(), "Text1");
            type("§"_w);
        });
        EXPECT_EQ(supplierExtra().compensation, money(*c.shown ? c.shown : "0"));
    }
}

TEST_F(StateDialog, TheMemoIsStoredTrimmedOnlyWhenChangedAndHoldsAt499) {
    open([&] { type("Toimitus tiistaisin  \r\r\r§"_w); });
    EXPECT_EQ(readSupplierMemo(*t, "100"), "Toimitus tiistaisin");

    // Unchanged: nothing written.
    const std::string memos = readBytes(t.folder->file("DALMO.020"));
    open([&] { type("§"_w); });
    EXPECT_EQ(readBytes(t.folder->file("DALMO.020")), memos);

    // A memo of 499 characters is full: y, z and the line break are all refused. Backspace makes
    // room for one, so the y typed next is taken and the length is 499 again.
    open([&] {
        d().Text1.setText(std::string(499, 'x'));
        d().Text1.setSelStart(499);
        type("yz\r");
        EXPECT_EQ(d().Text1.text(), std::string(499, 'x'));
        press(ui::kKeyBack);
        type("y§"_w);
    });
    EXPECT_EQ(readSupplierMemo(*t, "100"), std::string(498, 'x') + "y");
}

TEST_F(StateDialog, AnUnknownSupplierKeepsOnlyItsMemo) {
    open(
        [&] {
            EXPECT_EQ(d().Combo1.text(), "Kesken");
            // The same steps that would conclude a known supplier, with 10 as compensation and 20
            // as purchase.
            chooseState(1);
            type("10\r20\r");
            type("§"_w);
        },
        "999");
    EXPECT_EQ(readSupplierMemo(*t, "999"), "");
    // Every record is checked, not one, since a store made without a valid key number could land
    // on some other key's record.
    for (const KeyExtraRecord& extra : extras()) {
        EXPECT_EQ(extra.state.str(), "0");
        EXPECT_EQ(extra.purchase, Currency{});
    }
    EXPECT_EQ(averagePrice("A"), Currency{});
}

TEST_F(StateDialog, WithoutSalesPricesTheUserIsToldAndTheStateStays) {
    // Supplier 200 received only a product without a sales price.
    TestTill u;
    SupplierChainJournal k(u);
    const int32_t other = k.supplier("200");
    // The sales price of 0 leaves the allocation nothing to divide the purchase by.
    k.product("C", "0", 24, "0", "0", 0);
    k.goodsIn(other, "C", "5");
    k.open();
    u->app = &u.app;
    u->currentModule = '2';
    u.app.form<GoodsReceiptWindow>(*u).show();
    const std::string journal = readBytes(u.folder->file("DALMO.004"));
    // Registered on this till's own driver, as open() and d() serve only the fixture's till.
    u.driver.whenModal("cdmemo", [&] {
        auto& dialog = *u.app.existingForm<SupplierStateDialog>();
        ASSERT_TRUE(dialog.Combo1.setFocus());
        dialog.Combo1.setListIndex(2);
        EXPECT_EQ(u.driver.focusedName(), "txt(0)");
        // The Return steps past the empty compensation, so the 300 becomes the purchase amount.
        u.driver.typeText("\r300§"_w);
    });
    showSupplierStateDialog(*u, "200");
    ASSERT_EQ(u.boxes.shown().size(), 1u);
    EXPECT_EQ(u.boxes.shown()[0].title, " Ilmoitus");
    EXPECT_EQ(u.boxes.shown()[0].prompt,
              "Jyvitystä ei voitu tehdä koska myyntihinnat puuttuivat"_w);
    EXPECT_EQ(u.boxes.shown()[0].style, ui::kOkOnly + ui::kIconInformation);
    EXPECT_FALSE(u.app.findForm("cdomv")->isLoaded());
    EXPECT_EQ(readBytes(u.folder->file("DALMO.004")), journal);
    const auto stored = recordsOf<KeyExtraRecord>(readBytes(u.folder->file("DALMO.018")));
    // State and purchase are stored even though the allocation could not be made.
    EXPECT_EQ(stored.at(static_cast<std::size_t>(other - 1)).state.str(), "2");
    EXPECT_EQ(stored.at(static_cast<std::size_t>(other - 1)).purchase, money("300"));
}

TEST_F(StateDialog, AStateOutsideTheListShowsInProgressAndAllowsNoAllocation) {
    open([&] { type("§"_w); });
    std::string bytes = readBytes(t.folder->file("DALMO.018"));
    // Record n starts at byte (n - 1) * 39 with its state first; for a supplier numbered 3 that
    // would be byte 78.
    bytes[static_cast<std::size_t>(supplier - 1) * 39] = '7';
    testing_support::writeBytes(t.folder->file("DALMO.018"), bytes);
    open([&] {
        EXPECT_EQ(d().Combo1.text(), "Kesken");
        chooseState(1);
        // The steps of the allocating test. Had the 7 been taken for a stored "Kesken", A would
        // now average 250.00; the zero below tells the two apart.
        type("\r1240§"_w);
    });
    EXPECT_EQ(supplierExtra().state.str(), "1");
    EXPECT_EQ(averagePrice("A"), Currency{});
}

TEST_F(StateDialog, TwoTillsClosingOneSupplierLeaveTheLastClose) {
    TestTill second(t, "02");
    core::manageDataFiles(*second, 0);
    second->app = &second.app;
    second->currentModule = '2';
    second.app.form<GoodsReceiptWindow>(*second).show();
    second->storeRecord.tillId = "02";
    // Taken once both tills are set up, so that only what the two closes write counts as a change.
    const testing_support::DataSetBefore before(t->dataFolder);
    // Both open the supplier before either closes.
    second.driver.whenModal("cdmemo", [&] {
        open([&] {
            ASSERT_TRUE(d().txt[2].setFocus());
            type("EKA§"_w);
        });
        // d() would give the first till's dialog, so the second's is fetched from its own
        // application.
        auto& dialog = *second.app.existingForm<SupplierStateDialog>();
        ASSERT_TRUE(dialog.txt[2].setFocus());
        second.driver.typeText("TOKA§"_w);
    });
    showSupplierStateDialog(*second, "100");
    EXPECT_EQ(supplierExtra().invoiceText.trimmed(), "TOKA");
    EXPECT_EQ(supplierExtra().createdDay, 45001);
    // The dialog gives the keys up to the supplier their records; both closes go to its own.
    EXPECT_EQ(before.wrongAfter({testing_support::MayChange{"DALMO.018", 1, supplier},
                                 testing_support::MayChange::whole("DALMO.RWL"),
                                 testing_support::MayChange::whole("DALMO.UND")}),
              "");
}

}  // namespace
}  // namespace goodsin
