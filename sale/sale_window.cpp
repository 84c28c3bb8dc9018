#include "sale/sale_window.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "core/hot_key_dialog.h"
#include "core/main_window.h"
#include "core/messages.h"
#include "core/till.h"
#include "devices/cash_drawer.h"
#include "devices/devices_state.h"
#include "devices/label_printer.h"
#include "devices/slip_dialog.h"
#include "platform/text.h"
#include "products/incoming_goods_dialog.h"
#include "products/store_stocks.h"
#include "sale/after_sale_options.h"
#include "sale/amount_fields.h"
#include "sale/card_fields.h"
#include "sale/customer_code_field.h"
#include "sale/customer_discount_group.h"
#include "sale/customer_frame.h"
#include "sale/customer_text_boxes.h"
#include "sale/money_amount_field.h"
#include "sale/name_notes_fields.h"
#include "sale/on_screen_receipt.h"
#include "sale/payment_field.h"
#include "sale/payment_values.h"
#include "sale/product_code_field.h"
#include "sale/reference_code_field.h"
#include "sale/sale_start.h"
#include "search/search_openers.h"
#include "ui/placement.h"
#include "users/responsible_seller_dialog.h"

namespace sale {

using namespace platform::literals;
using core::swallowKey;

namespace {

constexpr int kCustomerFrameHeight = kCustomerFrameCollapsed;
// The "?" key of the Finnish keyboard: Shift with the "+" key.
constexpr int kQuestionMarkKey = ui::kKeyPlus;

ui::Color palette(int number) {
    return *ui::qbColor(number);
}

// Each value of section "Asiakas" counts only when it is "On", its default.
bool offered(const core::Till& till, const char* value) {
    return till.registry.get("Asiakas", value, "On") == "On";
}

// What the cashier can do with the payment, as help line 8 shows it.
std::string paymentHint(const core::Till& till) {
    std::string hint = " Kirjaa käteismaksu"_w;
    hint += offered(till, "Maksukortit") ? " / Lue maksukortti" : " / Leimaa kortti (PK, LK)";
    if (offered(till, "Reskontra")) hint += " / Kirjaa myyntitilille (MT)";
    if (offered(till, "Laskutus")) hint += " / Kirjoita lasku (LA)";
    if (offered(till, "Kokoomat")) hint += " / Siirrä kokoomalaskulle (KL)"_w;
    return hint;
}

// A flag raised for as long as the scope runs, however it ends.
class RaisedFlag {
  public:
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedFlag() { flag_ = false; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

  private:
    bool& flag_;
};

}  // namespace

SaleWindow::SaleWindow(ui::Application& app, core::Till& till)
    : Form(app, "cfmyy"), MSC(till.devices.serialControl), till_(till) {
    onLoad = [this] { placeAndPrepare(); };
    onKeyDown = [this](int& keyCode, int& shift) { keyDown(keyCode, shift); };
    onKeyUp = [this](int& keyCode, int& shift) { keyUp(keyCode, shift); };
    wireLineFields();
    wirePaymentFields(till, *this);
    wireCardFields(till, *this);
    wireMoneyAmountField(till, *this);
    wireAfterSaleOptions(till, *this);

    wireCustomerCodeField(till, *this);
    wireCustomerTextBoxes(till, *this);
    wireCustomerDiscountAndGroup(till, *this);
    wireReferenceCodeField(till, *this);
    akoodi0.onKeyDown = [this](int& key, int& shift) {
        if (!search::takeSearchKey(key)) {
            customerCodeKeyDown(till_, *this, key, shift);
            return;
        }
        // A new customer is being chosen: nothing of the previous one stays in the frame.
        for (ui::TextBox& field : asrek) field.setText("");
        for (ui::TextBox& field : aryhma) field.setText("");
        Chkp[0].setValue(ui::kUnchecked);
        openCustomerList(shift);
    };
    aryhma.onKeyDown = [this](int index, int& key, int& shift) {
        if (index != 11 || !search::takeSearchKey(key)) {
            customerDiscountOrGroupKeyDown(till_, *this, index, key, shift);
            return;
        }
        // A shop that locks the customer groups never lists the passive ones.
        openCustomerGroupList(customerGroupsLocked(till_) ? 0 : shift);
    };
    Nuoli[10].onClick = [this] { openCustomerList(std::nullopt); };
    Nuoli[22].onClick = [this] { openCustomerGroupList(std::nullopt); };
    Nuoli[12].onClick = [this] {
        const std::string code = Tkoodi0.text();
        scrollSaleReceipt(till_, kReceiptEndStep);
        search::openFromField(till_, "T", std::nullopt, code, productListCaller());
    };
}

void SaleWindow::openCustomerList(std::optional<int> shift) {
    customerInForce.searching = true;
    markCustomerCode(*this, false);
    expandCustomerFrame(*this);
    search::openFromField(till_, "A", "A", akoodi0.text(), customerListCaller(), shift);
}

void SaleWindow::openCustomerGroupList(std::optional<int> shift) {
    search::openFromField(till_, "C", "C", aryhma[11].text(), customerGroupListCaller(), shift);
}

void SaleWindow::design() {
    // What the window kept goes with its controls when it is loaded again.
    facts_ = {};
    core::attachToMainWindow(*this);
    setKeyPreview(true);
    // The fields give Tab no meaning unless they say so: it never walks into the folded
    // customer frame or the hidden payment fields.
    setTabWalks(false);
    setMinButton(false);
    setMaxButton(false);

    designCustomerFrame();
    designLineFrame();
    designLineFigures();
    designPaymentFrame();
    designReceiptFrame();
    frohje.move(60, 6330, 11370, 450);
    ui::place(ohje, frohje, 60, 150, 11220, 255);

    for (ui::Label& arrow : Nuoli) {
        arrow.setCaption(">");
        // Each field shows its arrow while it has the focus.
        arrow.setVisible(false);
    }
    Asframe.zOrder();
}

void SaleWindow::designCustomerFrame() {
    // The customer frame lies over the line and payment frames when it opens; its fields stand
    // in the order the keys walk them.
    Asframe.move(60, 0, 6180, kCustomerFrameHeight);
    captionPartyFrame("Asiakas");
    ui::placeLabel(labasreki, Asframe, "Asiakastunniste", 120, 360);
    ui::place(akoodi0, Asframe, 1680, 330, 3000, 315);
    akoodi0.setMaxLength(25);
    ui::place(Nuoli[10], Asframe, 4700, 330, 255, 315);
    ui::placeLabel(Label2, Asframe, "Yhteystiedot", 120, 1200);
    ui::place(asrek[0], Asframe, 1680, 1200, 4320, 1400);
    asrek[0].setMaxLength(120);
    ui::placeLabel(Label3, Asframe, "Muistiinpanot", 120, 4170);
    ui::place(asrek[1], Asframe, 1680, 4170, 4320, 1400);
    asrek[1].setMaxLength(180);
    for (ui::TextBox& text : asrek) text.setMultiLine(true);
    ui::placeLabel(Label15, Asframe, "Asiakasalennus", 120, 2730);
    ui::place(aryhma[10], Asframe, 1680, 2700, 1000, 315);
    ui::placeLabel(Label18, Asframe, "%", 2740, 2730, 300);
    ui::placeLabel(Label17, Asframe, "Asiakasryhmä"_w, 120, 3210);
    ui::place(aryhma[11], Asframe, 1680, 3180, 3000, 315);
    ui::place(Nuoli[22], Asframe, 4700, 3180, 255, 315);
    ui::placeLabel(Label1, Asframe, "Asiakasluokka", 120, 3690);
    ui::place(Chkp[0], Asframe, 1680, 3660, 4320, 315);
    Chkp[0].setCaption("Passiivinen, ei näytetä hakemistossa"_w);
    ui::place(Chkp[1], Asframe, 120, 6500, 600, 255);
    Chkp[1].setCaption("up");
    ui::place(Chkp[2], Asframe, 840, 6500, 600, 255);
    Chkp[2].setCaption("down");
}

void SaleWindow::designLineFrame() {
    myframe.move(60, kCustomerFrameHeight, 6180, kLineFrameHeight);
    myframe.setCaption("Myydään"_w);
    ui::placeLabel(MYtxt[0], myframe, "Tuotekoodi", 120, 330);
    ui::place(Tkoodi0, myframe, 1680, 300, 2500, 315);
    ui::place(Nuoli[12], myframe, 4200, 300, 255, 315);
    ui::placeLabel(labtnimi, myframe, "Tuotteen nimi", 120, 810);
    ui::place(Tnimi, myframe, 1680, 780, 4320, 315);
    Tnimi.setMaxLength(36);
    ui::placeLabel(labmui, myframe, "Muistiinpanot", 120, 1290);
    ui::place(mpanot, myframe, 1680, 1260, 4320, 780);
    mpanot.setMultiLine(true);
    ui::placeLabel(mes, myframe, "", 1680, 1800, 4320);
    mes.setVisible(false);
    ui::placeLabel(MYtxt[7], myframe, "Ohjehinta", 120, 2190);
    ui::place(ovhtxt, myframe, 1680, 2160, 1500, 315);
    ovhtxt.setMaxLength(11);
    ui::placeLabel(Labvalnyt[0], myframe, "eur", 3240, 2190, 500);
    ui::placeLabel(MYtxt[4], myframe, "Alennus", 120, 2670);
    ui::place(ale, myframe, 1680, 2640, 1500, 315);
    ale.setMaxLength(5);
    ui::placeLabel(pro, myframe, "%", 3240, 2670, 500);
    ui::placeLabel(MYtxt[5], myframe, "Myyntihinta", 120, 3150);
    ui::place(Mhinta, myframe, 1680, 3120, 1500, 315);
    Mhinta.setMaxLength(11);
    ui::placeLabel(Labvalnyt[1], myframe, "eur", 3240, 3150, 500);
    ui::placeLabel(MYtxt[3], myframe, "Määrä"_w, 120, 3630);
    ui::place(Mkpl, myframe, 1680, 3600, 1500, 315);
    Mkpl.setMaxLength(10);
    ui::placeLabel(Tuoteyks, myframe, "yks", 3240, 3630, 500);
}

// The line frame's lower part: the hidden rows, the margin and stock figures, and the marks of a
// sale begun anew.
void SaleWindow::designLineFigures() {
    ui::placeLabel(MYtxt[1], myframe, "Ulosmyynti ALV", 120, 4110);
    MYtxt[1].setVisible(false);
    ui::placeLabel(Labvalvrt[0], myframe, "Kate-%", 3900, 2190, 1000);
    ui::placeLabel(Labvalsum[0], myframe, "", 4950, 2190, 1050);
    ui::placeLabel(Labvalvrt[1], myframe, "Osto", 3900, 2670, 1000);
    ui::placeLabel(Labvalsum[1], myframe, "", 4950, 2670, 1050);
    for (ui::Label& margin : Labvalvrt) margin.setVisible(false);
    for (ui::Label& margin : Labvalsum) margin.setVisible(false);
    ui::placeLabel(LabVarasto, myframe, "Varasto", 3900, 3630, 1000);
    ui::placeLabel(Lvarasto, myframe, "", 4950, 3630, 1050);
    ui::placeLabel(otsklo, myframe, "ALOITA UUS", 120, 4590);
    ui::placeLabel(otspvm, myframe, "I TOSITE", 1680, 4590);
    otsklo.setVisible(false);
    otspvm.setVisible(false);
    ui::place(pkoodi, myframe, 1680, kLineFrameHeight + 300, 2500, 315);
    pkoodi.setEnabled(false);
}

void SaleWindow::designPaymentFrame() {
    // The payment frame below the shrunk line frame.
    maframe.move(60, kCustomerFrameHeight + kPaymentLineFrameHeight, 6180, 4010);
    showPaymentFrame(till_, *this, core::PaymentFrameKind::Payment);
    maframe.setVisible(false);
    ui::placeLabel(malab[0], maframe, "Yhteensä"_w, 120, 330);
    ui::place(Annettu[2], maframe, 1680, 270, 2000, 360);
    Annettu[2].setEnabled(false);
    ui::place(mtili, maframe, 1680, 270, 2000, 360);
    mtili.setVisible(false);
    ui::placeLabel(vtex[0], maframe, facts_.currencyWord, 3750, 330, 700);
    ui::placeLabel(malab[1], maframe, "Annettu", 120, 810);
    ui::place(Annettu[0], maframe, 1680, 750, 2000, 360);
    ui::placeLabel(vtex[1], maframe, facts_.currencyWord, 3750, 810, 700);
    ui::placeLabel(malab[2], maframe, "Voimassa", 120, 1290);
    ui::place(kkvv, maframe, 1680, 1230, 1000, 360);
    ui::placeLabel(vtex[2], maframe, facts_.currencyWord, 3750, 1290, 700);
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{&malab[2], &kkvv, &vtex[2]}) {
        hidden->setVisible(false);
    }
    ui::place(maline, maframe, 120, 1350, 5940, 15);
    maline.setBackColor(ui::kBlack);
    ui::place(mapic[0], maframe, 120, 1500, 5940, 700);
    ui::placeLabel(maots, mapic[0], "", 60, 180, 2500);
    ui::placeLabel(takaisin, mapic[0], "", 2640, 180, 3200);
    constexpr int kOptionsHeight = 1650;
    constexpr int kShownOptions = 5;
    ui::place(mapic[1], maframe, 120, 2280, 5940, kOptionsHeight);
    for (ui::OptionButton& option : mop) {
        // The sixth lies below the picture's edge, out of sight: it only passes the focus on.
        const int top = option.index() < kShownOptions ? 60 + 300 * option.index() : kOptionsHeight;
        ui::place(option, mapic[1], 120, top, 5700, 285);
    }
    ui::place(mapic[2], maframe, 120, 1500, 5940, 1200);
    ui::placeLabel(malab[4], mapic[2], "", 120, 120, 5700);
    ui::place(varmkdi, mapic[2], 120, 480, 2000, 360);
    for (ui::PictureBox& picture : mapic) picture.setVisible(false);
    ui::place(frapklist, maframe, 120, 1500, 5940, 1500);
    frapklist.setCaption("Käyttötapa"_w);
    frapklist.setVisible(false);
    ui::place(pklist, frapklist, 120, 240, 5700, 1140);
    ui::place(APUTXT, maframe, 4500, 300, 1200, 255);
    APUTXT.setVisible(false);
}

void SaleWindow::designReceiptFrame() {
    piFrame.move(6300, 0, 5130, 6330);
    piFrame.setCaption("Kuitti");
    ui::place(myykuitti, piFrame, 120, 240, 4890, 5970);
    myykuitti.setFontName("Courier New");
    myykuitti.setFontSize(9.75);
    myykuitti.setBackColor(kLineEntryColour);
    for (ui::ListBox* list : {&myylista, &myylistb, &myylistc, &lstIMEI}) {
        ui::place(*list, piFrame, 120, 240, 1200, 600);
        list->setVisible(false);
    }
    lstIMEI.setSorted(true);
}

void SaleWindow::placeAndPrepare() {
    move(75, 90, 11535, 6825);
    myframe.setHeight(kLineFrameHeight);
    for (ui::Label& arrow : Nuoli) {
        arrow.setBackColor(palette(11));
        arrow.setForeColor(palette(0));
    }
    setPaymentHint(paymentHint(till_));
}

void SaleWindow::wireLineFields() {
    wireNameAndNotesFields(till_, *this);
    wireAmountFields(till_, *this);

    Tkoodi0.onGotFocus = [this] {
        // The start of a sale enters lines itself (a rebuild, stored or automatic rows), each
        // passing through this field: those must not start the sale over.
        if (startingSale_) {
            productCodeRefocused(till_);
            return;
        }
        const RaisedFlag raised(startingSale_);
        productCodeGotFocus(till_);
    };
    Tkoodi0.onLostFocus = [this] { leaveProductCode(till_); };
    Tkoodi0.onKeyDown = [this](int& keyCode, int& shift) {
        productCodeKeyDown(till_, keyCode, shift);
    };
    Tkoodi0.onKeyPress = [this](int& keyAscii) { productCodeKeyPress(till_, keyAscii); };
    // A new product code lifts the block that "?" in the customer code put on Ctrl.
    Tkoodi0.onChange = [this] { ctrlKeysBlocked = 0; };

    // The receipt picture only shows: a click may put the focus there, and any key but a
    // modifier gives it back to the field the cashier came from.
    myykuitti.onKeyDown = [this](int& keyCode, int& shift) {
        if (ui::isModifierKey(keyCode)) return;
        swallowKey(keyCode, shift);
        returnFromReceiptPicture();
    };
}

void SaleWindow::returnFromReceiptPicture() {
    ui::Control* from = app().previousControl();
    if (from != nullptr && &from->form() == this && from != &myykuitti && from->setFocus()) return;
    if (Tkoodi0.setFocus()) return;
    akoodi0.setFocus();
}

// The window sees every key first. The tests run in this order and the first that applies
// decides, so that the paid fields, the card usage list and the customer's text boxes get their
// keys untouched.
void SaleWindow::keyDown(int& keyCode, int& shift) {
    // Print Screen acts when it is released; going down it is the desktop's, never a field's.
    if (keyCode == ui::kKeySnapshot) {
        swallowKey(keyCode, shift);
        return;
    }
    if (customerTextFocused()) return;
    if (shift == (ui::kShiftMask | ui::kCtrlMask)) {
        if (keyCode == devices::cashDrawerKeyCode(till_)) {
            swallowKey(keyCode, shift);
            devices::openCashDrawer(till_);
        }
        return;
    }
    const ui::Control* focused = app().activeControl();
    if (focused == &pklist || focused == &Annettu[0] || focused == &Annettu[2]) return;
    if (shift == ui::kCtrlMask) {
        if (ctrlKeysBlocked == -1) {
            swallowKey(keyCode, shift);
            return;
        }
        // The Ctrl key itself: the dialog opens before any second key of a combination comes.
        if (keyCode == ui::kKeyControl) {
            swallowKey(keyCode, shift);
            openSlipDialog();
            return;
        }
    }
    if (shift == ui::kAltMask) {
        swallowKey(keyCode, shift);
        if (!platform::trim(Tnimi.text()).empty()) products::openIncomingGoodsDialog(till_);
    }
    // The key that opened the stock per store is used up: the field never sees it.
    if (keyCode == kQuestionMarkKey && shift == ui::kShiftMask &&
        products::showStoreStocks(till_, Tkoodi0.text())) {
        swallowKey(keyCode, shift);
    }
}

void SaleWindow::openSlipDialog() {
    const core::HotKeyDialog open(till_);
    if (till_.registry.get("Kuitit", "SlipKirjoitin", "").empty()) {
        users::showResponsibleSellerDialog(till_);
        return;
    }
    const ui::Control* focused = app().activeControl();
    if (hasGoodsLines() && focused != nullptr && focused->kind() == ui::ControlKind::TextBox) {
        core::showMessage(till_, core::Message::stampingDuringSale);
        return;
    }
    devices::showVoucherSlipDialog(till_);
}

void SaleWindow::keyUp(int& keyCode, int& /*shift*/) {
    if (keyCode == ui::kKeySnapshot)
        devices::printAddressLabel(till_, platform::trim(asrek[0].text()));
}

void SaleWindow::hideCardPictures() {
    mapic[0].setVisible(false);
    mapic[1].setVisible(false);
    maline.setVisible(true);
    kkvv.setText("");
}

SaleWindow& saleWindow(core::Till& till) {
    if (till.app == nullptr) throw std::logic_error("the sale window needs the till's windows");
    return till.app->form<SaleWindow>(till);
}

}  // namespace sale
