/*
 * Drives the product code field with simulated keys on a test till and checks what the user sees
 * as well as what is stored. The first tests follow a code from typing through lookup, the chain
 * register and the new product dialog; the next ones cover entering and leaving the field and its
 * special keys. The last ones go on to the voucher: its head, posting lines, printing, a failed
 * spool, the picture and the quantity limit. Message boxes, history calls and print jobs are
 * collected by the fixture, so tests clear the boxes or the history before the step they want to
 * observe.
 */
#include "goodsin/product_code_entry.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/payment_terms.h"
#include "goodsin/goods_receipt_posting.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "platform/text.h"
#include "products/new_product_dialog.h"
#include "products/products_state.h"
#include "tests/support/goods_code_till.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "ui/key_codes.h"

namespace goodsin {
namespace {

using namespace platform::literals;
using testing_support::numberedPrompt;
using testing_support::sampleProduct;

// Tests that type at once, without calling codeField(), rely on the fixture leaving the focus in
// Tkoodi2.
class GoodsCodeEntry : public testing::Test, public testing_support::GoodsCodeTill {};

TEST_F(GoodsCodeEntry, CodesAreReadAndLookedUpAsTheShopPrintsAndScansThem) {
    // The last two products exist under their full codes, so shortening them by mistake shows:
    // "201234567890" cut like an in-store code would find 123456 instead.
    for (const char* code : {"123456", "1234", "20123-5678901", "201234567890"}) addProduct(code);
    struct Case {
        const char* typed;
        const char* lookedUp;  // "" when the field is emptied
        const char* name;      // "" when nothing is found
        std::vector<std::string> prompts;
    };
    // Thirteen digits starting with 20 are cut to the third to eighth digit without leading zeros:
    // 20|123456|78901 gives 123456 and 20|001234|56789 gives 1234. A dash or a length of 12 keeps
    // the code whole. The leading ";" is refused with message 135 and the field emptied, while an
    // unknown code gets message 138 and stays.
    const Case cases[] = {
        {"2012345678901", "123456", "TUOTE 123456", {}},
        {"2000123456789", "1234", "TUOTE 1234", {}},
        {"20123-5678901", "20123-5678901", "TUOTE 20123-5678901", {}},
        {"201234567890", "201234567890", "TUOTE 201234567890", {}},
        {";234567890123", "", "", {numberedPrompt(135)}},
        {"9999", "9999", "", {numberedPrompt(138)}},
    };
    for (const Case& c : cases) {
        t.boxes.clear();
        codeField();
        type(c.typed);
        press(ui::kKeyReturn);
        // Trimmed because the field pads its text to 13 when the focus moves on to the quantity.
        EXPECT_EQ(platform::trim(w().Tkoodi2.text()), c.lookedUp) << c.typed;
        EXPECT_EQ(w().TNIMI2.text(), c.name) << c.typed;
        EXPECT_EQ(prompts(), c.prompts) << c.typed;
        // Found: on to the quantity; not found: the code stays for the next key to replace.
        EXPECT_EQ(focused(), *c.name != '\0' ? "osto(0)" : "Tkoodi2") << c.typed;
        // The refused code stands marked for replacement with the caret in front, so the next scan
        // needs no clearing first.
        if (*c.name == '\0') {
            EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::Entered) << c.typed;
            EXPECT_EQ(w().Tkoodi2.selStart(), 0) << c.typed;
        }
    }
}

// The hook answers 1 both times, but only the first time does the product really arrive. The
// counter then shows one question per code: a lookup that asked again after each such answer would
// never finish on 7002.
TEST_F(GoodsCodeEntry, TheChainRegisterIsAskedOnceAndTrustedOnce) {
    int asked = 0;
    std::string askedFor;
    bool deliver = true;
    t.hooks.lookUpChainRegister = [&](core::Till&, const std::string& code) {
        ++asked;
        askedFor = code;
        if (deliver) addProduct(code);
        return int16_t{1};
    };
    type("7001\r");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedFor, "7001");
    EXPECT_EQ(w().TNIMI2.text(), "TUOTE 7001");

    // A register that keeps saying delivered without the product arriving does not hold the line.
    deliver = false;
    codeField();
    // The count goes from 1 to 2, so 7002 was asked for once, and the miss that follows ends in
    // the ordinary message 138.
    type("7002\r");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(138)});
    EXPECT_EQ(focused(), "Tkoodi2");
}

// Three outcomes for an unknown code with "Lentotuote" on: the dialog cancelled, the product made,
// and the refusal in the pick-up notice variant when no supplier is given.
TEST_F(GoodsCodeEntry, AnUnknownCodeMakesANewProductOrIsRefusedOnAnEmptyPickUpNotice) {
    t->registry.set("Asiakas", "Lentotuote", "On");
    bool supplierLockedMeanwhile = false;
    std::string dialogCode;
    // Cancelled: nothing is shown.
    t.driver.whenModal("cdnew", [&] {
        auto& dialog = t.app.form<products::NewProductDialog>(*t);
        // Read inside the modal script, since the supplier field is enabled again by the time the
        // dialog has closed.
        supplierLockedMeanwhile = !w().akoodi2.enabled();
        dialogCode = dialog.code;
        t->products.newProductDialogResult = "X";
        dialog.hide();
    });
    type("8001\r");
    EXPECT_TRUE(supplierLockedMeanwhile);
    EXPECT_EQ(dialogCode, "8001");
    EXPECT_TRUE(w().akoodi2.enabled());
    EXPECT_EQ(w().TNIMI2.text(), "");

    // Made: the new product is the line's.
    t.driver.whenModal("cdnew", [&] {
        data.addAndFind(sampleProduct("8001", "UUSI"));
        t.app.form<products::NewProductDialog>(*t).hide();
    });
    codeField();
    type("8001\r");
    EXPECT_EQ(w().TNIMI2.text(), "UUSI");
    EXPECT_EQ(focused(), "osto(0)");

    // A pick-up notice without a supplier takes no new products.
    t->installationVariant = "ZUZEDIZ";
    // "*" and an empty code both count as no supplier. The refusal is a plain text box, and the
    // code is emptied rather than left for replacement.
    for (const char* supplier : {"*", ""}) {
        t.boxes.clear();
        w().akoodi2.setText(supplier);
        codeField();
        type("8002\r");
        // An assertion that stops the test, because the next lines index the first box.
        ASSERT_EQ(t.boxes.shown().size(), 1u) << supplier;
        EXPECT_EQ(t.boxes.shown()[0].prompt,
                  " Tyhjään noutoilmoitukseen ei saa perustaa tuotteita "_w);
        EXPECT_EQ(t.boxes.shown()[0].title, " Huomautus");
        EXPECT_EQ(platform::trim(w().Tkoodi2.text()), "") << supplier;
        EXPECT_EQ(focused(), "Tkoodi2") << supplier;
    }
}

// Covers both directions: leaving pads "1001" to 13 characters and hides the arrow, and entering
// again resets the line.
TEST_F(GoodsCodeEntry, EnteringTheCodeEmptiesThePreviousLineAndLeavingPadsTheCode) {
    addProduct("1001");
    type("1001\r");
    ASSERT_EQ(focused(), "osto(0)");
    EXPECT_EQ(platform::trimRight(w().Tkoodi2.text()), "1001");
    EXPECT_EQ(w().Tkoodi2.text().size(), kGoodsCodeLength);
    EXPECT_FALSE(w().Nuoli[9].visible());
    // These three values are deliberately set away from their resting state, so the checks below
    // prove that entering the field resets them.
    w().mes.setVisible(true);
    w().mpanot.setHeight(300);
    w().TNIMI2.setBackColor(ui::kBlack);
    history.clear();

    codeField();
    for (int i = 0; i <= 7; ++i) {
        EXPECT_EQ(w().osto[i].text(), "") << i;
        EXPECT_EQ(w().lineFieldsOnEntry[static_cast<std::size_t>(i)], "") << i;
        // The entry fields stay locked until a product has been found.
        EXPECT_FALSE(w().osto[i].enabled()) << i;
    }
    EXPECT_EQ(w().ova[6].caption(), "0 %");
    EXPECT_EQ(w().TNIMI2.text(), "");
    EXPECT_EQ(w().TNIMI2.backColor(), ui::kWhite);
    EXPECT_EQ(w().mpanot.text(), "");
    EXPECT_EQ(w().mpanot.height(), 780);
    EXPECT_EQ(w().vsaldo.caption(), "");
    EXPECT_EQ(w().vsaldo.backColor(), ui::rgb(224, 224, 224));
    EXPECT_FALSE(w().mes.visible());
    EXPECT_EQ(w().Tkoodi2.backColor(), ui::kBlack);
    EXPECT_EQ(w().Tkoodi2.foreColor(), ui::kWhite);
    EXPECT_EQ(w().akoodi2.backColor(), ui::kWhite);
    EXPECT_EQ(w().inframe.caption(), "Toimittaa");
    EXPECT_TRUE(w().Nuoli[9].visible());
    EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::Entered);
    EXPECT_EQ(t->lastFieldHelp, 23);
    // Exactly one call, for the newest page: entering the field must not load the history twice.
    EXPECT_EQ(history, std::vector<int16_t>{0});

    // With a posted line the picture keeps the voucher and the help asks for more goods.
    t->goodsin.supplierLinePosted = true;
    history.clear();
    // The focus has to leave the field first, otherwise codeField() would not be a fresh entry.
    w().akoodi2.setFocus();
    codeField();
    EXPECT_EQ(t->lastFieldHelp, 92);
    EXPECT_TRUE(history.empty());
}

// After "ABC" the 14 letters d to q follow: ten fit and n to q are dropped at 13 characters. The
// "?" does not get in at all.
TEST_F(GoodsCodeEntry, TypingKeepsTheCodeShortAndUpperCase) {
    type("abc?");
    EXPECT_EQ(w().Tkoodi2.text(), "ABC");
    type("defghijklmnopq");
    EXPECT_EQ(w().Tkoodi2.text(), "ABCDEFGHIJKLM");
    // The next field entry replaces what stands; Right keeps it for editing.
    w().akoodi2.setFocus();
    codeField();
    // Right drops the type-over mark and moves the caret behind the A. Backspace then removes only
    // that letter and X takes its place, giving XBCDEFGHIJKLM; without Right, Backspace would have
    // emptied the field.
    press(ui::kKeyRight);
    press(ui::kKeyBack);
    type("X");
    EXPECT_EQ(w().Tkoodi2.text(), "XBCDEFGHIJKLM");
    w().akoodi2.setFocus();
    codeField();
    type("7");
    EXPECT_EQ(w().Tkoodi2.text(), "7");
}

// Only "PAITA-R" has a value in the registry section. A dash without a suffix, an unknown suffix,
// no dash and an empty field all end up empty, with the focus unmoved.
TEST_F(GoodsCodeEntry, EscResolvesASizeSuffixOrEmptiesTheField) {
    t->registry.set("Matrix", "R", "RED");
    struct Case {
        const char* typed;
        const char* after;
    };
    for (const Case& c : {Case{"PAITA-R", "PAITA-RED"}, Case{"PAITA-", ""}, Case{"PAITA-Q", ""},
                          Case{"PAITA", ""}, Case{"", ""}}) {
        codeField();
        type(c.typed);
        // Another supplier's name is put in the frame so that its return to the default caption
        // can be seen.
        w().inframe.setCaption("Muu Oy");
        press(ui::kKeyEscape);
        EXPECT_EQ(w().Tkoodi2.text(), c.after) << c.typed;
        EXPECT_EQ(focused(), "Tkoodi2") << c.typed;
        if (*c.after == '\0') {
            EXPECT_EQ(w().inframe.caption(), "Toimittaa") << c.typed;
        }
    }
}

TEST_F(GoodsCodeEntry, InsertProposesTheNextFreeCodeAndShiftInsertRestartsTheNumbering) {
    // Occupies 501, so the restart from 500 below has to step over it.
    addProduct("501");
    const platform::Currency start = storedControl().lastProductNumber;
    const std::string next = std::to_string(start.roundedUnits() + 1);
    type("77");
    press(ui::kKeyInsert);
    EXPECT_EQ(w().Tkoodi2.text(), next);
    EXPECT_EQ(w().Tkoodi2.selStart(), static_cast<int>(next.size()));
    EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::None);
    // A proposed code is used up even when it is not taken.
    EXPECT_EQ(storedControl().lastProductNumber, start + platform::Currency::fromUnits(1));

    // The cases build on each other through the stored last number, so their order matters.
    // Restarting from 500 skips 501 and gives 502; from 10 gives 11. Shift with Ctrl ignores the
    // typed 900 and gives 12, and so does the pick-up variant, giving 13.
    struct Case {
        const char* typed;
        int shift;
        const char* variant;
        const char* proposed;
    };
    // Shift alone restarts from the number typed, also lower; 501 is in use.
    for (const Case& c :
         {Case{"500", ui::kShiftMask, "", "502"}, Case{"10", ui::kShiftMask, "", "11"},
          Case{"900", ui::kShiftMask | ui::kCtrlMask, "", "12"},
          Case{"900", ui::kShiftMask, "ZUZEDIZ", "13"}}) {
        t->installationVariant = c.variant;
        w().Tkoodi2.setText(c.typed);
        press(ui::kKeyInsert, c.shift);
        EXPECT_EQ(w().Tkoodi2.text(), c.proposed) << c.typed;
        // The stored number moves with each proposal, whether it restarts the numbering or
        // continues it.
        EXPECT_EQ(storedControl().lastProductNumber,
                  platform::Currency::fromUnits(std::stoi(c.proposed)))
            << c.typed;
    }
    // Each write bracket opened for the numbering has been closed again.
    EXPECT_EQ(t->writeModeDepth, 0);
}

// With a posted line, Up gives message 28 and stays, yet the code is already gone. Without one the
// focus always moves, and the supplier frame opens only for supplier 100 with the lock at "Ei".
TEST_F(GoodsCodeEntry, UpReturnsToTheSupplierOnlyWhileNoLineIsPosted) {
    w().toFrame.setHeight(1150);
    t->goodsin.supplierLinePosted = true;
    type("12");
    press(ui::kKeyUp);
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(28)});
    EXPECT_EQ(focused(), "Tkoodi2");
    EXPECT_EQ(w().Tkoodi2.text(), "");

    struct Case {
        const char* supplier;
        const char* lock;
        int height;
    };
    for (const Case& c :
         {Case{"100", "Ei", 6330}, Case{"100", "On", 1150}, Case{"*", "Ei", 1150}}) {
        t->goodsin.supplierLinePosted = false;
        w().akoodi2.setText(c.supplier);
        t->registry.set("Asiakas", "Toimittajalukko", c.lock);
        // Set back for each case, since the first one leaves the frame open at 6330.
        w().toFrame.setHeight(1150);
        codeField();
        press(ui::kKeyUp);
        EXPECT_EQ(focused(), "akoodi2") << c.supplier << c.lock;
        EXPECT_EQ(w().toFrame.height(), c.height) << c.supplier << c.lock;
    }
}

TEST_F(GoodsCodeEntry, TheHistoryPagesOnlyWithoutAPostedLine) {
    // Entering the field has already asked for the newest page, so that call is removed first.
    history.clear();
    for (int key : {ui::kKeyPageUp, ui::kKeyPageDown, ui::kKeyEnd, ui::kKeyHome}) press(key);
    EXPECT_EQ(history, (std::vector<int16_t>{20, 0, 0, 0}));
    t->goodsin.supplierLinePosted = true;
    history.clear();
    for (int key : {ui::kKeyPageUp, ui::kKeyPageDown, ui::kKeyEnd, ui::kKeyHome}) press(key);
    EXPECT_TRUE(history.empty());
}

// Follows one voucher through its life: the head written by the first product, an Enter with
// nothing posted, a posted line, and the closing print that takes the next number.
TEST_F(GoodsCodeEntry, TheFirstProductStartsTheVoucherAndEnterOnAnEmptyCodeClosesIt) {
    addProduct("1001");
    t->shopHeader1 = "KAUPPA";
    t->shopHeader2 = "KATU 1";
    type("1001\r");
    // Each line is 38 characters wide with the shop headers centred: KAUPPA has 16 blanks on
    // either side.
    const std::vector<std::string> head = {
        " ************ OSTOKUITTI ************ ",
        std::string(38, ' '),
        "                KAUPPA                ",
        "                KATU 1                ",
        std::string(38, ' '),
        " TUOTE     HINTAERITTELY     YHTEENSÄ "_w,
        " ------------------------------------ ",
    };
    EXPECT_EQ(voucher(), head);
    EXPECT_EQ(w().ostkuitti.lines(), head);

    // Nothing posted: nothing printed, no number taken, back to an empty supplier.
    codeField();
    // Entering the field leaves the old code showing, and Enter would look it up again; only an
    // empty code ends the receipt.
    w().Tkoodi2.setText("");
    press(ui::kKeyReturn);
    EXPECT_TRUE(queues.jobs.empty());
    EXPECT_EQ(storedControl().purchaseVoucherSeries, 0);
    EXPECT_EQ(focused(), "akoodi2");
    EXPECT_EQ(w().akoodi2.text(), "");
    EXPECT_EQ(w().Tkoodi2.backColor(), ui::kWhite);

    // One posted line: the voucher printed as a purchase, the next number taken, the voucher
    // closed.
    w().akoodi2.setText("100");
    codeField();
    type("1001\r");
    w().osto[0].setText("3");
    {
        // Posting runs inside a write bracket and is committed before the checks look at the
        // result.
        core::WriteModeScope bracket(*t);
        EXPECT_TRUE(postGoodsReceiptLine(*t));
        bracket.commit();
    }
    EXPECT_TRUE(t->goodsin.supplierLinePosted);
    EXPECT_EQ(focused(), "Tkoodi2");
    // With the voucher open a new product does not start it again.
    w().ostlista.addItem("RIVI");
    type("1001\r");
    EXPECT_EQ(voucher().back(), "RIVI");
    codeField();
    w().Tkoodi2.setText("");
    press(ui::kKeyReturn);
    ASSERT_EQ(queues.jobs.size(), 1u);
    EXPECT_NE(queues.jobs[0].bytes.find("OSTOKUITTI"), std::string::npos);
    EXPECT_EQ(storedControl().purchaseVoucherSeries, 1);
    EXPECT_FALSE(t->goodsin.supplierLinePosted);
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 0);
    EXPECT_EQ(focused(), "akoodi2");
}

// A voucher whose spool cannot be written once its lines are stored (a folder stands at the
// spool's name, as anyone may leave in a shared folder): told with the cause, that the lines are
// stored and where the voucher prints from; the receipt closes as after a print.
TEST_F(GoodsCodeEntry, AVoucherThatCannotBeSpooledIsToldWithItsStoredLines) {
    addProduct("1001");
    w().akoodi2.setText("100");
    codeField();
    type("1001\r");
    w().osto[0].setText("3");
    {
        core::WriteModeScope bracket(*t);
        ASSERT_TRUE(postGoodsReceiptLine(*t));
        bracket.commit();
    }
    // Posting is already committed at this point. A directory with the spool's name makes only the
    // print fail, not the storing of the lines.
    std::filesystem::create_directory(t->programFolder + "DALMO.KPX");
    const std::string journal = testing_support::readBytes(t->dataFolder + "DALMO.004");
    t.boxes.clear();
    codeField();
    w().Tkoodi2.setText("");
    press(ui::kKeyReturn);
    EXPECT_TRUE(queues.jobs.empty());
    // The failed print must leave the journal bytes as they were after the posting.
    EXPECT_EQ(testing_support::readBytes(t->dataFolder + "DALMO.004"), journal);
    // After the question whether the last receipt is torn off, the failure.
    ASSERT_FALSE(t.boxes.shown().empty());
    const std::string& told = t.boxes.shown().back().prompt;
    EXPECT_TRUE(told.starts_with("Tulostetta ei voitu kirjoittaa tiedostoon "_w + t->programFolder +
                                 "DALMO.KPX.\r\n"))
        << told;
    EXPECT_NE(told.find("kansio"), std::string::npos) << told;
    EXPECT_TRUE(told.ends_with(
        "\r\nTavaran vastaanoton rivit on tallennettu. Vain tuloste jäi tulostamatta.\r\nKun "
        "kirjoitin ja levy toimivat, tulosta tosite raporttien päiväkirjasta OSTOPÄIVÄKIRJA (2). "
        "Älä kirjaa tavaroita uudelleen."_w))
        << told;
    EXPECT_EQ(focused(), "akoodi2");
}

// The cash title appears for either form of the word, in lower or upper case including Ä. "KATE 14
// pv" starts much the same but gets the ordinary title.
TEST_F(GoodsCodeEntry, ACashTermAndEmptyHeaderLinesShapeTheVoucherHead) {
    t->shopHeader1 = "KAUPPA";
    for (const std::string& term : {"käteinen"_w, "KÄTEISELLÄ"_w}) {
        customers::setCurrentPaymentTerm(*t, term);
        w().ostots(*t);
        // One line less than the seven of a full head, because the empty second header is left out
        // instead of printed blank.
        ASSERT_EQ(voucher().size(), 6u) << term;
        EXPECT_EQ(voucher()[0], " ********* KÄTEISOSTOKUITTI ********* "_w) << term;
    }
    customers::setCurrentPaymentTerm(*t, "KATE 14 pv");
    w().ostots(*t);
    EXPECT_EQ(voucher()[0], " ************ OSTOKUITTI ************ ");
}

// With 30 rows the picture starts at 30 - 22 + 1 = 9. Fewer rows than 22 are shown from the first
// one, without filling up.
TEST_F(GoodsCodeEntry, TheVoucherPictureShowsItsLast22Lines) {
    const auto fill = [&](int count) {
        w().ostlista.clear();
        for (int n = 1; n <= count; ++n) w().ostlista.addItem("RIVI " + std::to_string(n));
    };
    fill(30);
    w().ostnayta(0, 0);
    std::vector<std::string> shown = w().ostkuitti.lines();
    ASSERT_EQ(shown.size(), 22u);
    EXPECT_EQ(shown.front(), "RIVI 9");
    EXPECT_EQ(shown.back(), "RIVI 30");

    fill(3);
    w().ostnayta(0, 0);
    EXPECT_EQ(w().ostkuitti.lines(), (std::vector<std::string>{"RIVI 1", "RIVI 2", "RIVI 3"}));

    // Keep: printed over from the top, what lies below stays.
    w().ostkuitti.cls();
    // Five old rows with two printed over them leave three, which tells keeping apart from
    // clearing first.
    for (int n = 0; n < 5; ++n) w().ostkuitti.print("VANHA");
    fill(2);
    w().ostnayta(0, 1);
    EXPECT_EQ(w().ostkuitti.lines(),
              (std::vector<std::string>{"RIVI 1", "RIVI 2", "VANHA", "VANHA", "VANHA"}));
}

// The limit applies to the stock after the receipt, not to the quantity alone: 9999995 + 5 =
// 10000000 is refused, 9999994.99 + 5 = 9999999.99 is accepted. A refusal puts the focus on the
// quantity and counts no line.
TEST_F(GoodsCodeEntry, ThePostingRefusesALineBeyondThePurchaseLimit) {
    addProduct("1001");
    type("1001\r");
    // The stock of 5 and the quantity: the limit passes at equality.
    w().osto[0].setText("9999995");
    {
        core::WriteModeScope bracket(*t);
        EXPECT_FALSE(postGoodsReceiptLine(*t));
        bracket.commit();
    }
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(1)});
    EXPECT_EQ(focused(), "osto(0)");
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 0);
    // A number far beyond the limit has to be refused as well, not wrap round into the permitted
    // range.
    w().osto[0].setText("99999999999999999999999");
    {
        core::WriteModeScope bracket(*t);
        EXPECT_FALSE(postGoodsReceiptLine(*t));
        bracket.commit();
    }
    w().osto[0].setText("9999994.99");
    {
        core::WriteModeScope bracket(*t);
        EXPECT_TRUE(postGoodsReceiptLine(*t));
        bracket.commit();
    }
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 1);
    // The raw amount counts ten-thousandths, so 99999999900 is a stock of 9999999.99.
    EXPECT_EQ(data.storedProduct(1).stockQuantity, platform::Currency::fromRaw(99'999'999'900));
}

}  // namespace
}  // namespace goodsin
