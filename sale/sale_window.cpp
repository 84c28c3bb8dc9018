#include "sale/sale_window.h"

#include <string>

#include "core/main_window.h"
#include "core/stand_in_call.h"
#include "platform/text.h"

namespace sale {

using namespace platform::literals;

SaleWindow::SaleWindow(ui::Application& app) : Form(app, "cfmyy") {}

void SaleWindow::design() {
    core::attachToMainWindow(*this);
    Tuoteyks.setCaption("yks");
    mpanot.setMultiLine(true);
    mpanot.setHeight(780);
    Labvalvrt[0].setCaption("Kate-%");
    Labvalvrt[1].setCaption("Osto");
    LabVarasto.setCaption("Varasto");
    myframe.setCaption("Myydään"_w);
    Asframe.setHeight(1150);
    akoodi0.setContainer(Asframe);
    for (ui::TextBox& field : asrek) field.setContainer(Asframe);
    for (ui::TextBox& field : aryhma) field.setContainer(Asframe);
    Chkp[0].setContainer(Asframe);
    for (ui::Label& arrow : Nuoli) arrow.setCaption(">");
    piFrame.setCaption("Kuitti");
    myylistb.setVisible(false);
    myylistc.setVisible(false);
    lstIMEI.setVisible(false);
    lstIMEI.setSorted(true);
    ohje.setContainer(frohje);
}

void SaleWindow::myyots(core::Till& till, int16_t mode) {
    core::recordStandInCall(till, "cfmyy.myyots", std::to_string(mode));
}

}  // namespace sale
