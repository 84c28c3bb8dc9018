#include "sale/sale_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "devices/devices_state.h"
#include "platform/text.h"
#include "products/store_stocks_dialog.h"
#include "tests/support/device_till.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/record_bytes.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::DeviceTill;
using testing_support::PseudoTerminal;

const std::string kKick{"\x1bp\x00\x19\xfa", 5};

// The sale window in front of a till whose drawer is kicked through a printer on a
// pseudo-terminal.
class SaleWindowTest : public testing::Test {
  protected:
    SaleWindowTest() {
        d.set("Portti", "COM1");
        d.set("Laatikko", "027/112/000/025/250");
        d.set("Viive", "0");
        d.device("COM1", printer.devicePath());
        d->devices.lastPrintTime = d->devices.lastReceiptTime = 0;
        testing_support::writeNumberedMessages(*d);
        d->currentModule = '0';
        // Signed in: the settings are loaded, so that entering the paid field reloads nothing.
        d->settingsLoadedTime = d.t.clock->now();
    }
    SaleWindow& w() { return saleWindow(*d); }
    // Shown as after a product was found, so that the line fields take the focus.
    void showWindow() {
        w().show();
        w().enableEntryFields(*d, true);
    }
    std::string help() { return w().ohje.caption(); }
    // A control of the window by its label: "Tkoodi0", "Annettu(0)".
    ui::Control* control(const std::string& label) {
        const auto open = label.find('(');
        if (open == std::string::npos) return w().findControl(label);
        return w().findControl(label.substr(0, open), std::stoi(label.substr(open + 1)));
    }

    DeviceTill d;
    PseudoTerminal printer;
};

TEST_F(SaleWindowTest, LoadPlacesTheWindowAndColoursTheArrows) {
    showWindow();
    EXPECT_EQ(w().left(), 75);
    EXPECT_EQ(w().top(), 90);
    EXPECT_EQ(w().width(), 11535);
    EXPECT_EQ(w().height(), 6825);
    EXPECT_EQ(w().myframe.height(), 5160);
    EXPECT_TRUE(w().keyPreview());
    for (const ui::Label& arrow : w().Nuoli) {
        EXPECT_EQ(arrow.backColor(), ui::rgb(0, 255, 255)) << arrow.index();
        EXPECT_EQ(arrow.foreColor(), ui::kBlack) << arrow.index();
    }
    EXPECT_EQ(w().myykuitti.fontName(), "Courier New");
    EXPECT_DOUBLE_EQ(w().myykuitti.fontSize(), 9.75);
    EXPECT_EQ(w().myykuitti.backColor(), ui::rgb(224, 224, 224));
    EXPECT_FALSE(w().maframe.visible());
    // The window opens on the product code, the first field Enter walks.
    EXPECT_TRUE(w().Tkoodi0.hasFocus());
}

TEST_F(SaleWindowTest, ThePaymentHintFollowsTheOfferedTenders) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> settings;
        std::string hint;
    };
    const std::vector<Case> cases = {
        {{},
         " Kirjaa käteismaksu / Lue maksukortti / Kirjaa myyntitilille (MT) / Kirjoita lasku "
         "(LA) / Siirrä kokoomalaskulle (KL)"_w},
        {{{"Maksukortit", "Ei"}, {"Reskontra", "Ei"}, {"Laskutus", "Ei"}, {"Kokoomat", "Ei"}},
         " Kirjaa käteismaksu / Leimaa kortti (PK, LK)"_w},
        // Only "On" offers: any other value, also a differently written one, does not.
        {{{"Reskontra", "on"}, {"Laskutus", "Kyllä"}},
         " Kirjaa käteismaksu / Lue maksukortti / Siirrä kokoomalaskulle (KL)"_w},
    };
    for (const Case& c : cases) {
        for (const char* name : {"Maksukortit", "Reskontra", "Laskutus", "Kokoomat"}) {
            d->registry.remove("Asiakas", name);
        }
        for (const auto& [name, value] : c.settings) d->registry.set("Asiakas", name, value);
        w().unload();
        showWindow();
        EXPECT_EQ(w().currentPaymentHint(), c.hint);
    }
    // Help line 8 shows it.
    core::showFieldHelp(*d, 8);
    EXPECT_EQ(help(), "   INFO : " + cases.back().hint);
}

// One key pressed into a control of the sale window in a given state: who got it, and what it
// set going.
struct HotKey {
    std::string name;
    int key;
    int shift;
    // Where the key is pressed: "Tkoodi0", "Annettu(0)", "pklist", "asrek(0)".
    std::string focus;
    std::function<void()> state;
    bool reachesField;
    // The drawer kick; a numbered message.
    bool kicks = false;
    int message = 0;
    // The responsible-seller dialog shows modally, as a dialog of the window.
    bool sellerDialog = false;
    // The stock per store shows modally for the product code.
    bool storeStocks = false;
};

TEST_F(SaleWindowTest, HotKeysByFocusAndState) {
    const auto slipPrinter = [this] { d.set("SlipKirjoitin", "COM2"); };
    const auto voucherOpen = [this, slipPrinter] {
        slipPrinter();
        w().markGoodsLines(true);
    };
    const auto storeList = [this] {
        testing_support::writeBytes(d->dataFolder + "VARASTO.LST", "Keskusta     \r\n");
        w().Tkoodi0.setText("1001");
    };
    const auto drawerKey = [this] { d.set("Avain", "L"); };
    const auto customerText = [this] { w().markCustomerTextFocus(true); };
    const auto named = [this] { w().Tnimi.setText("KAHVI"); };
    const auto blocked = [this] { w().ctrlKeysBlocked = -1; };
    const auto none = [] {};
    const int ctrl = ui::kCtrlMask;
    const int shiftCtrl = ui::kShiftMask | ui::kCtrlMask;
    const int alt = ui::kAltMask;
    const int shift = ui::kShiftMask;

    const std::vector<HotKey> cases = {
        {"Ctrl without a slip printer", 17, ctrl, "Tkoodi0", none, false, false, 0, true},
        {"Ctrl with a slip printer in a sale", 17, ctrl, "Tkoodi0", voucherOpen, false, false, 153},
        {"Ctrl while blocked", 17, ctrl, "Tkoodi0", blocked, false},
        {"Ctrl with another key", 'V', ctrl, "Tkoodi0", none, true},
        {"Ctrl in the paid field", 17, ctrl, "Annettu(0)", none, true},
        {"Ctrl in the usage list", 17, ctrl, "pklist", none, true},
        {"Ctrl in the customer's text", 17, ctrl, "asrek(0)", customerText, true},
        {"Alt with an empty name", 'X', alt, "Tkoodi0", none, false},
        {"Alt itself with an empty name", 18, alt, "Mkpl", none, false},
        {"Alt in the paid field", 'X', alt, "Annettu(0)", named, true},
        {"Alt in the customer's text", 18, alt, "asrek(0)", customerText, true},
        // The key that opened the stock per store is used up.
        {"? with a store list", 187, shift, "Tkoodi0", storeList, false, false, 0, false, true},
        {"? without a store list", 187, shift, "Tkoodi0", none, true},
        {"? in the paid field", 187, shift, "Annettu(0)", storeList, true},
        {"? in the customer's text", 187, shift, "asrek(0)",
         [&] {
             storeList();
             customerText();
         },
         true},
        {"drawer key", 'L', shiftCtrl, "Tkoodi0", drawerKey, false, true},
        {"drawer key in the paid field", 'L', shiftCtrl, "Annettu(0)", drawerKey, false, true},
        {"drawer key in the usage list", 'L', shiftCtrl, "pklist", drawerKey, false, true},
        {"drawer key in the customer's text", 'L', shiftCtrl, "asrek(0)",
         [&] {
             drawerKey();
             customerText();
         },
         true},
        {"another Shift+Ctrl key", 'M', shiftCtrl, "Tkoodi0", drawerKey, true},
        {"Shift+Ctrl with the default drawer key", 'L', shiftCtrl, "Tkoodi0", none, true},
    };
    for (const HotKey& c : cases) {
        SCOPED_TRACE(c.name);
        d.t.till->registry.remove("Kuitit", "SlipKirjoitin");
        d.t.till->registry.remove("Kuitit", "Avain");
        platform::deleteFile(d->dataFolder + "VARASTO.LST");
        w().unload();
        showWindow();
        w().ctrlKeysBlocked = 0;
        w().maframe.setVisible(true);
        w().frapklist.setVisible(true);
        w().pklist.addItem("Debit");
        c.state();
        ui::Control* field = control(c.focus);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->setFocus());
        bool reached = false;
        field->onKeyDown = [&](int&, int&) { reached = true; };
        d.t.boxes.clear();
        std::optional<int16_t> flagAtBox;
        d.t.boxes.onShow = [&](const ui::ShownBox&) { flagAtBox = d->dialogOpenFlag; };
        std::optional<int16_t> flagAtSeller;
        if (c.sellerDialog) {
            d.t.driver.whenModal("cdmja", [&] {
                flagAtSeller = d->dialogOpenFlag;
                d.t.driver.pressKey(ui::kKeyReturn);
            });
        }

        // Shown without a script the dialog fails the test.
        std::optional<std::string> stocksShown;
        if (c.storeStocks) {
            d.t.driver.whenModal("cdlas", [&] {
                EXPECT_EQ(d->dialogOpenFlag, -1);
                stocksShown = d.t.app.existingForm<products::StoreStocksDialog>()->productCode;
                d.t.driver.pressKey(ui::kKeySpace);
            });
        }

        d.t.driver.pressKey(c.key, c.shift);

        EXPECT_EQ(stocksShown, c.storeStocks ? std::optional<std::string>("1001") : std::nullopt);
        EXPECT_EQ(d.t.backend.pendingModalScripts(), 0);
        EXPECT_EQ(reached, c.reachesField);
        EXPECT_EQ(printer.received(), c.kicks ? kKick : "");
        EXPECT_EQ(d->dialogOpenFlag, 0);
        EXPECT_EQ(flagAtSeller, c.sellerDialog ? std::optional<int16_t>(-1) : std::nullopt);
        if (c.message == 0) {
            EXPECT_TRUE(d.t.boxes.shown().empty());
        } else {
            ASSERT_EQ(d.t.boxes.shown().size(), 1u);
            EXPECT_EQ(d.t.boxes.shown()[0].prompt, testing_support::numberedPrompt(c.message));
            EXPECT_EQ(flagAtBox, -1);
        }
        d.t.boxes.onShow = nullptr;
    }
}

TEST_F(SaleWindowTest, AltOpensTheIncomingGoodsDialogForTheProductInTheFields) {
    for (const char* purchaseValues : {"", "1"}) {
        SCOPED_TRACE(purchaseValues);
        d->registry.set("Tilit", "Erittely", purchaseValues);
        showWindow();
        w().Tnimi.setText("KAHVI");
        ASSERT_TRUE(w().Mkpl.setFocus());
        bool shown = false;
        d.t.driver.whenModal("cdmem", [&] {
            shown = true;
            EXPECT_EQ(d->dialogOpenFlag, -1);
            ui::Form* dialog = d.t.app.findForm("cdmem");
            EXPECT_EQ(dialog->caption() == "Ostoarvo", purchaseValues == std::string("1"));
            dialog->hide();
        });
        d.t.driver.pressKey(ui::kKeyMenu, ui::kAltMask);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(d.t.app.findForm("cdmem")->isLoaded());
        EXPECT_EQ(d->dialogOpenFlag, 0);
        EXPECT_TRUE(w().Mkpl.hasFocus());
    }
}

TEST_F(SaleWindowTest, CtrlOutsideASaleOpensTheSlipDialogWhenASlipPrinterIsSet) {
    d.set("SlipKirjoitin", "COM2");
    // This till's last voucher, one line and its closing record.
    core::LogRecord line;
    line.recordType = "M";
    line.voucherNumber = "000042";
    line.lineNumber = "001";
    line.tillId = "01";
    line.itemCode = "P1";
    core::LogRecord closing = line;
    closing.recordType = "A";
    closing.lineNumber = "000";
    testing_support::writeBytes(d->dataFolder + "DALMO.004",
                                testing_support::bytesOf(line) + testing_support::bytesOf(closing));
    core::manageDataFiles(*d, 0);
    showWindow();
    w().Tkoodi0.setText("1001");
    bool shown = false;
    d.t.driver.whenModal("cdslip", [&] {
        shown = true;
        EXPECT_EQ(d->dialogOpenFlag, -1);
        d.t.app.findForm("cdslip")->hide();
    });
    d.t.driver.pressKey(ui::kKeyControl, ui::kCtrlMask);
    EXPECT_TRUE(shown);
    EXPECT_EQ(d->dialogOpenFlag, 0);
    EXPECT_TRUE(d.t.boxes.shown().empty());
    // The code field never left for the dialog: it is as the cashier typed it, still focused.
    EXPECT_EQ(w().Tkoodi0.text(), "1001");
    EXPECT_EQ(d.t.driver.focusedName(), "Tkoodi0");
}

TEST_F(SaleWindowTest, PrintScreenPrintsTheContactTextAsAnAddressLabelFromAnyField) {
    // A label port that keeps the job in argox.txt.
    d->registry.set("Argox", "Portti", "USB1");
    showWindow();
    w().maframe.setVisible(true);
    w().asrek[0].setText("  Matti Meikäläinen\r\nKatu 1  "_w);
    for (ui::TextBox* field : {&w().Tkoodi0, &w().Annettu[0], &w().asrek[0]}) {
        SCOPED_TRACE(field->name());
        platform::deleteFile(d.file("argox.txt"));
        w().Tkoodi0.setText("1001");
        ASSERT_TRUE(field->setFocus());
        d.t.driver.pressKey(ui::kKeySnapshot);
        const std::string job = d.exists("argox.txt") ? d.spool("argox.txt") : "";
        // Printed in the label printer's DOS code page.
        EXPECT_NE(job.find("Matti Meik\x84l\x84inen"), std::string::npos) << job;
        EXPECT_NE(job.find("Katu 1\r\n"), std::string::npos);
        // The key going down touched no field (the code is padded as it loses the focus).
        EXPECT_EQ(platform::trimRight(w().Tkoodi0.text()), "1001");
    }
}

TEST_F(SaleWindowTest, AfterTheRefusedSlipTheSaleGoesOnUnchanged) {
    d.set("SlipKirjoitin", "COM2");
    showWindow();
    w().markGoodsLines(true);
    w().Mkpl.setText("2");
    ASSERT_TRUE(w().Mkpl.setFocus());
    d.t.driver.pressKey(ui::kKeyControl, ui::kCtrlMask);
    ASSERT_EQ(d.t.boxes.shown().size(), 1u);
    EXPECT_EQ(d->dialogOpenFlag, 0);
    EXPECT_TRUE(w().Mkpl.hasFocus());
    EXPECT_EQ(w().Mkpl.text(), "2");
    EXPECT_TRUE(w().hasGoodsLines());
}

TEST_F(SaleWindowTest, ANewProductCodeLiftsTheCtrlBlock) {
    showWindow();
    w().ctrlKeysBlocked = -1;
    d.t.driver.pressKey(ui::kKeyControl, ui::kCtrlMask);
    EXPECT_TRUE(d.t.boxes.shown().empty());
    d.t.driver.typeText("5");
    EXPECT_EQ(w().ctrlKeysBlocked, 0);
    bool sellerShown = false;
    d.t.driver.whenModal("cdmja", [&] {
        sellerShown = true;
        d.t.driver.pressKey(ui::kKeyReturn);
    });
    d.t.driver.pressKey(ui::kKeyControl, ui::kCtrlMask);
    EXPECT_TRUE(sellerShown);
}

TEST_F(SaleWindowTest, LineFieldsFollowTheEntryConventions) {
    showWindow();
    struct Field {
        ui::TextBox& box;
        bool replaces;
        std::string help;
    };
    const std::vector<Field> fields = {
        {w().Tkoodi0, true, "Anna tuotekoodi tai hae se hakemistosta"},
        {w().Tnimi, false, "Tähän kohtaan tulee tuotteen tai palvelun nimitys"_w},
        {w().mpanot, false, "Vapaata tilaa muistiinpanoja varten"},
        {w().ovhtxt, true, "Ohjehinta tarvitaan mikäli aiotaan antaa alennuksia "_w},
        {w().ale, true, "Ohjehinnasta asiakkaalle annettava alennus prosenteissa"},
        {w().Mhinta, true, "Asiakkaalta pyydettävä nettomyyntihinta määräyksikköä kohden"_w},
        {w().Mkpl, true, "Asiakkaan ostama määrä tuotetta tai palvelua"_w},
    };
    // The conventions alone: the fields' own checks on leaving stay out of the way, as while a
    // hot key's dialog is open.
    d->dialogOpenFlag = -1;
    for (const Field& f : fields) {
        SCOPED_TRACE(f.box.name());
        f.box.setText("1.5");
        ASSERT_TRUE(f.box.setFocus());
        const bool name = &f.box == &w().Tnimi;
        EXPECT_EQ(f.box.tabIndex(), 0);
        EXPECT_EQ(f.box.backColor(), ui::kBlack);
        EXPECT_EQ(f.box.foreColor(), ui::kWhite);
        // The name is typed on at its end.
        EXPECT_EQ(f.box.selStart(), name ? 3 : 0);
        EXPECT_EQ(d->replaceOnFirstKey,
                  f.replaces ? core::TypeOver::Entered : core::TypeOver::None);
        EXPECT_EQ(help(), "   INFO : " + f.help);
        // Keys that leave the content as it is. Enter, Up and Down walk the fields, and Tab is the
        // product code's, the name's and the quantity's own.
        const bool productCode = &f.box == &w().Tkoodi0;
        const bool ownTab = productCode || name || &f.box == &w().Mkpl;
        for (int key : {ui::kKeyTab, ui::kKeyShift, ui::kKeyCapital, 60, 62, 226}) {
            if (productCode && key != ui::kKeyShift && key != ui::kKeyCapital) continue;
            if (ownTab && key == ui::kKeyTab) continue;
            int code = key;
            int shift = 0;
            f.box.onKeyDown(code, shift);
            EXPECT_EQ(f.box.text(), "1.5") << key;
        }
        d.t.driver.typeText("9");
        EXPECT_EQ(f.box.text(), f.replaces ? "9" : name ? "1.59" : "91.5");
        EXPECT_EQ(d->replaceOnFirstKey, core::TypeOver::None);

        // Right keeps the content for editing.
        f.box.setText("1.5");
        ASSERT_TRUE((&f.box == &w().Mkpl ? w().Tkoodi0 : w().Mkpl).setFocus());
        ASSERT_TRUE(f.box.setFocus());
        d.t.driver.pressKey(ui::kKeyRight);
        d.t.driver.typeText("0");
        // The product code was padded to its 13 characters as it lost the focus.
        EXPECT_EQ(platform::trimRight(f.box.text()), name ? "1.50" : "10.5");

        // Esc empties and goes no further.
        bool reachedField = false;
        const auto own = f.box.onKeyDown;
        f.box.onKeyDown = [&](int& key, int& shift) {
            own(key, shift);
            if (key != 0) reachedField = true;
        };
        d.t.driver.pressKey(ui::kKeyEscape);
        EXPECT_EQ(f.box.text(), "");
        EXPECT_FALSE(reachedField);
        f.box.onKeyDown = own;
        // Esc in the product code also empties and locks the line fields.
        if (productCode) {
            EXPECT_FALSE(w().Tnimi.enabled());
            core::enableEntryFields(*d, -1);
        }
    }
    d->dialogOpenFlag = 0;
    // Leaving: black on white, nothing to replace.
    ASSERT_TRUE(w().Mhinta.setFocus());
    ASSERT_TRUE(w().Tkoodi0.setFocus());
    EXPECT_EQ(w().Mhinta.backColor(), ui::kWhite);
    EXPECT_EQ(w().Mhinta.foreColor(), ui::kBlack);
    EXPECT_EQ(w().Tkoodi0.tabIndex(), 0);
    // The code field locks the line fields for a new line; a product found opens them.
    w().enableEntryFields(*d, true);
    ASSERT_TRUE(w().Tnimi.setFocus());
    EXPECT_EQ(d->replaceOnFirstKey, core::TypeOver::None);
}

TEST_F(SaleWindowTest, TheCodeFieldTellsWhetherTheVoucherIsOpenAndShowsItsArrow) {
    showWindow();
    EXPECT_TRUE(w().Nuoli[12].visible());
    ASSERT_TRUE(w().Mkpl.setFocus());
    EXPECT_FALSE(w().Nuoli[12].visible());
    w().markGoodsLines(true);
    ASSERT_TRUE(w().Tkoodi0.setFocus());
    EXPECT_TRUE(w().Nuoli[12].visible());
    EXPECT_EQ(help(), "   INFO : Tuleeko vielä ostoksia vai pyydetäänkö maksu ?"_w);
}

TEST_F(SaleWindowTest, HidingTheCardPicturesBringsBackTheLine) {
    showWindow();
    w().mapic[0].setVisible(true);
    w().mapic[1].setVisible(true);
    w().maline.setVisible(false);
    w().kkvv.setText("1226");
    w().hideCardPictures();
    EXPECT_FALSE(w().mapic[0].visible());
    EXPECT_FALSE(w().mapic[1].visible());
    EXPECT_TRUE(w().maline.visible());
    EXPECT_EQ(w().kkvv.text(), "");
}

}  // namespace
}  // namespace sale
