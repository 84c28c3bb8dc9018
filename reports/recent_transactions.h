#pragma once
// The history views printed into the receipt picture of the module window in front, one page of
// at most 21 entries under two heading lines, oldest first, filled out to 21 lines:
//
// - in the sale window the customer's latest sale lines ("Asiakkaan viimeiset tapahtumat"),
// - in the goods-in window the records chained to the supplier ("Toimittajan viimeiset
//   tapahtumat"), or, while the receipt frame shows the product's history ("Tuotteen
//   ostohistoria"), the goods-in lines of the product with their suppliers.
//
// The views only read, and keep nothing but ReportsState::historyPosition, the newest journal
// record that the next older page may show (shared by the customer and supplier views): every
// page walks its chain again from the newest record. A link that points past the journal or not
// below the record naming it ends a walk with what it collected.

#include <cstdint>
#include <string>

namespace core {
struct Till;
}

namespace ui {
class Frame;
class PictureBox;
}  // namespace ui

namespace reports {

// The sale window as the customer view reaches it: the customer field akoodi0, the receipt
// picture myykuitti and its frame piFrame.
class CustomerHistoryView {
  public:
    virtual std::string historyCustomerCode() const = 0;
    virtual ui::PictureBox& historyPicture() = 0;
    virtual ui::Frame& historyFrame() = 0;

  protected:
    ~CustomerHistoryView() = default;
};

// Step 20 shows the next older page (entries at or below historyPosition); any other step the
// newest page. The product view always shows its newest page. An empty or blank party field
// leaves the picture cleared.
void showRecentTransactions(core::Till& till, int16_t step);

}  // namespace reports
