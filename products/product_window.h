#pragma once
// The product window cftuo, a child of the main window, loaded hidden at login and brought to the
// front for the product register.
//
// So far it carries only its controls: the code Tkoodi1, the name TNIMI1, the notes mpanot, the
// fields tryh(0) to tryh(10) (group, class, sales price, unit, VAT percent, average price, stock,
// alert limit, next inventory month, second sales price, the passive marker), the inventory label
// invel, the hidden check box Check2, the message line mes, Label5, the frames tuFrame
// ("Tuoterekisteri") and piFrame ("Kuitti") with the history list tuolista drawn into tuokuitti,
// the sorted lists tuoinv and tuonul, the progress bar PrB, the arrow labels Nuoli(0), Nuoli(2)
// and Nuoli(4), and the help line ohje in frohje. It shows a found product whole
// (showFoundItem). "<", ">" or the "<>" key in the code, group or class field, or a click on the
// arrow label beside it, opens the product, group or class list. The field handling and the save
// come with the product register itself.

#include <optional>
#include <string_view>

#include "core/entry_fields.h"
#include "core/module_window.h"
#include "products/found_item_display.h"
#include "products/product_fields.h"
#include "search/list_callers.h"
#include "ui/controls.h"

namespace core {
struct Till;
}

namespace products {

class ProductWindow : public ui::Form,
                      public core::ModuleWindow,
                      public core::EntryFields,
                      public FoundItemView,
                      public ProductFields {
  public:
    ProductWindow(ui::Application& app, core::Till& till);

    ui::TextBox Tkoodi1{*this, "Tkoodi1"};
    ui::TextBox TNIMI1{*this, "TNIMI1"};
    ui::ControlArray<ui::TextBox> tryh{*this, "tryh", 0, 10};
    ui::TextBox mpanot{*this, "mpanot"};
    ui::Label invel{*this, "invel"};
    ui::CheckBox Check2{*this, "Check2"};
    ui::Label mes{*this, "mes"};
    ui::Label Label5{*this, "Label5"};
    ui::Frame tuFrame{*this, "tuFrame"};
    ui::Frame piFrame{*this, "piFrame"};
    ui::ListBox tuolista{*this, "tuolista"};
    ui::PictureBox tuokuitti{*this, "tuokuitti"};
    ui::ListBox tuoinv{*this, "tuoinv"};
    ui::ListBox tuonul{*this, "tuonul"};
    ui::ProgressBar PrB{*this, "PrB"};
    ui::ControlArray<ui::Label> Nuoli{*this, "Nuoli", {0, 2, 4}};
    ui::Frame frohje{*this, "frohje"};
    ui::Label ohje{*this, "ohje"};

    // Every field of the product buffer, the supplier in the frame caption and the incoming-goods
    // note; then the fields are unlocked.
    void showFoundItem(core::Till& till) override;

    // What the register list opened from a field does here: the group ("R") and class ("S")
    // lists fill their field, the product list (any other kind) browses the products; PrintScreen
    // in it prints a label of the product as the fields show it.
    search::RegisterListCaller registerListCaller(std::string_view kind);
    char moduleLetter() const override { return core::kProductsModule; }
    ui::Label& helpLine() override { return ohje; }
    // The product's fields (product_entry_fields.cpp).
    void clearEntryFields(core::Till& till) override;
    void enableEntryFields(core::Till& till, bool unlock) override;
    ui::TextBox& productCode() override { return Tkoodi1; }
    ui::TextBox& productNotes() override { return mpanot; }
    ui::Label& incomingGoodsLine() override { return mes; }

  protected:
    void design() override;

  private:
    // Opens the list of a register field: the code field (-1), the group tryh(0) or the class
    // tryh(1).
    void openList(int field, std::optional<int> shift);
    search::RegisterListCaller productListCaller();
    search::RegisterListCaller nameListCaller(int field);
    // One label of the product shown, when the label printer has a port.
    void printBrowsedLabel();

    core::Till& till_;
};

}  // namespace products
