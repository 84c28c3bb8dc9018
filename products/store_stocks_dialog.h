#pragma once
// The dialog cdlas " Tuotevarastot myymälöittäin": one line for each store of the chain with the
// quantity of the product `productCode`. The stores come from Varasto.Lst
// (15-byte records: the name in 13 characters, CR LF; a store's number is its place), read once
// when the dialog loads; the quantities from Varasto.Dat (24-byte records sorted by their key,
// the code in 13 characters and the store number in three digits, then the quantity as a
// currency value), read afresh at every showing. Both files come from an outside program and
// are only read. Closing only hides the dialog.

#include <string>

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace products {

class StoreStocksDialog : public ui::Form {
  public:
    StoreStocksDialog(ui::Application& app, core::Till& till);

    // The store lines, in a fixed-pitch font.
    ui::ListBox Lista{*this, "Lista"};
    // Hidden: the store names as the lines show them.
    ui::ListBox yrlist{*this, "yrlist"};
    ui::CommandButton Command{*this, "Command"};
    // The product whose stocks the dialog shows; forgotten when it is loaded again.
    std::string productCode;

    // Fills Lista for the product `productCode`: each store's name padded or cut to 20
    // characters, then its quantity in the general number format right-aligned in 9 (0 where
    // Varasto.Dat has no record). With more than 24 stores the list takes the focus to scroll and
    // Ok is disabled.
    void haemuut();

    // Most stores the list shows at once; more scroll.
    static constexpr int kVisibleStores = 24;

  protected:
    void design() override;

  private:
    void loadStoreNames();
    void listGotFocus();

    core::Till& till_;
};

}  // namespace products
