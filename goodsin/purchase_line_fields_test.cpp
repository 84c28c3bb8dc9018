/*
 * Drives the price and quantity fields of a goods-receipt line by focus changes and key presses,
 * and checks what the window, its dialogs and the supplier's order book hold afterwards. The
 * fixture takes a product into the line before each test body, so a test starts on the quantity
 * field. Entering a field remembers its text; leaving it compares the value with that text, then
 * works the line through or refuses the value and takes the focus back. Enter on the total posts
 * the line, and only then does an order-row booking decided at the quantity reach the order book.
 * Message boxes collect in a shared list until cleared, and an answer has to be queued before the
 * key that asks.
 */
#include "goodsin/purchase_line_fields.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/key_register.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/inventory_dialog.h"
#include "goodsin/order_book_record.h"
#include "goodsin/order_books.h"
#include "goodsin/pricing_dialog.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/serial_number_dialogs.h"
#include "search/search_state.h"
#include "tests/support/goods_code_till.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "ui/key_codes.h"

namespace goodsin {
namespace {

using namespace platform::literals;
using testing_support::numberedPrompt;
using testing_support::sampleProduct;

// Product 1001 (net price 6.00 at VAT 24 %, stock 5, sales price 10.00) taken into the line of
// supplier 100's goods receipt, the focus on its quantity.
class LineFields : public testing::Test, public testing_support::GoodsCodeTill {
  protected:
    // The product has to be in the data before its code is typed, or the line would not open.
    LineFields() {
        data.addProduct(sampleProduct("1001", "TUOTE 1001"));
        takeLine();
    }
    // A void function, because ASSERT_EQ returns from the function it stands in and so cannot be
    // used in a constructor. A failure ends only this helper: the test body still runs on.
    void takeLine(const std::string& code = "1001") {
        codeField();
        type(code + "\r");
        ASSERT_EQ(focused(), "osto(0)");
    }
    ui::TextBox& osto(int index) { return w().osto[index]; }
    // Moving the focus here also leaves the field that had it, so entering one field runs the
    // leave checks of the one before.
    void enter(int index) { ASSERT_TRUE(osto(index).setFocus()); }
    // Leaves the field for the name, which changes nothing in the line.
    void leave() { w().TNIMI2.setFocus(); }

    // The rows of supplier 100's order book: "<code> <quantity>/<order id> <price>", amounts in
    // their shortest form.
    std::vector<std::string> bookedOrderRows() {
        // The path follows from the key record of "H100", the key the other order-book helpers use
        // too, so all three work on the same file.
        const std::string path = orderBookPath(*t, core::findOrCreateKeyRecord(*t, "H100"));
        std::vector<std::string> rows;
        // A book without a file counts as a book without rows, the same result as the empty file
        // that emptyOrderBook writes.
        if (!platform::fileExists(path)) return rows;
        for (const OrderBookRecord& r :
             testing_support::recordsOf<OrderBookRecord>(testing_support::readBytes(path))) {
            rows.push_back(r.itemCode.trimmed() + " " + core::formatAmount(r.quantity, 100) + "/" +
                           r.orderId.trimmed() + " " + core::formatAmount(r.price, 100));
        }
        return rows;
    }
    // Writes a file of no bytes instead of deleting it, so rows booked by an earlier posting
    // cannot mix with those a case expects.
    void emptyOrderBook() {
        testing_support::writeBytes(orderBookPath(*t, core::findOrCreateKeyRecord(*t, "H100")), "");
    }
    // Order row 1023 of 10 pieces of the product at 5.00, as the supplier's book holds it before
    // the goods come (booked once the line is taken, so that taking it offers no order row).
    void seedOrderRow() {
        // Emptied first, so that the seeded row is the only one in the book: bookedOrderRows then
        // gives exactly "1001 10/1023 5".
        emptyOrderBook();
        // The order book is written between entering and leaving write mode, and the bracket is
        // closed here so that the posting under test opens its own.
        core::enterWriteMode(*t);
        updateSupplierOrderBook(*t, core::findOrCreateKeyRecord(*t, "H100"), "1001", "10/1023",
                                platform::Currency::fromUnits(5));
        core::leaveWriteMode(*t);
    }
};

TEST_F(LineFields, EnteringAFieldShowsItsHelpArrowHistoryOrVoucherAndEmptiesAZero) {
    struct Case {
        int field;
        int16_t help;
        const char* frame;
        int arrow;  // the arrow shown while the field has the focus, -1 none
    };
    // The rows are entered in turn on one line, so each entry also leaves the row before it.
    // Nothing is typed, so no leave works the line through again, and the total is still to be
    // worked out when the last row enters it.
    const Case cases[] = {
        {3, 127, "Kuitti", -1},
        {6, 126, "Kuitti", -1},
        {4, 112, "Kuitti", -1},
        {7, 111, "Kuitti", -1},
        {1, 25, "Tuotteen ostohistoria", 0},
        {0, 24, "Kuitti", 1},
        {2, 26, "Kuitti", -1},
    };
    // Set by code, without a leave, so the total does not follow yet. A quantity other than zero
    // also keeps the zero-shows-empty rule out of the loop.
    osto(0).setText("3");
    for (const Case& c : cases) {
        history.clear();
        // Read before the entry, as entering may rewrite the field. It is the text that lostFocus
        // later compares with to tell whether anything changed.
        const std::string before = osto(c.field).text();
        enter(c.field);
        EXPECT_EQ(t->lastFieldHelp, c.help) << c.field;
        EXPECT_EQ(w().piFrame.caption(), c.frame) << c.field;
        // Only the net price loads a purchase history, and for product index 0. The list is
        // cleared for each row, so a stray load by another field would show.
        EXPECT_EQ(history, c.field == 1 ? std::vector<int16_t>{0} : std::vector<int16_t>{})
            << c.field;
        for (const int arrow : {0, 1}) EXPECT_EQ(w().Nuoli[arrow].visible(), arrow == c.arrow);
        EXPECT_EQ(osto(c.field).backColor(), ui::kBlack) << c.field;
        EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::Entered) << c.field;
        // The text as entered is kept (the total's worked out first).
        if (c.field != 2) {
            EXPECT_EQ(w().lineFieldsOnEntry[static_cast<std::size_t>(c.field)], before) << c.field;
        }
    }
    // The total is worked out as it is entered: 3 x 6.00.
    EXPECT_EQ(osto(2).text(), "18.00");
    // A zero shows empty, and is "0.00" again when left.
    osto(0).setText("0");
    enter(0);
    EXPECT_EQ(osto(0).text(), "");
    leave();
    EXPECT_EQ(osto(0).text(), "0.00");
    EXPECT_FALSE(w().Nuoli[1].visible());
    // A quantity with an order id offers no inventory count.
    osto(0).setText("5/12");
    enter(0);
    EXPECT_FALSE(w().Nuoli[1].visible());
}

// Each field has its own filter. The net price turns a comma into a point and drops letters, minus
// and slash: "12a,5-/?" gives "12.5". The unit price takes "+" but no minus, the total takes a
// minus, and the quantity takes letters only after a slash, in capitals: "-3/x1b" gives "-3/X1B"
// while "3x" gives "3".
TEST_F(LineFields, TypingTakesNumbersAndAnOrderIdAfterASlash) {
    struct Case {
        int field;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {1, "12a,5-/?", "12.5"}, {3, "-4+1", "4+1"}, {2, "-4x", "-4"},
        {0, "-3/x1b", "-3/X1B"}, {0, "3x", "3"},     {7, "<>2", "2"},
    };
    for (const Case& c : cases) {
        enter(c.field);
        type(c.typed);
        EXPECT_EQ(osto(c.field).text(), c.shown) << c.typed;
        leave();
    }
    // The first key replaces what stands, Right keeps it; Esc empties the field.
    enter(3);
    type("1");
    EXPECT_EQ(osto(3).text(), "1");
    enter(1);
    osto(1).setText("6.00");
    // The caret goes behind the four characters of "6.00". Right then ends the type-over, so the 5
    // is appended and gives "6.005" instead of replacing the price.
    osto(1).setSelStart(4);
    press(ui::kKeyRight);
    type("5");
    EXPECT_EQ(osto(1).text(), "6.005");
    press(ui::kKeyEscape);
    EXPECT_EQ(osto(1).text(), "");
}

TEST_F(LineFields, LeavingAChangedFieldWorksTheLineThroughOrRefusesAValueBeyondItsLimit) {
    struct Case {
        int field;
        const char* quantity;  // set before the field is entered; nullptr: as found ("0")
        const char* typed;
        int16_t message;
        const char* shown;
        std::vector<std::pair<int, std::string>> others;  // osto(i) as worked out
        int label = -1;                                   // ova(i) as it then reads
        const char* labelText = "";
    };
    const Case cases[] = {
        {0, nullptr, "3", 0, "3", {{2, "18.00"}}},
        {0, nullptr, "2,5", 0, "2.5", {{2, "15.00"}}},
        // The arithmetic takes 5; the field keeps the order id.
        {0, nullptr, "5/a1", 0, "5/A1", {{2, "30.00"}}},
        {0, nullptr, "9999999.99", 0, "9999999.99", {{2, "59999999.94"}}},
        {0, nullptr, "10000000", 20, "", {}},
        {0, nullptr, "-10000000", 20, "", {}},
        // Beyond the amount range it stays at its end, which the limit refuses.
        {0, nullptr, "999999999999999", 20, "", {}},
        {0, nullptr, "", 0, "0.00", {}},
        {1, "2", "7,5", 0, "7.50", {{2, "15.00"}, {3, "9.30"}}},
        {2, "2", "-20", 0, "-20.00", {{0, "-2"}, {1, "10.00"}}},
        {2, "3", "10", 0, "9.99", {{1, "3.33"}}},
        {2, "0", "15", 0, "0.00", {{1, "6.00"}}},
        {3, "1", "999999.99", 0, "999999.99", {{1, "806451.60"}}},
        {3, "1", "1000000", 21, "", {}},
        {3, "1", "-1000000", 21, "", {}},
        {6, "1", "10+5", 0, "1.08", {{1, "5.13"}}, 4, "14.5 %"},
        {6, "1", "100", 120, "", {}, 4, "0 %"},
        {4, "1", "99.99", 0, "7.44", {{1, "0.00"}}, 5, "99.99 %"},
        {4, "1", "60+100", 120, "", {}, 5, "0 %"},
        {7, "1", "14", 0, "0.91", {{1, "6.53"}}, 6, "14 %"},
        {7, "1", "100", 120, "", {}, 6, "24 %"},
    };
    for (const Case& c : cases) {
        // Taken anew for each row, so that prices and the VAT label start from the product again:
        // the last row expects 24 % although the row before it set 14 %.
        takeLine();
        t.boxes.clear();
        // Discount percents outlive the change of product, so they are put back by hand. Otherwise
        // the "10+5" of one row would reduce the prices of the next.
        w().showLinePercent(GoodsReceiptWindow::LinePercent::Purchase, "0 %");
        w().showLinePercent(GoodsReceiptWindow::LinePercent::Annual, "0 %");
        if (c.quantity != nullptr) osto(0).setText(c.quantity);
        enter(c.field);
        type(c.typed);
        leave();
        const std::string label = "osto(" + std::to_string(c.field) + ") " + c.typed;
        EXPECT_EQ(osto(c.field).text(), c.shown) << label;
        // A total of -20 for 2 pieces turns the quantity to -2, so the net price stays positive at
        // 10.00. With quantity 0 there is nothing to divide by: the total goes back to 0.00 and
        // the net price keeps its 6.00.
        for (const auto& [field, shown] : c.others) {
            EXPECT_EQ(osto(field).text(), shown) << label << " osto(" << field << ")";
        }
        if (c.label >= 0) {
            EXPECT_EQ(w().ova[c.label].caption(), c.labelText) << label;
        }
        if (c.message == 0) {
            EXPECT_TRUE(prompts().empty()) << label;
            EXPECT_EQ(focused(), "TNIMI2") << label;
        } else {
            // A refusal shows one message, empties the field and takes the focus back from the
            // name field, which is why the focused field is the one just left.
            EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(c.message)}) << label;
            EXPECT_EQ(focused(), "osto(" + std::to_string(c.field) + ")") << label;
        }
    }
}

TEST_F(LineFields, AnUnchangedValueOrAHotKeyDialogRecomputesNothing) {
    osto(0).setText("2");
    enter(1);
    // "x" is a marker: any recalculation would write a price over it, so its survival shows that
    // none ran.
    osto(3).setText("x");
    leave();
    EXPECT_EQ(osto(3).text(), "x");
    // While a dialog of the window's hot keys is open the leave checks wait.
    enter(1);
    type("7");
    // With the flag at -1 lostFocus returns before it formats or compares anything, so the text
    // stays "7" and does not become "7.00".
    t->dialogOpenFlag = -1;
    leave();
    EXPECT_EQ(osto(1).text(), "7");
    EXPECT_EQ(osto(3).text(), "x");
    t->dialogOpenFlag = 0;
}

TEST_F(LineFields, DiscountPercentsStayForTheNextProduct) {
    data.addProduct(sampleProduct("1002", "TUOTE 1002"));
    osto(0).setText("1");
    enter(6);
    type("10");
    // Entering this field leaves the purchase discount, which is what stores its 10 %.
    enter(4);
    type("5");
    leave();
    EXPECT_EQ(w().ova[4].caption(), "10 %");
    EXPECT_EQ(w().ova[5].caption(), "5 %");
    takeLine("1002");
    EXPECT_EQ(w().ova[4].caption(), "10 %");
    EXPECT_EQ(w().ova[5].caption(), "5 %");
    // Net 6.00 with VAT 24 % is 7.44 taxed, less 5 % and 10 %: 8.70 before both.
    EXPECT_EQ(osto(3).text(), "8.70");
}

// Enter goes from the unit price through both discounts, VAT, net price and quantity to the total,
// an order that differs from the field indexes. The walk stops at the total, since Enter there
// would post the line.
TEST_F(LineFields, EnterAndUpWalkTheFieldsInScreenOrder) {
    osto(0).setText("1");
    const std::vector<std::string> forward = {"osto(6)", "osto(4)", "osto(7)",
                                              "osto(1)", "osto(0)", "osto(2)"};
    enter(3);
    for (const std::string& next : forward) {
        press(ui::kKeyReturn);
        EXPECT_EQ(focused(), next);
    }
    // Starts one before the last entry, because the focus already stands on the total. The unit
    // price is not in the list, so it is checked after the loop, and one more Up leaves the line's
    // fields.
    for (auto back = forward.rbegin() + 1; back != forward.rend(); ++back) {
        press(ui::kKeyUp);
        EXPECT_EQ(focused(), *back);
    }
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "osto(3)");
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "mpanot");
}

// leaveNetPrice and leaveTotal refuse nothing themselves, so these limits show when a key tries to
// move on from the field.
TEST_F(LineFields, TheNetPriceAndTheTotalLetGoOnlyWithinTheirLimits) {
    enter(1);
    type("1000000");
    press(ui::kKeyDown);
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(21)});
    EXPECT_EQ(focused(), "osto(1)");
    EXPECT_EQ(osto(1).text(), "");

    t.boxes.clear();
    // Lowered to 100 so that 2 x 50.01 = 100.02 lies just beyond the limit and 100 exactly on it.
    t->controlRecord.maxLineAmount = platform::Currency::fromUnits(100);
    type("60");
    press(ui::kKeyReturn);
    type("2");
    // Down instead of Enter, as Enter on the quantity may also print labels.
    press(ui::kKeyDown);
    ASSERT_EQ(focused(), "osto(2)");
    type("100.02");
    press(ui::kKeyReturn);
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(19)});
    EXPECT_EQ(focused(), "osto(1)");
    // Unlike a refused net price, a refused total is not emptied: the line has already been worked
    // through to 100.02 / 2 = 50.01, and the focus goes to that net price to be corrected.
    EXPECT_EQ(osto(2).text(), "100.02");
    EXPECT_EQ(osto(1).text(), "50.01");
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 0);

    // A total equal to its limit is posted.
    enter(2);
    type("100");
    press(ui::kKeyReturn);
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 1);
    EXPECT_EQ(focused(), "Tkoodi2");
    EXPECT_FALSE(osto(5).visible());
}

TEST_F(LineFields, ThePostingRunsInOneBracketAndProposesTheNextSizeOfAPostedCode) {
    // Makes M the size after S, so posting PAITA-S proposes PAITA-M. A code without a size, with
    // an empty one or with a size that has no successor leaves the code field empty.
    t->registry.set("Matrix", "S", "M");
    for (const char* code : {"PAITA-S", "PAITA", "PAITA-", "PAITA-X"}) {
        data.addProduct(sampleProduct(code, "PAITA"));
    }
    struct Case {
        const char* code;
        const char* quantity;
        const char* left;  // the code field after Enter on the total
    };
    const Case cases[] = {
        {"PAITA-S", "2", "PAITA-M"},
        {"PAITA", "2", ""},
        {"PAITA-", "2", ""},
        {"PAITA-X", "2", ""},
        // Refused by the posting's own limit: the line stays open, the code as it was.
        {"PAITA-S", "99999999", "PAITA-S"},
    };
    // Both limits are raised so that 99999999 pieces, 599999994.00 in all, pass the checks of the
    // fields and get as far as the posting, whose refusal the last row is about.
    t->controlRecord.maxStockValue = platform::Currency::fromUnits(999999999);
    t->controlRecord.maxLineAmount = platform::Currency::fromUnits(999999999999);
    // Stored, as the posting reads the control record again.
    core::enterWriteMode(*t);
    core::storeControlRecord(*t);
    core::leaveWriteMode(*t);
    for (const Case& c : cases) {
        t.boxes.clear();
        const int32_t postedBefore = t->goodsin.goodsReceiptLineCount;
        takeLine(c.code);
        type(c.quantity);
        // The first Enter goes from the quantity to the total, the second posts.
        press(ui::kKeyReturn);
        press(ui::kKeyReturn);
        // The posting runs only inside a bracket: it throws outside one.
        EXPECT_EQ(t->goodsin.goodsReceiptLineCount,
                  postedBefore + (std::string(c.left) == c.code ? 0 : 1))
            << c.code;
        EXPECT_EQ(t->search.searchPickPending, 0);
        EXPECT_EQ(platform::trim(w().Tkoodi2.text()), c.left) << c.code;
        // The bracket has to be closed after a refusal as well, or write mode would stay on for
        // the rows that follow.
        EXPECT_EQ(t->writeModeDepth, 0);
    }
    EXPECT_EQ(focused(), "osto(0)");
    // The boxes are cleared for each row, so this holds the message of the last, refused posting
    // alone.
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(1)});
}

TEST_F(LineFields, APickUpNoticeTakesGoodsOnlyForASupplierAndAsksAboutAMissingPrice) {
    t->installationVariant = "ZUZEDIZ";
    osto(0).setText("1");
    // An empty supplier field and "*" both count as no supplier: the notice appears, the focus
    // stays on the total and nothing is posted.
    for (const char* supplier : {"", "*"}) {
        t.boxes.clear();
        w().akoodi2.setText(supplier);
        enter(2);
        press(ui::kKeyReturn);
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.shown()[0].prompt, " Tyhjään noutoilmoitukseen ei saa ottaa tavaraa "_w);
        EXPECT_EQ(t.boxes.shown()[0].title, " Huomautus");
        EXPECT_EQ(focused(), "osto(2)");
    }
    w().akoodi2.setText("100");
    w().showSalesPrice("0.00");
    // No answer is queued for the first question, and the line is then not posted: the focus goes
    // back to the quantity. Only the Yes queued below lets the posting through.
    t.boxes.clear();
    enter(2);
    press(ui::kKeyReturn);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(
        t.boxes.shown()[0].prompt,
        " Tältä tuotteelta puuttuu myyntihinta. Oletko \r\n varma, että voit ottaa tavaran vastaan ?"_w);
    EXPECT_EQ(t.boxes.shown()[0].style, ui::kYesNo + ui::kDefaultButton2 + ui::kIconQuestion);
    EXPECT_EQ(focused(), "osto(0)");
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 0);
    t.boxes.queueAnswer(ui::kAnswerYes);
    enter(2);
    press(ui::kKeyReturn);
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 1);
}

TEST_F(LineFields, EnterOnTheQuantityPrintsItsLabels) {
    const auto job = [this] {
        const std::string file = t->programFolder + "argox.txt";
        return platform::fileExists(file) ? testing_support::readBytes(file)
                                          : std::string("<none>");
    };
    type("3");
    press(ui::kKeyReturn);
    EXPECT_EQ(job(), "<none>");
    EXPECT_EQ(focused(), "osto(2)");

    // Labels come only once a port is set: the same Enter before this line wrote no job, yet moved
    // on to the total just the same.
    t->registry.set("Argox", "Portti", "LPT9");
    enter(0);
    type("3");
    press(ui::kKeyReturn);
    EXPECT_NE(job().find("TUOTE 1001"), std::string::npos) << job();
    EXPECT_NE(job().find("10.00"), std::string::npos) << job();
    // The label count is the quantity, padded to four digits: 3 gives Q0003.
    EXPECT_NE(job().find("Q0003"), std::string::npos) << job();
    EXPECT_EQ(focused(), "osto(2)");
    // Without VAT: 10.00 / 1.24 is 8.06.
    t->registry.set("Asiakas", "KateInfo", "ZUDARA");
    enter(0);
    type("2");
    press(ui::kKeyReturn);
    EXPECT_NE(job().find("8.06"), std::string::npos) << job();
    EXPECT_NE(job().find("Q0002"), std::string::npos) << job();
    // Down moves on without labels.
    platform::deleteFile(t->programFolder + "argox.txt");
    enter(0);
    press(ui::kKeyDown);
    EXPECT_EQ(job(), "<none>");
}

TEST_F(LineFields, TheHotKeysOpenThePricingAndTheInventoryDialogs) {
    osto(0).setText("4");
    enter(1);
    int pricings = 0;
    const auto pricing = [&] {
        t.driver.whenModal("cdhin", [&] {
            // Counts the openings, because the expectations in this handler would pass unnoticed
            // if the dialog never opened. The handler is registered again before each opening.
            ++pricings;
            PricingDialog& dialog = t.app.form<PricingDialog>(*t);
            // Taxed purchase price and its tax share: 6.00 x 1.24 = 7.44, of which 1.44 is VAT.
            EXPECT_EQ(dialog.os[0].caption(), "7.44");
            EXPECT_EQ(dialog.os[3].caption(), "1.44");
            EXPECT_EQ(dialog.priceSet(), testing_support::money("10.00"));
            EXPECT_EQ(dialog.mhinta.text(), "10.00");
            // The price as it was: nothing changes.
            press(ui::kKeyReturn);
        });
    };
    pricing();
    press(ui::kKeyLessGreater);
    EXPECT_EQ(pricings, 1);
    EXPECT_EQ(w().Mhinta.caption(), "10.00");
    EXPECT_EQ(focused(), "osto(1)");
    pricing();
    EXPECT_TRUE(t.driver.click(w().Nuoli[0]));
    EXPECT_EQ(pricings, 2);

    std::vector<std::string> shown;
    t.driver.whenModal("cdinv", [&] {
        InventoryDialog& inventory = t.app.form<InventoryDialog>(*t);
        // Read while the dialog is open. The three fields are the stock, the quantity from the
        // line and their sum: 5, 7 and 12.
        for (int i = 0; i <= 2; ++i) shown.push_back(inventory.inv[i].text());
        inventory.hide();
    });
    enter(0);
    type("7");
    press(ui::kKeyLess);
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "7", "12"}));
    EXPECT_EQ(focused(), "osto(0)");

    // A quantity beyond ControlRecord's maxQuantity is emptied first; the arrow does the same.
    shown.clear();
    t.driver.whenModal("cdinv", [&] {
        InventoryDialog& inventory = t.app.form<InventoryDialog>(*t);
        for (int i = 0; i <= 2; ++i) shown.push_back(inventory.inv[i].text());
        inventory.hide();
    });
    // Set while the field has the focus, so the arrow is still shown and can be clicked.
    osto(0).setText("10000");
    ASSERT_TRUE(w().Nuoli[1].visible());
    EXPECT_TRUE(t.driver.click(w().Nuoli[1]));
    // With the quantity emptied the count starts from the stock alone, so the sum stays 5.
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "", "5"}));

    // A quantity with an order id opens nothing.
    enter(0);
    type("3/9");
    press(ui::kKeyGreater);
    EXPECT_FALSE(t.app.form<InventoryDialog>(*t).visible());
    EXPECT_EQ(osto(0).text(), "3/9");
}

TEST_F(LineFields, ASlashOnAnotherSuppliersProductAsksBeforeTheSupplierChanges) {
    t->goodsin.line.otherSupplier = true;
    // The slash asks while it is being typed, so the answer must be waiting. Yes keeps the slash
    // and hides the inventory arrow; No, further down, gives the line up and returns to an empty
    // code field.
    t.boxes.queueAnswer(ui::kAnswerYes);
    type("4/");
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(
        t.boxes.shown()[0].prompt,
        "Tuotetta on toimittanut aiemmin eri toimittaja.\r\nHaluatko nyt vaihtaa toimittajaa ?");
    EXPECT_EQ(t.boxes.shown()[0].title, " Ostotilauksen tarkistus");
    EXPECT_EQ(t.boxes.shown()[0].style, ui::kYesNo + ui::kDefaultButton2 + ui::kIconQuestion);
    EXPECT_EQ(osto(0).text(), "4/");
    EXPECT_FALSE(w().Nuoli[1].visible());

    t.boxes.queueAnswer(ui::kAnswerNo);
    type("/");
    EXPECT_EQ(focused(), "Tkoodi2");
    EXPECT_EQ(platform::trim(w().Tkoodi2.text()), "");

    // The supplier of the voucher, or none known, asks nothing.
    for (const char* caption : {"Toimittaa", "Ei tiedossa"}) {
        takeLine();
        t.boxes.clear();
        w().inframe.setCaption(caption);
        type("2/");
        EXPECT_TRUE(t.boxes.shown().empty()) << caption;
        EXPECT_EQ(osto(0).text(), "2/") << caption;
    }
}

// The line opened on order row 1023 of 10 pieces, as the order-row dialog leaves it.
TEST_F(LineFields, TheQuantityOfAnOrderRowDecidesItsBookingWhichThePostingWrites) {
    const std::string question = " Onko kyseessä lopputoimitus ?"_w;
    struct Case {
        const char* received;
        std::vector<int> answers;  // to the final-delivery question, each run
        int asked;
        const char* booked;
    };
    // Against 10 ordered, 4 asks whether this is the final delivery: No leaves 6 open, Yes settles
    // the row. 10 and 12 cover the order and 4/77 names its own, so these settle it without
    // asking.
    const Case cases[] = {
        {"4", {ui::kAnswerNo}, 1, "6/1023"},
        {"4", {ui::kAnswerYes}, 1, "0/1023"},
        {"10", {}, 0, "0/1023"},
        {"12", {}, 0, "0/1023"},
        {"4/77", {}, 0, "0/1023"},
        {"2.5", {ui::kAnswerNo}, 1, "7.5/1023"},
    };
    const std::vector<std::string> seeded = {"1001 10/1023 5"};
    // The supplier header as its end leaves it: each posting makes supplier 100 the product's, who
    // then delivers it.
    w().captionPartyFrame("Tukku Oy");
    for (const Case& c : cases) {
        emptyOrderBook();
        takeLine();
        seedOrderRow();
        t.boxes.clear();
        osto(0).setText("10");
        // While a row is attached, lostFocus works the quantity through even if its value equals
        // the one on entry. Without that, accepting the proposed 10 unchanged would book nothing.
        t->goodsin.line.orderRow = ChosenOrderRow{"1023", platform::Currency::fromUnits(10)};
        for (const int answer : c.answers) t.boxes.queueAnswer(answer);
        enter(0);
        type(c.received);
        press(ui::kKeyReturn);
        EXPECT_EQ(static_cast<int>(t.boxes.shown().size()), c.asked) << c.received;
        if (c.asked > 0) {
            EXPECT_EQ(t.boxes.shown()[0].prompt, question);
            EXPECT_EQ(t.boxes.shown()[0].title, " Kysymys ");
            EXPECT_EQ(t.boxes.shown()[0].style, ui::kYesNo + ui::kIconQuestion);
        }
        // Decided, not yet written.
        EXPECT_EQ(bookedOrderRows(), seeded) << c.received;
        // leaveQuantity unties the row once the quantity has passed its limit, so a later leave
        // cannot ask or decide a second time.
        EXPECT_FALSE(t->goodsin.line.orderRow) << c.received;
        press(ui::kKeyReturn);
        const std::string booked = c.booked;
        std::vector<std::string> expected;
        // A settled row is expected to be gone from the book, not to stand there with quantity 0.
        // A row left open takes the line's net price, 6 in place of the seeded 5.
        if (!booked.starts_with("0/")) expected.push_back("1001 " + booked + " 6");
        // An order line books its own row after the chosen one.
        if (std::string(c.received).find('/') != std::string::npos) {
            expected.push_back("1001 " + std::string(c.received) + " 6");
        }
        EXPECT_EQ(bookedOrderRows(), expected) << c.received;
        EXPECT_EQ(t->goodsin.pendingOrderBooking, "");
    }
}

TEST_F(LineFields, ARefusedQuantityDecidesAgainAndAFinalDeliveryStaysFinal) {
    const auto tieToOrderRow = [this] {
        t->goodsin.line.orderRow = ChosenOrderRow{"1023", platform::Currency::fromUnits(10)};
    };
    tieToOrderRow();
    // Each leave decides anew until one passes the limit, which unties the row.
    t.boxes.queueAnswer(ui::kAnswerNo);
    type("-99999999");
    leave();
    EXPECT_EQ(focused(), "osto(0)");
    // The rest is ordered less received: 10 - (-99999999) = 100000009. The next leave replaces it,
    // as the row is still attached with its ordered quantity of 10.
    EXPECT_EQ(t->goodsin.pendingOrderBooking, "100000009/1023");
    t.boxes.queueAnswer(ui::kAnswerNo);
    type("4");
    leave();
    // Two questions and one refusal in between.
    EXPECT_EQ(t.boxes.shown().size(), 3u);
    EXPECT_EQ(t->goodsin.pendingOrderBooking, "6/1023");
    EXPECT_FALSE(t->goodsin.line.orderRow);

    // Declared final once, final for good.
    tieToOrderRow();
    t.boxes.clear();
    enter(0);
    // More than was ordered, so the row is settled without a question before the limit refuses the
    // quantity. The refusal keeps the row attached and the mark on it.
    type("99999999");
    leave();
    ASSERT_TRUE(t->goodsin.line.orderRow);
    EXPECT_TRUE(t->goodsin.line.orderRow->settled);
    EXPECT_EQ(t->goodsin.line.orderRow->orderId, "1023");
    EXPECT_EQ(t->goodsin.pendingOrderBooking, "0/1023");
    // 3 of 10 would normally ask; the settled mark skips the question and keeps the rest at 0, so
    // the limit message stays the only box.
    type("3");
    leave();
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(20)});
    EXPECT_EQ(t->goodsin.pendingOrderBooking, "0/1023");

    // A line given up books nothing, and neither does a line the posting refuses.
    codeField();
    EXPECT_EQ(t->goodsin.pendingOrderBooking, "");
    type("1001\r");
    seedOrderRow();
    type("4");
    tieToOrderRow();
    // 4 x 6.00 = 24.00 is beyond 8, so the fields let the line go and the posting refuses it.
    t->controlRecord.maxPurchaseLineAmount = platform::Currency::fromUnits(8);
    t.boxes.queueAnswer(ui::kAnswerNo);
    press(ui::kKeyReturn);
    press(ui::kKeyReturn);
    // The last box is looked at, as the final-delivery question was shown before it.
    EXPECT_EQ(prompts().back(), numberedPrompt(1));
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 0);
    EXPECT_EQ(focused(), "osto(0)");
    EXPECT_EQ(bookedOrderRows(), std::vector<std::string>{"1001 10/1023 5"});
    // The decision outlives the refused posting: the line is still open, its row is already
    // untied, and a second try would have nothing else to book from.
    EXPECT_EQ(t->goodsin.pendingOrderBooking, "6/1023");
}

TEST_F(LineFields, ASerialNumberedProductTakesItsQuantityFromTheSerialDialog) {
    t->registry.set("Asiakas", "IMEI", "IMEI");
    products::ProductRecord phone = sampleProduct("2001", "PUHELIN/");
    phone.notes = "IMEI-KOODIT";
    data.addProduct(phone);
    struct Case {
        const char* count;
        const char* way;
        const char* quantity;
        const char* next;
    };
    // The way out of the serial dialog decides the next field as a key on the quantity would: Down
    // goes to the total, Up back to the net price.
    for (const Case& c : {Case{"0", "D", "0.00", "osto(2)"}, Case{"3", "U", "3", "osto(1)"}}) {
        std::string given;
        std::string code;
        bool codeFieldLocked = false;
        t.driver.whenModal("cdser1", [&] {
            auto& serials = t.app.form<products::GoodsReceiptSerialDialog>(*t);
            // Copied out while the dialog is open, since its caller value is empty again once it
            // has closed, as checked at the end of the loop.
            given = serials.callerValue;
            code = serials.productCode;
            codeFieldLocked = !w().Tkoodi2.enabled();
            serials.counted = {c.count, std::string(c.way) == "U" ? products::SerialBoxExit::Up
                                                                  : products::SerialBoxExit::Down};
            serials.hide();
        });
        // takeLine would fail here: it expects the focus on the quantity, whereas the dialog has
        // already moved it on.
        codeField();
        type("2001\r");
        EXPECT_EQ(given, "0") << c.way;
        EXPECT_EQ(code, "2001");
        EXPECT_TRUE(codeFieldLocked);
        EXPECT_EQ(osto(0).text(), c.quantity) << c.way;
        EXPECT_EQ(focused(), c.next) << c.way;
        EXPECT_TRUE(w().Tkoodi2.enabled());
        EXPECT_EQ(t.app.form<products::GoodsReceiptSerialDialog>(*t).callerValue, "");
    }
}

}  // namespace
}  // namespace goodsin
