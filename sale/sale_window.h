#pragma once
// The till sale window cfmyy, a child of the main window, loaded hidden at login and brought to
// the front for the till sale.
//
// So far it carries only its controls: the sale line Tkoodi0, Tnimi, ovhtxt, ale, Mhinta and Mkpl
// with the unit label Tuoteyks, the notes mpanot, the value labels Labvalsum(0) and Labvalsum(1)
// with their captions Labvalvrt(0) "Kate-%" and Labvalvrt(1) "Osto", the stock Lvarasto with
// LabVarasto "Varasto", the message line mes, the frame myframe ("Myydään"), labtnimi, the paid
// field Annettu(0) and the payment frame maframe, the customer frame Asframe with akoodi0,
// asrek(0), asrek(1), aryhma(10), aryhma(11) and the passive box Chkp(0), the arrow labels
// Nuoli(10), Nuoli(12) and Nuoli(22), the receipt frame piFrame with the receipt list myylista,
// the hidden account statement myylistb and card part myylistc, the sorted serial-number list
// lstIMEI, and the help line ohje in frohje. It shows a found product as the line about to be
// entered (showFoundItem). The customer display's serial port comes with the devices; the sale
// itself with the till sale.
//
// "<", ">" or the "<>" key in the customer or customer group field, or a click on the arrow label
// beside it, opens the customer or customer group list; the customer list hangs below the
// customer frame, which grows to make room, and the key first empties the customer's fields. A
// click on the product code's arrow label opens the product list.

#include <optional>

#include <cstdint>

#include "products/found_item_display.h"
#include "ui/controls.h"

namespace core {
struct Till;
}

namespace sale {

class SaleWindow : public ui::Form, public products::FoundItemView {
  public:
    SaleWindow(ui::Application& app, core::Till& till);

    ui::TextBox Tkoodi0{*this, "Tkoodi0"};
    ui::TextBox Tnimi{*this, "Tnimi"};
    ui::TextBox ovhtxt{*this, "ovhtxt"};
    ui::TextBox ale{*this, "ale"};
    ui::TextBox Mhinta{*this, "Mhinta"};
    ui::TextBox Mkpl{*this, "Mkpl"};
    ui::Label Tuoteyks{*this, "Tuoteyks"};
    ui::TextBox mpanot{*this, "mpanot"};
    ui::ControlArray<ui::Label> Labvalsum{*this, "Labvalsum", 0, 1};
    ui::ControlArray<ui::Label> Labvalvrt{*this, "Labvalvrt", 0, 1};
    ui::Label Lvarasto{*this, "Lvarasto"};
    ui::Label LabVarasto{*this, "LabVarasto"};
    ui::Label mes{*this, "mes"};
    ui::Frame myframe{*this, "myframe"};
    ui::Label labtnimi{*this, "labtnimi"};
    ui::Frame maframe{*this, "maframe"};
    ui::ControlArray<ui::TextBox> Annettu{*this, "Annettu", 0, 0};
    ui::Frame Asframe{*this, "Asframe"};
    ui::TextBox akoodi0{*this, "akoodi0"};
    ui::ControlArray<ui::TextBox> asrek{*this, "asrek", 0, 1};
    ui::ControlArray<ui::TextBox> aryhma{*this, "aryhma", 10, 11};
    ui::ControlArray<ui::CheckBox> Chkp{*this, "Chkp", 0, 0};
    ui::ControlArray<ui::Label> Nuoli{*this, "Nuoli", {10, 12, 22}};
    ui::Frame piFrame{*this, "piFrame"};
    ui::ListBox myylista{*this, "myylista"};
    ui::ListBox myylistb{*this, "myylistb"};
    ui::ListBox myylistc{*this, "myylistc"};
    ui::ListBox lstIMEI{*this, "lstIMEI"};
    ui::Frame frohje{*this, "frohje"};
    ui::Label ohje{*this, "ohje"};

    // The product buffer as the next sale line: the customer's price, the quantity (from an
    // in-store code, entering the line at once), the stock left after the lines of the receipt,
    // the purchase price, and the focus on the field that still needs input.
    void showFoundItem(core::Till& till) override;

    // Starts the on-screen receipt myylista (mode 0: the shop header and the column heading).
    //
    // STAND-IN until the on-screen receipt is built: records its call ("cfmyy.myyots", the mode
    // as detail) in Till::standInCalls and writes no line.
    void myyots(core::Till& till, int16_t mode);

  protected:
    void design() override;

  private:
    void openCustomerList(std::optional<int> shift);
    void openCustomerGroupList(std::optional<int> shift);

    core::Till& till_;
};

}  // namespace sale
