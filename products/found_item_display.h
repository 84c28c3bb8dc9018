#pragma once
// The found-item display: after every code field, search-list pick and import, the item that the
// code search has just read (the product buffer or the person buffer) is shown in the module
// window in front, by Till::currentModule: "0" the sale window cfmyy, "1" the product window
// cftuo, "2" the goods receipt window cfost, "5" the users window cfmja. With any other window in
// front nothing changes. In the sale and the goods receipt the display also prepares the line
// about to be entered.
//
// The sale, goods receipt and users windows belong to subsystems built above the product
// register, so each window shows the item itself through FoundItemView, found as the module
// window of the letter in front. No data file is written.

#include "ui/colors.h"

namespace core {
struct Till;
}  // namespace core

namespace products {

class FoundItemView {
  public:
    // Shows the product buffer (the users window: the person buffer) in the window.
    virtual void showFoundItem(core::Till& till) = 0;

  protected:
    ~FoundItemView() = default;
};

void showFoundItem(core::Till& till);

// The stock shown in the sale and goods receipt: red below the alert limit, else light grey.
inline constexpr ui::Color kStockBelowAlertColor = ui::rgb(255, 0, 0);
inline constexpr ui::Color kStockColor = ui::rgb(224, 224, 224);

// A pick from the search window's register list is in progress (the list haen visible with its
// tag): the display then only shows the item, and the calling field finishes the work when it
// gets the focus back.
bool searchPickInProgress(const core::Till& till);

}  // namespace products
