#include "sale/sale_window.h"

#include <string>

#include "core/main_window.h"
#include "core/stand_in_call.h"
#include "core/till.h"
#include "platform/text.h"
#include "search/search_openers.h"

namespace sale {

using namespace platform::literals;

namespace {
// The customer frame's height while the customer list hangs below it.
constexpr int kFrameHeightWithList = 6330;
}  // namespace

SaleWindow::SaleWindow(ui::Application& app, core::Till& till) : Form(app, "cfmyy"), till_(till) {
    akoodi0.onKeyDown = [this](int& key, int& shift) {
        if (!search::takeSearchKey(key)) return;
        // A new customer is being chosen: nothing of the previous one stays in the frame.
        for (ui::TextBox& field : asrek) field.setText("");
        for (ui::TextBox& field : aryhma) field.setText("");
        Chkp[0].setValue(ui::kUnchecked);
        openCustomerList(shift);
    };
    aryhma.onKeyDown = [this](int index, int& key, int& shift) {
        if (index != 11 || !search::takeSearchKey(key)) return;
        // A shop that locks the customer groups never lists the passive ones.
        const bool groupsLocked = till_.registry.get("Asiakas", "Asryhmälukko"_w, "Ei") == "On";
        openCustomerGroupList(groupsLocked ? 0 : shift);
    };
    Nuoli[10].onClick = [this] { openCustomerList(std::nullopt); };
    Nuoli[22].onClick = [this] { openCustomerGroupList(std::nullopt); };
    Nuoli[12].onClick = [this] { search::openFromField(till_, "T", std::nullopt, Tkoodi0.text()); };
}

void SaleWindow::openCustomerList(std::optional<int> shift) {
    Asframe.setHeight(kFrameHeightWithList);
    refresh();
    search::openFromField(till_, "A", "A", akoodi0.text(), shift);
}

void SaleWindow::openCustomerGroupList(std::optional<int> shift) {
    search::openFromField(till_, "C", "C", aryhma[11].text(), shift);
}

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
