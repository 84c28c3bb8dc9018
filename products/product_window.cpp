#include "products/product_window.h"

#include "core/main_window.h"
#include "platform/text.h"
#include "search/search_openers.h"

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
        search::openFromField(till_, list.kind, kind, text, shift);
    }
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
