#pragma once
// The goods receipt window cfost, a child of the main window, loaded hidden at login and brought
// to the front for goods receipt: the supplier frame toFrame above the line frame inframe on the
// left panel ostpic, the voucher picture ostkuitti in piFrame on the right, the help line below
// (goods_receipt_layout.cpp). With "Sovitus" "ZUZEDIZ" the supplier frame is a pick-up notice
// form.
//
// Every entry field, on getting the focus, becomes first in the tab order and white on black, so
// that a return to the window finds the field used last and Tab goes back to the field before it
// (goods_receipt_focus.cpp). A purchase line's prices follow one another forward from the taxed
// unit price or backward from the net price (purchase_line.cpp, with the arithmetic of
// purchase_price.h). Every line starts in the product code field (product_code_entry.h); the
// window shows a found product as the next purchase line (showFoundItem), and the first one of a
// delivery starts the purchase voucher (ostots).
//
// "<", ">" or the "<>" key in the code, supplier or supplier group field, or a click on the arrow
// label beside it, opens the product, supplier or supplier group list; the supplier list hangs
// below the supplier frame, which grows to make room. In the pick-up notice variant ("ZUZEDIZ")
// the same keys in the address block open the supplier address search, and a supplier search by
// a text first empties the address block, the notes and the group.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/entry_fields.h"
#include "core/module_window.h"
#include "customers/party_fields.h"
#include "devices/goods_receipt_view.h"
#include "goodsin/line_name_notes.h"
#include "goodsin/product_code_entry.h"
#include "goodsin/purchase_line_fields.h"
#include "goodsin/supplier_header.h"
#include "platform/currency.h"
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

    // The left panel with the purchase line's frame and, made after it so that it lies on top
    // when opened, the supplier frame.
    ui::PictureBox ostpic{*this, "ostpic"};
    ui::Frame inframe{*this, "inframe"};
    ui::Frame toFrame{*this, "toFrame"};
    ui::Label labtoreki{*this, "labtoreki"};
    // Shown while the supplier has a memo.
    ui::PictureBox imgNouto{*this, "imgNouto"};
    ui::TextBox akoodi2{*this, "akoodi2"};
    ui::Label Label1{*this, "Label1"};
    ui::ControlArray<ui::TextBox> torek{*this, "torek", 0, 1};
    // The supplier's address or notes is being typed in (supplier_detail_fields.cpp): its keys
    // are its own, the window's hot keys stand aside.
    bool inSupplierText = false;
    ui::Label Label17{*this, "Label17"};
    ui::Label Label18{*this, "Label18"};
    ui::ControlArray<ui::TextBox> tryhma{*this, "tryhma", 10, 11};
    ui::Label Label15{*this, "Label15"};
    ui::Label Label4{*this, "Label4"};
    // Chkp(0) the passive flag; Chkp(1) and Chkp(2) below the visible area pass the focus on.
    ui::ControlArray<ui::CheckBox> Chkp{*this, "Chkp", 0, 2};
    ui::Label Label3{*this, "Label3"};
    // The purchase line's fields.
    ui::Label Label2{*this, "Label2"};
    ui::TextBox Tkoodi2{*this, "Tkoodi2"};
    ui::Label Labtnimi2{*this, "Labtnimi2"};
    ui::TextBox TNIMI2{*this, "TNIMI2"};
    ui::Label Label5{*this, "Label5"};
    ui::TextBox mpanot{*this, "mpanot"};
    ui::Label mes{*this, "mes"};
    ui::Label Label19{*this, "Label19"};
    // The price, discount, VAT, net price, quantity and total captions; intxt(0) heads Mhinta
    // and intxt(1) vsaldo.
    ui::ControlArray<ui::Label> intxt{*this, "intxt", 0, 7};
    // osto(3) taxed unit price, osto(6) purchase discount, osto(4) annual discount, osto(7) VAT,
    // osto(1) net price, osto(0) quantity, osto(2) total; osto(5), hidden, takes the posting.
    ui::ControlArray<ui::TextBox> osto{*this, "osto", 0, 7};
    // What each osto field showed when it was entered last (the quantity: as typed when it was
    // left last), against which leaving it tells a change; a new line forgets them.
    std::array<std::string, 8> lineFieldsOnEntry;
    // ova(0) the unit, ova(1) to ova(3) "eur", ova(4) to ova(6) the percents of osto(6), osto(4)
    // and osto(7), which showLinePercent sets.
    ui::ControlArray<ui::Label> ova{*this, "ova", 0, 6};
    ui::Label Mhinta{*this, "Mhinta"};
    ui::Label vsaldo{*this, "vsaldo"};
    ui::ControlArray<ui::Label> Nuoli{*this, "Nuoli", {0, 1, 9, 10, 22}};
    // Drawn lines between the field groups.
    ui::Label Line1{*this, "Line1"};
    ui::Label Line2{*this, "Line2"};
    ui::Label Line3{*this, "Line3"};
    ui::Label Line4{*this, "Line4"};
    ui::Label Line5{*this, "Line5"};
    ui::Label Line6{*this, "Line6"};
    // The right panel: the voucher lines, hidden, and the picture they and the history pages are
    // printed into.
    ui::Frame piFrame{*this, "piFrame"};
    // The receipt frame shows the purchase history of the product in front (the net price field
    // has the focus), captioned "Tuotteen ostohistoria", rather than the supplier's.
    bool showsProductHistory() const { return showsProductHistory_; }
    void captionForProductHistory() {
        piFrame.setCaption("Tuotteen ostohistoria");
        showsProductHistory_ = true;
    }
    // Any other caption of the receipt frame: the voucher ("Kuitti") or the supplier's history.
    void captionReceiptFrame(const std::string& caption) {
        piFrame.setCaption(caption);
        showsProductHistory_ = false;
    }
    ui::ListBox ostlista{*this, "ostlista"};
    ui::ListBox ostlistb{*this, "ostlistb"};
    ui::PictureBox ostkuitti{*this, "ostkuitti"};
    ui::Frame frohje{*this, "frohje"};
    ui::Label ohje{*this, "ohje"};

    // The product buffer as the next purchase line: the purchase price worked back into VAT,
    // yearly and purchase discount and the gross unit price, the supplier, the stock, the next
    // inventory, an open order row, and the focus on the field that still needs input.
    void showFoundItem(core::Till& till) override;
    // The line's sales price shown in Mhinta and kept for the steps after; the stock a count of
    // the inventory dialog gives, shown in vsaldo and kept likewise (receipt_line.h).
    void showSalesPrice(const std::string& price);
    void showStockCounted(platform::Currency counted);

    // The purchase voucher (purchase_voucher.cpp). ostots starts it in ostlista afresh: its title
    // (a cash purchase's on a payment term holding "KÄTEI"), the shop's header lines centred and
    // the column heads, and shows it. ostnayta shows the last 22 lines of ostlista in the picture
    // ostkuitti (offset moves the view back), cleared first unless keep is 1 or more, when the
    // lines are printed over the old ones from the top.
    void ostots(core::Till& till);
    void ostnayta(int16_t offset, int16_t keep);

    // The purchase line worked backward from the net price osto(1): VAT, annual and purchase
    // discount, taxed unit price and total (purchase_line.cpp).
    void laskey();
    // The purchase line worked forward from the taxed unit price osto(3): purchase and annual
    // discount, VAT, net price and total.
    void recalculatePurchaseLine();
    // The percents the line is worked with: each shown in its label and kept as the single the
    // label's text reads as ("24 %", "14.5 %"; a text without " %" as its leading number), so
    // that the line works with the figure the user sees. Kept until the next one is shown; a new
    // line shows a VAT of "0 %".
    enum class LinePercent { Purchase, Annual, Vat };
    void showLinePercent(LinePercent percent, const std::string& shown);
    // The VAT percent the line is worked with, as its label ova(6) shows it.
    float lineVatPercent() const;
    // An entry field got the focus: first in the tab order, white on black, its help line shown.
    void entryFieldGotFocus(ui::TextBox& field, int16_t helpNumber);
    // The caption of the frame worked in takes the installation colour, the other one dark blue.
    void colourFrameWorkedIn(const ui::Frame& frame);

    // What the register list opened from a field does here (goods_list_callers.cpp): the supplier
    // ("H"), supplier group ("G") and address ("N") lists fill the supplier frame and start a new
    // line, the product list (any other kind) begins a line with the product.
    search::RegisterListCaller registerListCaller(std::string_view kind);
    // The product list from the product code field, starting from its text.
    void openProductList(std::optional<int> shift);
    char moduleLetter() const override { return core::kGoodsReceiptModule; }
    ui::Label& helpLine() override { return ohje; }
    // The purchase line's fields (goods_receipt_entry_fields.cpp).
    void clearEntryFields(core::Till& till) override;
    void enableEntryFields(core::Till& till, bool unlock) override;
    ui::TextBox& productCode() override { return Tkoodi2; }
    ui::TextBox& productNotes() override { return mpanot; }
    ui::Label& incomingGoodsLine() override { return mes; }
    void keepIncomingGoodsNote(bool stands) override { incomingGoodsNote_ = stands; }
    bool incomingGoodsNoteShown() const { return incomingGoodsNote_; }
    const ui::TextBox& partyCode() const override { return akoodi2; }
    ui::TextBox& partyCode() override { return akoodi2; }
    ui::TextBox& addressBlock() override { return torek[0]; }
    ui::Frame& partyFrame() override { return toFrame; }
    // The supplier frame's caption: the voucher's supplier as named there, "Toimittaja" for none.
    void captionPartyFrame(const std::string& caption) override;
    const std::string& voucherSupplierCaption() const { return voucherSupplierCaption_; }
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
    // The key name of the product's supplier, kept as the line shows its product.
    std::string frameSupplier() const override { return lineSupplierKeyName_; }
    void keepLineSupplier(std::string keyName) { lineSupplierKeyName_ = std::move(keyName); }
    // The voucher's facts of the goods receipt's part of the till (purchase_voucher.cpp).
    bool voucherHasLines(const core::Till& till) const override;
    platform::Currency voucherValue(const core::Till& till) const override;
    void endVoucherNumber(core::Till& till) override;
    void endVoucherLines(core::Till& till) override;

  protected:
    void design() override;

  private:
    // Load: the window's place, the arrows' colours and the pick-up notice variant.
    void placeAndColour();
    void placeSupplierFrame();
    void placeLineFrame();
    void placePickUpNoticeForm();
    // The common field behaviour (goods_receipt_focus.cpp).
    void wireEntryFields();
    // The window's hot keys (goods_receipt_keys.cpp): key down only while not inSupplierText;
    // a key taken reaches no field.
    void windowKeyDown(int& keyCode, int& shift);
    void windowKeyUp(int& keyCode, int& shift);
    void windowKeyPress(int& keyAscii);
    void printPickupNoticeLog();
    void openSupplierList(std::optional<int> shift);
    void openGroupList(std::optional<int> shift);
    search::RegisterListCaller supplierListCaller();
    search::RegisterListCaller supplierGroupListCaller();
    search::RegisterListCaller addressListCaller();
    search::RegisterListCaller productListCaller();
    // The code field's marks, which a supplier pick takes off as it starts a new line.
    search::CallingField productCodeField();

    core::Till& till_;
    SupplierHeader supplierHeader_{till_, *this};
    ProductCodeEntry productCodeEntry_{till_, *this};
    LineNameAndNotes lineNameAndNotes_{till_, *this};
    PurchaseLineFields purchaseLineFields_{till_, *this};
    bool showsProductHistory_ = false;
    bool incomingGoodsNote_ = false;
    // The purchase discount, annual discount and VAT percents, by LinePercent.
    std::array<float, 3> linePercents_{};
    std::string voucherSupplierCaption_;
    std::string lineSupplierKeyName_;
};

}  // namespace goodsin
