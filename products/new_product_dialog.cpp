/*
 * Runs the modal dialog that asks for the values of a missing product and has it stored.
 * askNewProduct sets the code and shows the dialog; loading it fills the group and class lists and
 * reads the allowed VAT rates. The text fields share one set of handlers, told apart by Field,
 * which filter characters, move the focus and check the entry on leaving. Confirming calls
 * createProductFromNewDialog inside a write-mode bracket. The outcome travels back through
 * newProductDialogResult: "X" from a cancel or a failed save, otherwise the empty text set before
 * opening.
 */
#include "products/new_product_dialog.h"

#include <cstdlib>
#include <string>

#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/key_register.h"
#include "core/main_window.h"
#include "core/messages.h"
#include "core/module_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/told_change.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "products/caller_fields.h"
#include "products/last_new_product.h"
#include "products/new_product.h"
#include "products/products_state.h"
#include "ui/application.h"

namespace products {

using namespace platform::literals;

namespace {

constexpr int kTillHeight = 4890;
constexpr int kGoodsReceiptHeight = 5550;
constexpr int kWidth = 5520;
// Placed over the module window's code field.
constexpr int kLeftOfMain = 3280;
constexpr int kTopOfMain = 3600;
constexpr int kRowTop = 240;
constexpr int kRowHeight = 540;
constexpr int kFieldLeft = 2160;
// Three rows of 540: an open list covers its own row and the next two.
constexpr int kListHeight = 1620;

// The characters of the search keys, which mean nothing in this dialog.
constexpr int kKeyLessThan = 60;
constexpr int kKeyGreaterThan = 62;
constexpr int kDelete = 127;

// In the order of rows[] in design(). Index 7, the alert limit, is the caption that loadDialog
// hides at the till.
constexpr const char* kCaptions[] = {
    "Tuotenimitys",   "Tuoteryhmä"_utf8, "Tuoteluokka", "Myyntierä"_utf8,
    "Myynnin alv -%", "Myyntihinta",     "Keskihinta",  "Hälytysraja"_utf8,
};

bool isDigit(int ascii) {
    return ascii >= '0' && ascii <= '9';
}

std::size_t trimmedLength(const ui::TextBox& box) {
    return platform::trim(box.text()).size();
}

// A price above the limit, or one too large to read at all.
bool aboveMaxPrice(const core::Till& till, const std::string& text) {
    // A price equal to the limit passes.
    const auto price = platform::Currency::parse(text);
    return !price || *price > till.controlRecord.maxPrice;
}

// Compares the whole text and takes the first match; without a match the selection is not touched.
void selectEntry(ui::ListBox& list, const std::string& text) {
    for (int row = 0; row < list.listCount(); ++row) {
        if (list.list(row) == text) {
            list.setListIndex(row);
            return;
        }
    }
}

}  // namespace

NewProductDialog::NewProductDialog(ui::Application& app, core::Till& till)
    : Form(app, "cdnew"), till_(till) {
    onLoad = [this] { loadDialog(); };
    // The user's close box cancels; an unload by the program leaves the result as it is.
    onQueryUnload = [this](int& /*cancel*/, int unloadMode) {
        if (unloadMode != ui::kUnloadFromControlMenu) return;
        // The same steps as in cancel(), but without unload(), since the form is already closing.
        if (ui::TextBox* code = callerCodeField(till_)) code->setEnabled(true);
        till_.products.newProductDialogResult = "X";
    };

    wireField(TNIMI1, Field::Name);
    wireField(yks, Field::Unit);
    wireField(alv, Field::Vat);
    wireField(txtMyh, Field::SalesPrice);
    wireField(txtOsh, Field::AveragePrice);
    wireField(txtHal, Field::AlertLimit);
    // The neighbours are the text boxes, not the lists: a text box that gets the focus opens its
    // own list. Together the two calls chain name, group, class and unit.
    wireList(lstTry, txtTry, TNIMI1, txtTlu);
    wireList(lstTlu, txtTlu, txtTry, yks);
    // wireField leaves this handler out for the name, which has no check on leaving but has to end
    // the recall: End pressed in a filled name after coming back must not make the product.
    TNIMI1.onLostFocus = [this] {
        TNIMI1.setBackColor(ui::kWhite);
        TNIMI1.setForeColor(ui::kBlack);
        lastEntryRecalled_ = false;
    };
    lstTry.onGotFocus = [this] { core::showFieldHelp(till_, 14); };
    lstTlu.onGotFocus = [this] { core::showFieldHelp(till_, 15); };
}

void NewProductDialog::design() {
    setCaption("Tuotetta ei löytynyt - perusta uusi ?"_w);
    // Tab means nothing in the fields: only their own keys move the focus.
    setTabWalks(false);
    setBorderStyle(ui::kBorderFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    move(0, 0, kWidth, kTillHeight);
    for (int row = 0; row < 8; ++row) {
        Label1[row].setCaption(platform::w(kCaptions[row]));
        Label1[row].move(240, kRowTop + row * kRowHeight + 60, 1800, 255);
    }
    // The order sets the rows on the screen and has to match kCaptions. Row 3, the unit, stands at
    // 240 + 3 * 540 = 1860.
    ui::Control* const rows[] = {&TNIMI1, &txtTry, &txtTlu, &yks, &alv, &txtMyh, &txtOsh, &txtHal};
    for (int row = 0; row < 8; ++row) {
        rows[row]->move(kFieldLeft, kRowTop + row * kRowHeight, 3000, 330);
    }
    TNIMI1.setMaxLength(25);
    yks.setMaxLength(3);
    alv.setMaxLength(2);
    for (ui::TextBox* box : {&txtMyh, &txtOsh, &txtHal}) box->setMaxLength(10);
    for (ui::TextBox* display : {&txtTry, &txtTlu}) display->setLocked(true);
    for (ui::ListBox* list : {&lstTry, &lstTlu}) {
        list->setSorted(true);
        list->setVisible(false);
    }
    // Each list opens exactly over its own text box: the group at 240 + 540 = 780, the class at
    // 240 + 1080 = 1320.
    lstTry.move(kFieldLeft, kRowTop + kRowHeight, 3000, kListHeight);
    lstTlu.move(kFieldLeft, kRowTop + 2 * kRowHeight, 3000, kListHeight);
    // At 240 + 3780 - 90 = 3930, just above the alert limit's row at 4020.
    Line1.move(120, kRowTop + 7 * kRowHeight - 90, kWidth - 360, 15);
}

void NewProductDialog::loadDialog() {
    for (ui::ListBox* list : {&lstTry, &lstTlu}) {
        list->setBackColor(ui::kWhite);
        list->setForeColor(ui::kBlack);
        // Open over the fields below it.
        list->zOrder();
    }
    // The alert limit is asked for only at goods receipt; its box, its caption and the window
    // height change together.
    const bool receipt = atGoodsReceipt();
    txtHal.setVisible(receipt);
    Label1[7].setVisible(receipt);
    const ui::Form& main = core::mainWindow(till_);
    move(main.left() + kLeftOfMain, main.top() + kTopOfMain, width(),
         receipt ? kGoodsReceiptHeight : kTillHeight);

    fillKeyList(lstTry, 'R');
    if (lstTry.listCount() > 0) lstTry.setListIndex(0);
    // The list copies its text to the box when it loses the focus, which has not happened yet, so
    // the first selection is copied here.
    txtTry.setText(lstTry.text());

    fillKeyList(lstTlu, 'S');
    // "Lentotuote" names the class offered first; a number outside the list offers the first.
    const long preselected =
        platform::leadingNumber(till_.registry.get("Asiakas", "Lentotuote", "Ei"));
    // With three classes "2" selects the last one and "3" falls back to the first. The same
    // setting is read again in endInName, where "ON" has its own effect.
    if (lstTlu.listCount() > 0) {
        lstTlu.setListIndex(preselected >= 0 && preselected < lstTlu.listCount()
                                ? static_cast<int>(preselected)
                                : 0);
    }
    txtTlu.setText(lstTlu.text());

    // Read once per load for checkField; an empty setting allows every rate.
    till_.products.allowedVatRates = till_.registry.get("Asiakas", "AlvKannat", "");
}

// The active keys of one type, from the sorted key file: they stand between the type letter
// alone and the type letter followed by the last character.
void NewProductDialog::fillKeyList(ui::ListBox& list, char keyType) {
    const std::string type(1, keyType);
    // The bounds are search keys that need not exist in the file themselves, so the sign of the
    // answer is dropped and only the position used. With first 12 and end 15, positions 12, 13 and
    // 14 are read.
    const int32_t first = std::abs(core::findKeyIndexPosition(till_, type));
    const int32_t end = std::abs(core::findKeyIndexPosition(till_, type + '\xff'));
    const platform::File& index = till_.files.at(core::kKeyIndexSlot);
    for (int32_t position = first; position < end; ++position) {
        const auto key = core::readRecord<core::KeyRecord>(index, position);
        // A record that cannot be read ends the list with the keys gathered so far, while a
        // passive key is merely skipped.
        if (!key) break;
        if (platform::leadingNumber(key->passiveFlag.view()) != 0) continue;
        // The type letter is cut off here; productOfDialog puts "R" or "S" back in front of the
        // list's text to find the key again.
        list.addItem(platform::mid(key->key.view(), 2, 25));
    }
}

void NewProductDialog::wireField(ui::TextBox& box, Field field) {
    // Indexed by the order of Field, so a new field needs its number in the same place:
    // SalesPrice, index 3, shows help 16.
    static constexpr int16_t kHelp[] = {13, 17, 18, 16, 19, 21};
    const int16_t help = kHelp[static_cast<int>(field)];
    box.onGotFocus = [this, &box, help] {
        core::showFieldHelp(till_, help);
        box.setBackColor(ui::kBlack);
        box.setForeColor(ui::kWhite);
        box.setSelStart(0);
        box.setSelLength(0);
        // Arms the type-over: the first ordinary key in fieldKeyDown then empties the field,
        // except in the name.
        till_.replaceOnFirstKey = core::TypeOver::Entered;
    };
    // The name gets its own handler in the constructor.
    if (field != Field::Name) {
        box.onLostFocus = [this, &box, field] {
            box.setBackColor(ui::kWhite);
            box.setForeColor(ui::kBlack);
            checkField(box, field);
        };
    }
    box.onKeyDown = [this, &box, field](int& key, int& /*shift*/) {
        fieldKeyDown(box, field, key);
    };
    box.onKeyPress = [this, &box, field](int& ascii) { fieldKeyPress(box, field, ascii); };
}

void NewProductDialog::wireList(ui::ListBox& list, ui::TextBox& display, ui::TextBox& previous,
                                ui::TextBox& next) {
    // The list is visible before it is given the focus, and the text box is hidden only after the
    // focus has been moved.
    display.onGotFocus = [&list, &display] {
        list.setVisible(true);
        list.setFocus();
        display.setVisible(false);
    };
    list.onLostFocus = [&list, &display] {
        display.setText(list.text());
        display.setVisible(true);
        list.setVisible(false);
    };
    // Down leaves the list just as Enter does and so does not move the selection. Up moves inside
    // the list and goes to the previous field only from the first row, or when nothing is
    // selected.
    list.onKeyDown = [&list, &previous, &next](int& key, int& /*shift*/) {
        if (key == ui::kKeyReturn || key == ui::kKeyDown) {
            key = 0;
            next.setFocus();
        } else if (key == ui::kKeyUp && list.listIndex() <= 0) {
            key = 0;
            previous.setFocus();
        }
    };
    list.onDblClick = [&next] { next.setFocus(); };
    // Typed characters are dropped, so that they cannot change the selection.
    list.onKeyPress = [](int& ascii) { ascii = 0; };
}

void NewProductDialog::fieldKeyDown(ui::TextBox& box, Field field, int& key) {
    switch (key) {
        // These keys change nothing and leave the type-over armed for the first real character.
        case 0:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyRight:
        case kKeyLessThan:
        case kKeyGreaterThan:
        case ui::kKeyLessGreater:
            return;
        case ui::kKeyEnd:
            if (field == Field::Name) endInName();
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            // The key is used up before the focus moves.
            key = 0;
            moveOn(field);
            return;
        case ui::kKeyUp:
            key = 0;
            moveBack(field);
            return;
        // Escape empties the field; it does not close the dialog.
        case ui::kKeyEscape:
            box.setText("");
            return;
        default:
            break;
    }
    // What comes this far counts as typing. In a price just entered that reads "12.50", pressing 9
    // empties the field first, so that it then reads "9".
    if (!core::takeTypeOver(till_)) return;
    // A name is added to rather than typed over.
    if (field != Field::Name) box.setText("");
}

void NewProductDialog::fieldKeyPress(const ui::TextBox& box, Field field, int& ascii) const {
    if (ascii == '\b' || ascii == kDelete) return;
    switch (field) {
        case Field::Name:
        case Field::Unit:
            if (ascii == 0 || ascii == '\r' || ascii == 27 || ascii == '<' || ascii == '>' ||
                ascii == '?') {
                ascii = 0;
            } else if (field == Field::Unit && trimmedLength(box) > 2) {
                ascii = 0;
            } else if (ascii > 64) {
                ascii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(ascii)));
            }
            return;
        case Field::Vat:
            // Same counting as for the unit: "2" takes one more digit, "24" takes none.
            if (!isDigit(ascii) || trimmedLength(box) > 1) ascii = 0;
            return;
        case Field::SalesPrice:
        case Field::AveragePrice:
            // The comma becomes a point before the filter below, which would otherwise drop it.
            if (ascii == ',') ascii = '.';
            if (ascii != '.' && !isDigit(ascii)) ascii = 0;
            return;
        case Field::AlertLimit:
            if (!isDigit(ascii)) ascii = 0;
            return;
    }
}

void NewProductDialog::moveOn(Field field) {
    switch (field) {
        case Field::Name:
            // Empty fields get their defaults when the user moves forward. The unit is filled here
            // already, two fields ahead, and the VAT percent on leaving the unit, so that each
            // shows its value on arrival.
            if (platform::trim(TNIMI1.text()).empty()) TNIMI1.setText("/");
            if (platform::trim(yks.text()).empty()) yks.setText("KPL");
            txtTry.setFocus();
            return;
        case Field::Unit:
            if (platform::trim(alv.text()).empty()) alv.setText(till_.defaultVatRateText);
            alv.setFocus();
            return;
        case Field::Vat:
            // Moving the focus runs checkField through onLostFocus, so no call is needed here; a
            // refused rate brings the focus back.
            txtMyh.setFocus();
            return;
        case Field::SalesPrice:
            txtOsh.setFocus();
            return;
        case Field::AveragePrice:
            if (atGoodsReceipt()) {
                if (platform::trim(txtHal.text()).empty()) {
                    // Without the setting 1 is proposed; a setting that cannot be read as an
                    // amount proposes 0.
                    const std::string proposed = till_.registry.get("Asiakas", "OletaHraja", "1");
                    txtHal.setText(core::formatWithPattern(
                        platform::Currency::parse(proposed).value_or(platform::Currency{}), "0"));
                }
                txtHal.setFocus();
                return;
            }
            // At the till the dialog ends here, without leaving the field: its check runs first.
            if (!checkField(txtOsh, field)) return;
            // The field is hidden at the till, but productOfDialog reads it all the same.
            txtHal.setText("1");
            confirmAndClose();
            return;
        case Field::AlertLimit:
            confirmAndClose();
            return;
    }
}

void NewProductDialog::moveBack(Field field) {
    switch (field) {
        case Field::Name:
            cancel();
            return;
        case Field::Unit:
            txtTlu.setFocus();
            return;
        // Going back also leaves the field, so the checks on leaving run in this direction too.
        case Field::Vat:
            yks.setFocus();
            return;
        case Field::SalesPrice:
            alv.setFocus();
            return;
        case Field::AveragePrice:
            txtMyh.setFocus();
            return;
        case Field::AlertLimit:
            txtOsh.setFocus();
            return;
    }
}

bool NewProductDialog::checkField(ui::TextBox& box, Field field) {
    core::Message message = core::Message::none;
    switch (field) {
        case Field::Vat: {
            const std::string& allowed = till_.products.allowedVatRates;
            // The rate is searched for with a blank after it, so each rate in the setting needs
            // one, the last included: in "10 14 " the entry "14" is found.
            if (allowed.empty() ||
                allowed.find(platform::left(alv.text(), 2) + " ") != std::string::npos) {
                return true;
            }
            core::showMessage(till_, core::Message::vatRateNotAllowed);
            // A refused rate is replaced by the default, whereas a price that is too large stays
            // in its field to be corrected.
            alv.setText(till_.defaultVatRateText);
            alv.setFocus();
            return false;
        }
        case Field::SalesPrice:
            message = core::Message::salesPriceTooLarge;
            break;
        case Field::AveragePrice:
            message = core::Message::purchasePriceTooLarge;
            break;
        default:
            return true;
    }
    if (!aboveMaxPrice(till_, box.text())) return true;
    core::showMessage(till_, message);
    box.setFocus();
    return false;
}

void NewProductDialog::endInName() {
    // The first End fills the dialog, the second makes the product. The name may be edited between
    // the two as long as the focus stays in it.
    if (platform::trim(TNIMI1.text()).empty()) {
        recallLastNewProduct();
        lastEntryRecalled_ = true;
        // With "ON" the focus goes on to the sales price. Leaving the name clears the recall flag,
        // so the product is then made by Enter in the last field.
        if (till_.registry.get("Asiakas", "Lentotuote", "Ei") == "ON") txtMyh.setFocus();
    } else if (lastEntryRecalled_) {
        confirmAndClose();
    }
}

void NewProductDialog::recallLastNewProduct() {
    const auto lines = readLastNewProduct(till_);
    if (!lines) return;
    TNIMI1.setText((*lines)[0]);
    // The cursor goes behind the recalled name, so that typing adds to it.
    TNIMI1.setSelStart(static_cast<int>(TNIMI1.text().size()));
    // A group or class that is gone leaves the list's selection as it was.
    selectEntry(lstTry, (*lines)[1]);
    txtTry.setText(lstTry.text());
    selectEntry(lstTlu, (*lines)[2]);
    txtTlu.setText(lstTlu.text());
    yks.setText((*lines)[3]);
    alv.setText((*lines)[4]);
    txtMyh.setText((*lines)[5]);
    txtOsh.setText((*lines)[6]);
    txtHal.setText((*lines)[7]);
}

void NewProductDialog::cancel() {
    if (ui::TextBox* code = callerCodeField(till_)) code->setEnabled(true);
    till_.products.newProductDialogResult = "X";
    unload();
}

void NewProductDialog::confirmNewProduct() {
    ui::TextBox* code = callerCodeField(till_);
    if (code != nullptr) code->setEnabled(false);
    // Starts as a refusal, so that a bracket that ends before the product is made does not count
    // as success.
    auto outcome = NewProductOutcome::CodeRefused;
    // Not stored, the caller gets its code field back as after a cancel: the next Enter there
    // opens the dialog again, filled in as it was.
    const bool stored = core::changeInToldBracket(
        till_,
        {"Uutta tuotetta ei tallennettu"_w,
         "Tuotekoodi on yhä kentässä: Enter avaa uuden tuotteen tiedot uudelleen."_w,
         "Uusi tuote on tallennettu"},
        [&] { outcome = createProductFromNewDialog(till_, *this); }, [] {});
    // Written whatever the outcome, so that End can recall the values after a failed save as well.
    // The order is the one recallLastNewProduct reads by index, 0 to 7.
    writeLastNewProduct(till_, {TNIMI1.text(), lstTry.text(), lstTlu.text(), yks.text(), alv.text(),
                                txtMyh.text(), txtOsh.text(), txtHal.text()});
    // CodeInUse is left out on purpose: the result stays empty and the caller shows the product
    // that already has the code.
    if (!stored || outcome == NewProductOutcome::CodeRefused) {
        // Nothing to show: the caller gets its code field back as after a cancel.
        if (code != nullptr) code->setEnabled(true);
        till_.products.newProductDialogResult = "X";
    }
}

void NewProductDialog::confirmAndClose() {
    confirmNewProduct();
    unload();
}

bool NewProductDialog::atGoodsReceipt() const {
    return till_.currentModule == core::kGoodsReceiptModule;
}

bool askNewProduct(core::Till& till, std::string_view code, ui::TextBox& header) {
    NewProductDialog& dialog = till.app->form<NewProductDialog>(till);
    dialog.TNIMI1.setText("");
    dialog.yks.setText("");
    dialog.alv.setText("");
    dialog.code = std::string(code);
    // Has to be emptied before the dialog is shown: an "X" from an earlier cancel would make this
    // product look cancelled.
    till.products.newProductDialogResult.clear();
    header.setEnabled(false);
    dialog.showModal();
    // Pending events run while the header field is still disabled, so they find it closed to
    // entry.
    till.app->doEvents();
    header.setEnabled(true);
    return till.products.newProductDialogResult.empty();
}

}  // namespace products
