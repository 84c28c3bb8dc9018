#pragma once
// The supplier state dialog cdmemo "Lisätiedot", shown modally by the goods receipt window at the
// end of a supplier header and with "§" in the pick-up notice form: the supplier's memo in Text1
// above, and below it its state Combo1 ("Kesken", "Päätetty", "Lopetettu"), the compensation
// txt(0) "Korvaus", the purchase amount txt(1) "Osto" and the invoice reference txt(2) "Lasku",
// kept in DALMO.018 (goodsin/key_extras.h).
//
// Loading gives every key its DALMO.018 record, then shows the supplier's. "§" anywhere stores
// the memo when changed and, for a supplier of the key register, the state, the amounts and the
// invoice reference, and makes the goods receipt's supplier label bold for a state beyond
// "Kesken"; a supplier taken from "Kesken" without a purchase amount to a later state with one
// then has the amount allocated over the products received from it (goodsin/price_allocation.h),
// once. Esc in the memo, or Up at its start, closes the dialog without storing anything.
//
// The amounts take digits and a decimal point ("," typed becomes "."), and show two decimals when
// left, or nothing for 0; the first ordinary key typed into a field just entered replaces it.

#include <cstdint>
#include <string>

#include "platform/currency.h"
#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

class SupplierStateDialog : public ui::Form {
  public:
    SupplierStateDialog(ui::Application& app, core::Till& till);

    ui::Frame Frame1{*this, "Frame1"};
    ui::TextBox Text1{*this, "Text1"};
    ui::Label Label1{*this, "Label1"};
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::Label Label2{*this, "Label2"};
    ui::Label Label3{*this, "Label3"};
    ui::Label Label4{*this, "Label4"};
    ui::ControlArray<ui::TextBox> txt{*this, "txt", 0, 2};

    // Loads the dialog for the supplier code (without its key letter) and shows it modally; it is
    // unloaded when it closes.
    void showFor(const std::string& supplierCode);

  protected:
    void design() override;

  private:
    void loadSupplier();
    void enterAmountField(int index);
    void leaveAmountField(int index);
    void fieldKeyDown(int index, int& keyCode, int& shift);
    void fieldKeyPress(int index, int& keyAscii);
    void memoKeyDown(int& keyCode, int& shift);
    void memoKeyPress(int& keyAscii);
    void storeAndClose();
    void allocate(platform::Currency purchase);

    core::Till& till_;
    std::string supplierCode_;
    // The supplier's DALMO.005 number, 0 or less when the key register does not hold it.
    int32_t supplierKeyRecordNumber_ = 0;
    // The stored record was "Kesken" without a purchase amount when the dialog opened.
    bool allocationAllowed_ = false;
    std::string loadedMemo_;
    bool firstKeyReplaces_ = false;
};

// The dialog for the supplier whose code (without its key letter) is given.
void showSupplierStateDialog(core::Till& till, const std::string& supplierCode);

}  // namespace goodsin
