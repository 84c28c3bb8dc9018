#include "products/product_window.h"

#include "core/main_window.h"
#include "platform/text.h"

namespace products {

using namespace platform::literals;

ProductWindow::ProductWindow(ui::Application& app) : Form(app, "cftuo") {}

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
