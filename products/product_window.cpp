#include "products/product_window.h"

#include <string>

#include "core/amount_format.h"
#include "core/item_index.h"
#include "core/main_window.h"
#include "core/till.h"
#include "devices/label_printer.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "products/product_list_rows.h"
#include "search/search_openers.h"
#include "ui/key_codes.h"

namespace products {

using namespace platform::literals;

namespace {

// The register fields, the arrow label beside each and the list it opens.
struct ListField {
    int field;
    int arrow;
    const char* kind;
};
constexpr ListField kListFields[] = {{-1, 0, "T"}, {0, 2, "R"}, {1, 4, "S"}};

}  // namespace

ProductWindow::ProductWindow(ui::Application& app, core::Till& till)
    : Form(app, "cftuo"), till_(till) {
    Tkoodi1.onKeyDown = [this](int& key, int& shift) {
        if (search::takeSearchKey(key)) openList(-1, shift);
    };
    tryh.onKeyDown = [this](int index, int& key, int& shift) {
        if ((index == 0 || index == 1) && search::takeSearchKey(key)) openList(index, shift);
    };
    for (const ListField& list : kListFields) {
        Nuoli[list.arrow].onClick = [this, list] { openList(list.field, std::nullopt); };
    }
}

void ProductWindow::openList(int field, std::optional<int> shift) {
    for (const ListField& list : kListFields) {
        if (list.field != field) continue;
        // The code field leaves searchKind as the last close left it: empty.
        const auto kind = field < 0 ? std::nullopt : std::optional<std::string_view>(list.kind);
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
    search::RegisterListCaller caller;
    caller.field = {&Tkoodi1, &Nuoli[0], nullptr, &piFrame, "Tuotehaku"};
    caller.preview = [this](const std::string& row) { previewProductRow(till_, Tkoodi1, row); };
    caller.pick = [this](const std::string& row) {
        const std::string code = productRowCode(row);
        Tkoodi1.setText(code);
        core::findItemByCode(till_, code);
        search::closeRegisterList(till_);
        Tkoodi1.setFocus();
    };
    caller.cancel = [this](const std::string&) {
        search::giveCodeFieldBack(till_, Tkoodi1, search::CodeFieldReturn::firstInTabOrder);
    };
    caller.keyUp = [this](int keyCode) {
        if (keyCode == ui::kKeySnapshot) printBrowsedLabel();
    };
    return caller;
}

// The group tryh(0) and the class tryh(1): a pick moves on to the field after it.
search::RegisterListCaller ProductWindow::nameListCaller(int field) {
    search::RegisterListCaller caller;
    caller.field = {&tryh[field], &Nuoli[field == 0 ? 2 : 4], nullptr, &piFrame,
                    field == 0 ? "Tuoteryhmähaku" : "Tuoteluokkahaku"};
    caller.preview = [this, field](const std::string& row) {
        tryh[field].setText(search::rowNamePart(row));
    };
    caller.pick = [this, field](const std::string& row) {
        const std::string name = search::rowNamePart(row);
        ui::TextBox& own = tryh[field];
        own.setText(name);
        own.setBackColor(ui::kWhite);
        own.setForeColor(ui::kBlack);
        ui::TextBox& next = name.empty() ? own : tryh[field + 1];
        search::makeNext(next);
        search::closeRegisterList(till_);
        next.setFocus();
    };
    caller.cancel = [this, field](const std::string& typed) {
        search::giveFieldBack(till_, tryh[field], typed);
    };
    return caller;
}

void ProductWindow::printBrowsedLabel() {
    if (till_.registry.get("Argox", "Portti", "").empty()) return;
    std::string price = tryh[2].text();
    if (till_.registry.get("Asiakas", "KateInfo", "") == "ZUDARA") {
        using platform::Currency;
        const Currency gross = Currency::parse(price).value_or(Currency{});
        const Currency vat = Currency::parse(tryh[4].text()).value_or(Currency{});
        price = core::formatTwoDecimals(platform::netOfVat(gross, vat));
    }
    devices::printProductLabel(till_, Tkoodi1.text(), TNIMI1.text(), price, mpanot.text(), "1");
}

void ProductWindow::design() {
    core::attachToMainWindow(*this);
    Tkoodi1.setMaxLength(13);
    TNIMI1.setMaxLength(25);
    for (int field : {0, 1}) tryh[field].setMaxLength(25);
    tryh[3].setMaxLength(15);
    tryh[4].setMaxLength(3);
    tryh[8].setMaxLength(9);
    tryh[10].setVisible(false);
    mpanot.setMultiLine(true);
    mpanot.setHeight(780);
    invel.setCaption("Inventointi");
    Check2.setVisible(false);
    tuFrame.setCaption("Tuoterekisteri");
    piFrame.setCaption("Kuitti");
    tuolista.setVisible(false);
    for (ui::ListBox* list : {&tuoinv, &tuonul}) {
        list->setVisible(false);
        list->setSorted(true);
    }
    for (ui::Label& arrow : Nuoli) {
        arrow.setCaption(">");
        arrow.setVisible(false);
    }
    ohje.setContainer(frohje);
}

}  // namespace products
