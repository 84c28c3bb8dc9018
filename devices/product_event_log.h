#pragma once
// The product's event log in the product window's receipt pane: the latest 20 events of the
// product's journal chain, oldest first, as a 38-column table closed by today's stock and its
// value. Only the product module draws it; nothing goes to paper.
//
//      PÄIVÄTTY   TAP      MÄÄRÄ      HINTA
//      ------------------------------------
//      15.03.23   ost         10       2.00     goods in: quantity, purchase price
//      ...        (20 rows, the rest dotted)
//      ------------------------------------
//      15.03.23   YHT        8        16.00     stock, stock x average price
//      ------------------------------------
//
// The product window is built above the devices, so it offers its pane through
// ProductEventLogView.

#include <string>
#include <vector>

namespace core {
struct Till;
}  // namespace core

namespace platform {
class File;
}  // namespace platform

namespace products {
struct ProductRecord;
}  // namespace products

namespace ui {
class Frame;
class PictureBox;
}  // namespace ui

namespace devices {

class ProductEventLogView {
  public:
    // The picture tuokuitti and the frame piFrame around it.
    virtual ui::PictureBox& eventLogPicture() = 0;
    virtual ui::Frame& eventLogFrame() = 0;

  protected:
    ~ProductEventLogView() = default;
};

// The 25 lines of the log of `product` in the journal DALMO.004, with the total row dated
// `today`. The chain is read no further than its 21st record; a link that does not lead back to
// an older record, or one beyond the journal, ends the rows there (a damaged chain never loops or
// shows another product's events).
std::vector<std::string> productEventLogLines(const platform::File& journal,
                                              const products::ProductRecord& product, double today);

// Draws the log of Till::products.currentProduct into the product window, under the caption
// "Tapahtumaloki"; nothing unless the product module is in front.
void showProductEventLog(core::Till& till);

}  // namespace devices
