#pragma once
// The goods receipt window cfost, a child of the main window, loaded hidden at login and brought
// to the front for goods receipt.
//
// So far it carries only its controls: the line Tkoodi2, TNIMI2 and the notes mpanot, the purchase
// fields osto(0) to osto(7) (osto(5) hidden), the labels ova(0), ova(4), ova(5) and ova(6), the
// sales price Mhinta and stock vsaldo labels, the message line mes, the supplier akoodi2 with its
// group tryhma(11), discount tryhma(10), address block torek(0), notes torek(1) and passive box
// Chkp(0), the supplier's memo picture imgNouto and label labtoreki, the frames toFrame
// ("Toimittaja") and inframe, the arrow labels Nuoli(0), Nuoli(9), Nuoli(10) and Nuoli(22), the
// receipt frame piFrame with its picture ostkuitti, the voucher list ostlista with its hidden
// inventory part ostlistb, the help line ohje, and the two drawn lines Line5 and Line6, whose tags
// carry the order row picked for the line (kept as captionless labels). It shows a found product as
// the next purchase line (showFoundItem).
//
// "<", ">" or the "<>" key in the code, supplier or supplier group field, or a click on the arrow
// label beside it, opens the product, supplier or supplier group list; the supplier list hangs
// below the supplier frame, which grows to make room. In the pick-up notice variant ("ZUZEDIZ")
// the same keys in the address block open the supplier address search, and a supplier search by
// a text first empties the address block, the notes and the group.

#include <optional>
#include <string_view>

#include "core/entry_fields.h"
#include "core/module_window.h"
#include "customers/party_fields.h"
#include "devices/goods_receipt_view.h"
#include "products/found_item_display.h"
#include "products/product_fields.h"
#include "search/list_callers.h"
#include "ui/controls.h"

namespace core {
struct Till;
}

namespace goodsin {

class GoodsReceiptWindow : public ui::Form,
                           public core::ModuleWindow,
                           public core::EntryFields,
                           public products::FoundItemView,
                           public products::ProductFields,
                           public customers::PartyFields,
                           public customers::SupplierMarks,
                           public devices::GoodsReceiptView {
  public:
    GoodsReceiptWindow(ui::Application& app, core::Till& till);

    ui::TextBox Tkoodi2{*this, "Tkoodi2"};
    ui::TextBox TNIMI2{*this, "TNIMI2"};
    ui::TextBox mpanot{*this, "mpanot"};
    ui::ControlArray<ui::TextBox> osto{*this, "osto", 0, 7};
    ui::ControlArray<ui::Label> ova{*this, "ova", {0, 4, 5, 6}};
    ui::Label Mhinta{*this, "Mhinta"};
    ui::Label vsaldo{*this, "vsaldo"};
    ui::Label mes{*this, "mes"};
    ui::Frame toFrame{*this, "toFrame"};
    ui::TextBox akoodi2{*this, "akoodi2"};
    ui::ControlArray<ui::TextBox> tryhma{*this, "tryhma", 10, 11};
    ui::ControlArray<ui::TextBox> torek{*this, "torek", 0, 1};
    ui::ControlArray<ui::CheckBox> Chkp{*this, "Chkp", 0, 0};
    // STAND-IN until the supplier header of goods receipt: the memo picture and the supplier
    // label, which the supplier's load shows and marks, not yet placed on the window.
    ui::PictureBox imgNouto{*this, "imgNouto"};
    ui::Label labtoreki{*this, "labtoreki"};
    ui::Frame inframe{*this, "inframe"};
    ui::ControlArray<ui::Label> Nuoli{*this, "Nuoli", {0, 9, 10, 22}};
    ui::Frame piFrame{*this, "piFrame"};
    ui::ListBox ostlista{*this, "ostlista"};
    ui::ListBox ostlistb{*this, "ostlistb"};
    // The receipt picture, where the supplier's and the product's history pages are printed.
    ui::PictureBox ostkuitti{*this, "ostkuitti"};
    ui::Label ohje{*this, "ohje"};
    ui::Label Line5{*this, "Line5"};
    ui::Label Line6{*this, "Line6"};

    // The product buffer as the next purchase line: the purchase price worked back into VAT,
    // yearly and purchase discount and the gross unit price, the supplier, the stock, the next
    // inventory, an open order row, and the focus on the field that still needs input.
    void showFoundItem(core::Till& till) override;

    // Starts the purchase voucher text in ostlista.
    //
    // STAND-IN until the goods-receipt code entry is built: records its call ("cfost.ostots") in
    // Till::standInCalls and writes no line.
    void ostots(core::Till& till);

    // What the register list opened from a field does here (goods_list_callers.cpp): the supplier
    // ("H"), supplier group ("G") and address ("N") lists fill the supplier frame and start a new
    // line, the product list (any other kind) begins a line with the product.
    search::RegisterListCaller registerListCaller(std::string_view kind);
    char moduleLetter() const override { return core::kGoodsReceiptModule; }
    ui::Label& helpLine() override { return ohje; }
    // The purchase line's fields (goods_receipt_entry_fields.cpp).
    void clearEntryFields(core::Till& till) override;
    void enableEntryFields(core::Till& till, bool unlock) override;
    ui::TextBox& productCode() override { return Tkoodi2; }
    ui::TextBox& productNotes() override { return mpanot; }
    ui::Label& incomingGoodsLine() override { return mes; }
    const ui::TextBox& partyCode() const override { return akoodi2; }
    ui::TextBox& addressBlock() override { return torek[0]; }
    ui::Frame& partyFrame() override { return toFrame; }
    ui::TextBox& partyNotes() override { return torek[1]; }
    ui::TextBox& partyDiscount() override { return tryhma[10]; }
    ui::TextBox& partyGroup() override { return tryhma[11]; }
    ui::CheckBox& partyPassive() override { return Chkp[0]; }
    ui::PictureBox& supplierMemoPicture() override { return imgNouto; }
    ui::Label& supplierStateLabel() override { return labtoreki; }
    ui::ListBox& voucherLines() override { return ostlista; }
    ui::ListBox& inventoryLines() override { return ostlistb; }
    ui::TextBox& supplierCode() override { return akoodi2; }
    std::string supplierAddress() const override { return torek[0].text(); }
    std::string frameSupplier() const override { return inframe.tag(); }

  protected:
    void design() override;

  private:
    void openSupplierList(std::optional<int> shift);
    void openGroupList(std::optional<int> shift);
    void openProductList(std::optional<int> shift);
    search::RegisterListCaller supplierListCaller();
    search::RegisterListCaller supplierGroupListCaller();
    search::RegisterListCaller addressListCaller();
    search::RegisterListCaller productListCaller();
    // The code field's marks, which a supplier pick takes off as it starts a new line.
    search::CallingField productCodeField();

    core::Till& till_;
};

}  // namespace goodsin
