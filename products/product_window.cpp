/*
 * Builds the product window's controls, joins its code, group and class fields to the register
 * lists, and prints a label of the product shown. An arrow click looks up its field in a small
 * table and opens the matching list with a bundle of callbacks; browsing and picking there write
 * back into this window's fields. Design sets the state, limits and positions, while the load
 * handler adds the frame's own placement, the arrow colours and the visibility of the second
 * price. The callbacks hold the window's address, so the window must outlive any list opened from
 * it.
 */
#include "products/product_window.h"

#include <string>

#include "core/amount_format.h"
#include "core/item_index.h"
#include "core/till.h"
#include "devices/label_printer.h"
#include "devices/receipt_view.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "products/product_list_rows.h"
#include "search/search_openers.h"
#include "ui/colors.h"
#include "ui/key_codes.h"
#include "ui/placement.h"

namespace products {

using namespace platform::literals;

namespace {

// The register fields, the arrow label beside each and the list it opens.
struct ListField {
    // An index into tryh, except that -1 stands for the code field Tkoodi1, which lies outside the
    // array.
    int field;
    int arrow;
    const char* kind;
};
constexpr ListField kListFields[] = {{-1, 0, "T"}, {0, 2, "R"}, {1, 4, "S"}};

// The pane shows the last 25 lines of the inventory list.
constexpr int kPaneRows = 25;
// The form's height also fixes where the progress bar and the save box go, so changing it moves
// them too.
constexpr int kWindowFrameHeight = 6330;
constexpr int kFieldRowHeight = 420;

}  // namespace

ProductWindow::ProductWindow(ui::Application& app, core::Till& till)
    : Form(app, "cftuo"), till_(till) {
    onLoad = [this] { placeAndColour(); };
    onKeyDown = [this](int& keyCode, int& shift) { windowKeyDown(keyCode, shift); };
    onKeyUp = [this](int& keyCode, int& shift) { windowKeyUp(keyCode, shift); };
    wireCodeField();
    wireNameAndNotes();
    wireFieldRules();
    for (const ListField& list : kListFields) {
        // The table row is captured by value, so each arrow keeps its own field and kind. A click
        // has no key state to pass on, hence the empty shift.
        Nuoli[list.arrow].onClick = [this, list] { openList(list.field, std::nullopt); };
    }
}

// A field that is not in kListFields opens nothing. The table is searched by field and not by
// arrow, so the group is 0 here although its arrow is Nuoli(2).
void ProductWindow::openList(int field, std::optional<int> shift) {
    for (const ListField& list : kListFields) {
        if (list.field != field) continue;
        // The code field leaves searchKind as the last close left it: empty.
        const auto kind = field < 0 ? std::nullopt : std::optional<std::string_view>(list.kind);
        // The test for a negative field must come before tryh is indexed, since -1 is no element
        // of the array.
        const std::string text = field < 0 ? Tkoodi1.text() : tryh[field].text();
        search::openFromField(till_, list.kind, kind, text, registerListCaller(list.kind), shift);
    }
}

search::RegisterListCaller ProductWindow::registerListCaller(std::string_view kind) {
    if (kind == "R") return nameListCaller(0);
    if (kind == "S") return nameListCaller(1);
    return productListCaller();
}

search::RegisterListCaller ProductWindow::productListCaller() {
    search::RegisterListCaller caller = frame_.codeListCaller("Tuotehaku");
    caller.preview = [this](const std::string& row) { previewProductRow(till_, Tkoodi1, row); };
    // The row only supplies a code; the product itself is looked up again by that code and handed
    // to the till. The focus goes to the code field last, once the list is closed.
    caller.pick = [this](const std::string& row) {
        const std::string code = productRowCode(row);
        Tkoodi1.setText(code);
        core::holdFoundItem(till_, core::findItemByCode(till_, code));
        search::closeRegisterList(till_);
        Tkoodi1.setFocus();
    };
    // Print Screen acts on release here, as it does in the window's own key handling, so one press
    // gives one label.
    caller.keyUp = [this](int keyCode) {
        if (keyCode == ui::kKeySnapshot) printBrowsedLabel();
    };
    return caller;
}

// The group tryh(0) and the class tryh(1): a pick moves on to the field after it.
search::RegisterListCaller ProductWindow::nameListCaller(int field) {
    search::RegisterListCaller caller;
    caller.field = {&tryh[field], &Nuoli[field == 0 ? 2 : 4], nullptr, &piFrame,
                    field == 0 ? "Tuoteryhmähaku"_utf8 : "Tuoteluokkahaku"};
    caller.preview = [this, field](const std::string& row) {
        tryh[field].setText(search::rowNamePart(row));
    };
    caller.pick = [this, field](const std::string& row) {
        const std::string name = search::rowNamePart(row);
        ui::TextBox& own = tryh[field];
        own.setText(name);
        own.setBackColor(ui::kWhite);
        own.setForeColor(ui::kBlack);
        // An empty name keeps the user on the same field. Otherwise the group (0) leads to the
        // class (1), and the class to the sales price (2), so field + 1 is right only for these
        // two.
        ui::TextBox& next = name.empty() ? own : tryh[field + 1];
        search::makeNext(next);
        search::closeRegisterList(till_);
        next.setFocus();
    };
    // Leaving without a pick hands back the text that was typed, because the preview has been
    // overwriting the field while the user browsed.
    caller.cancel = [this, field](const std::string& typed) {
        search::giveFieldBack(till_, tryh[field], typed);
    };
    return caller;
}

// Works from the texts in the fields, not from the stored record, so unsaved edits are printed as
// well. Without a configured port it does nothing.
void ProductWindow::printBrowsedLabel() {
    if (till_.registry.get("Argox", "Portti", "").empty()) return;
    std::string price = tryh[2].text();
    if (till_.registry.get("Asiakas", "KateInfo", "") == "ZUDARA") {
        using platform::Currency;
        // For this setting the label carries the price without VAT. Text that does not parse
        // counts as zero, for the price and the VAT percent alike; in the other case the price
        // text is printed just as it stands.
        const Currency gross = Currency::parse(price).value_or(Currency{});
        const Currency vat = Currency::parse(tryh[4].text()).value_or(Currency{});
        price = core::formatTwoDecimals(platform::netOfVat(gross, vat));
    }
    devices::printProductLabel(till_, Tkoodi1.text(), TNIMI1.text(), price, mpanot.text(), "1");
}

void ProductWindow::tnayta(int x, int y) {
    devices::showListEnd(tuokuitti, tuolista, kPaneRows, static_cast<int16_t>(x),
                         static_cast<int16_t>(y));
}

void ProductWindow::placeAndColour() {
    frame_.placeWindow();
    for (ui::Label& arrow : Nuoli) {
        arrow.setBackColor(*ui::qbColor(11));
        arrow.setForeColor(*ui::qbColor(0));
    }
    // A missing setting reads as "Ei" and hides the second price; any other value shows it. The
    // labels and the field switch together, so neither is left standing alone.
    const bool twoPrices = till_.registry.get("Asiakas", "Tuplahinnat", "Ei") != "Ei";
    for (ui::Label& label : tupla) label.setVisible(twoPrices);
    tryh[9].setVisible(twoPrices);
}

void ProductWindow::design() {
    // What the window kept goes with its controls when it is loaded again.
    incomingGoodsNote_ = false;
    inventoryMonthGiven.clear();
    codeState = core::CodeFieldState::Unset;
    notesCaret = 0;
    // The product is saved only by Enter's road, never by a walk to the stop below the frame.
    search::RegisterFrame::designWindow(*this);
    // Lets windowKeyDown see a key before the focused field does, which it relies on to swallow
    // keys.
    setKeyPreview(true);
    placeControls();
    Tkoodi1.setMaxLength(13);
    TNIMI1.setMaxLength(25);
    for (int field : {0, 1}) tryh[field].setMaxLength(25);
    for (int field : {kSalesPriceField, kSecondPriceField, kAveragePriceField, kStockField}) {
        tryh[field].setMaxLength(10);
    }
    tryh[kUnitField].setMaxLength(15);
    tryh[kVatField].setMaxLength(3);
    tryh[kAlertLimitField].setMaxLength(9);
    tryh[kInventoryMonthField].setMaxLength(9);
    tryh[10].setVisible(false);
    mpanot.setMultiLine(true);
    mes.setVisible(false);
    Check2.setVisible(false);
    tuFrame.setCaption("Tuoterekisteri");
    supplierCode.reset();
    piFrame.setCaption("Kuitti");
    tuokuitti.setFontName("Courier New");
    // Small enough that the 25 rows of the event log fit the pane.
    tuokuitti.setFontSize(8.25);
    tuokuitti.setBackColor(ui::rgb(224, 224, 224));
    tuolista.setVisible(false);
    // Sorting is switched on while the lists are still being set up, so lines added later fall
    // into order by themselves.
    for (ui::ListBox* list : {&tuoinv, &tuonul}) {
        list->setVisible(false);
        list->setSorted(true);
    }
    PrB.setVisible(false);
    for (ui::Label& arrow : Nuoli) {
        arrow.setCaption(">");
        arrow.setVisible(false);
    }
}

void ProductWindow::placeControls() {
    frame_.placeFrames(kWindowFrameHeight);
    ui::placeLabel(Label1, tuFrame, "Tuotekoodi", 120, 330);
    ui::place(Tkoodi1, tuFrame, 1680, 300, 2500, 315);
    ui::place(Nuoli[0], tuFrame, 4200, 300, 255, 315);
    ui::placeLabel(Label2, tuFrame, "Tuotenimitys", 120, 750);
    ui::place(TNIMI1, tuFrame, 1680, 720, 4320, 315);
    ui::placeLabel(Label3, tuFrame, "Muistiinpanot", 120, 1170);
    ui::place(mpanot, tuFrame, 1680, 1140, 4320, core::kEntryNotesHeight);
    ui::placeLabel(mes, tuFrame, "", 1680, 1680, 4320);
    // The fields below the notes, one row each; the second price sits beside the first.
    struct Row {
        int field;
        const char* caption;
        int width;
    };
    constexpr Row kRows[] = {{0, "Tuoteryhmä"_utf8, 3000}, {1, "Tuoteluokka", 3000},
                             {2, "Myyntihinta", 1200},     {3, "Myyntierä"_utf8, 2000},
                             {4, "Myynnin alv -%", 600},   {5, "Keskihinta", 1200},
                             {6, "Varastosaldo", 1200},    {7, "Hälytysraja"_utf8, 1200}};
    // Row n starts at 2040 + n * 420, so the alert limit (7) is at 4980. The loop leaves top at
    // 5400, which the inventory month below uses as its own row; a row added to kRows pushes it
    // down.
    int top = 2040;
    for (const Row& row : kRows) {
        ui::placeLabel(tuoLab[row.field], tuFrame, platform::w(row.caption), 120, top + 30);
        ui::place(tryh[row.field], tuFrame, 1680, top, row.width, 315);
        top += kFieldRowHeight;
    }
    // The group and class fields end at 1680 + 3000 = 4680, so their arrows at 4700 sit just to
    // the right. Their tops are read back from the fields, which must therefore be placed first.
    ui::place(Nuoli[2], tuFrame, 4700, tryh[0].top(), 255, 315);
    ui::place(Nuoli[4], tuFrame, 4700, tryh[1].top(), 255, 315);
    const int priceTop = tryh[2].top();
    ui::placeLabel(tupla[0], tuFrame, "(1)", 2940, priceTop + 30, 360);
    ui::placeLabel(tupla[1], tuFrame, "(2)", 3360, priceTop + 30, 360);
    ui::place(tryh[9], tuFrame, 3780, priceTop, 1200, 315);
    ui::placeLabel(invel, tuFrame, "Inventointi", 120, top + 30);
    ui::place(tryh[8], tuFrame, 1680, top, 1200, 315);
    ui::placeLabel(Label5, tuFrame, "", 2940, top + 30, 3120);
    ui::place(tryh[10], tuFrame, 5700, tryh[6].top(), 300, 315);
    ui::place(Check2, tuFrame, 5700, tryh[7].top(), 300, 255);
    // Below the frame's visible part: reached only by the focus, which then saves.
    ui::place(Check3, tuFrame, 120, kWindowFrameHeight + 600, 300, 255);
    ui::place(PrB, tuFrame, 120, kWindowFrameHeight - 360, 5940, 255);

    ui::place(tuokuitti, piFrame, 120, 210, 4890, 6030);
    // These lists stay hidden behind the picture and only hold lines; what the user sees of
    // tuolista is drawn by tnayta.
    for (ui::ListBox* list : {&tuolista, &tuoinv, &tuonul})
        ui::place(*list, piFrame, 120, 240, 1200, 600);
}

// The first no-break blank, byte A0, ends the code: "17", that byte and a name give "17". A line
// that starts with the byte gives an empty code, which is still a supplier set, unlike the reset
// when the byte is absent.
void ProductWindow::showSupplierLine(const std::string& line) {
    tuFrame.setCaption(line);
    const std::size_t mark = line.find('\xA0');
    if (mark == std::string::npos) {
        supplierCode.reset();
    } else {
        supplierCode = line.substr(0, mark);
    }
}

}  // namespace products
