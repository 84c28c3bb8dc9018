/*
 * Shows the extracted order rows as fixed-width text and carries the selected one back into the
 * goods-receipt window. Loading numbers the order rows from 1 and stores that number as item data,
 * which stays with a row wherever sorting puts it. A selection cuts quantity and price back out of
 * the displayed text, whereas the order id is looked up in orderIds_ by the item data. Loading
 * must therefore come before a selection is used, and it also saves the line's own price before a
 * selection can overwrite it.
 */
#include "goodsin/order_row_dialog.h"

#include <algorithm>

#include "core/amount_format.h"
#include "core/field_help.h"
#include "core/main_window.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/order_books.h"
#include "platform/file.h"
#include "platform/record_codec.h"
#include "platform/text.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace goodsin {

namespace {

constexpr int16_t kOrderRowHelp = 163;
constexpr int kOrderRowHeight = 300;
constexpr int kOrderListMostHeight = 3000;
constexpr int kOrderDialogExtraHeight = 900;
constexpr int kOrderListTop = 120;
constexpr int kOrderListLeft = 120;
constexpr int kOrderListWidth = 5100;
constexpr int kOrderDialogWidth = kOrderListWidth + 2 * kOrderListLeft + 90;
constexpr std::size_t kShownIdWidth = 13;
constexpr ui::Color kOrderListGrey = ui::rgb(224, 224, 224);

// Columns 15-22 and 27-40 of a list row: the quantity and the price.
constexpr std::size_t kRowQuantityAt = 14;
constexpr std::size_t kRowQuantityWidth = 8;
constexpr std::size_t kRowPriceAt = 26;
constexpr std::size_t kRowPriceWidth = 14;

// The widths fix where rowColumns later cuts: 1 + 13 puts the quantity at offset 14, 8 more and
// the unit's 4 put the price at 26. Changing a width here means changing the kRow constants too.
std::string orderListRow(const OrderBookRecord& row, const std::string& unit) {
    return " " + core::padRight(row.orderId.view().substr(0, kShownIdWidth), kShownIdWidth) +
           core::formatAmount(row.quantity, -8) + core::alignRight(unit, 4) +
           core::formatAmount(row.price, 14);
}

// The bounds check lets a row shorter than the column, such as the empty one, give "" where substr
// would throw.
std::string rowColumns(const std::string& row, std::size_t at, std::size_t width) {
    return at < row.size() ? platform::trim(std::string_view(row).substr(at, width)) : "";
}

}  // namespace

OrderRowDialog::OrderRowDialog(ui::Application& app, core::Till& till)
    : Form(app, "cdoti"), till_(till) {
    onLoad = [this] { loadRows(); };
    Lista.onClick = [this] { fillLine(); };
    Lista.onGotFocus = [this] {
        // Index 0 is the empty row, so at least two entries are needed before an order row can be
        // selected.
        if (isShown() && Lista.listCount() > 1) Lista.setListIndex(1);
    };
    Lista.onKeyDown = [this](int& keyCode, int&) { keyDown(keyCode); };
    // A typed letter would jump to a row that starts with it; every key but the arrows closes.
    Lista.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
}

void OrderRowDialog::design() {
    setCaption(" Ostotilaukseen kohdistus");
    setBorderStyle(ui::kBorderFixedDialog);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    Lista.move(kOrderListLeft, kOrderListTop, kOrderListWidth, kOrderRowHeight);
    Lista.setFontName("Courier New");
    Lista.setFontSize(9.75);
    Lista.setBackColor(kOrderListGrey);
    Lista.setSorted(true);
    move(0, 0, kOrderDialogWidth, kOrderRowHeight + kOrderDialogExtraHeight);
}

void OrderRowDialog::loadRows() {
    GoodsReceiptWindow& cfost = till_.app->form<GoodsReceiptWindow>(till_);
    Lista.clear();
    // Slot 0 belongs to the empty row, so item data 0 can mean "no order" and the first order row
    // gets 1.
    orderIds_.assign(1, std::string());
    const std::string unit = till_.goodsin.line.unit;
    const std::string bytes =
        platform::fileExists(openOrderRowsPath(till_))
            ? platform::File::openSharedRead(openOrderRowsPath(till_)).readAll()
            : std::string();
    // Empty text sorts ahead of the order rows, which start with a blank, so this row stays on
    // top.
    Lista.addItem("");
    Lista.setItemData(Lista.newIndex(), 0);
    OrderBookRecord row;
    // Only whole records are listed: with 44-byte records, 100 bytes give rows at 0 and 44, and
    // the last 12 bytes are ignored.
    for (std::size_t at = 0; at + OrderBookRecord::kSize <= bytes.size();
         at += OrderBookRecord::kSize) {
        platform::decodeRecordInto(std::span<const char>(bytes.data() + at, OrderBookRecord::kSize),
                                   row);
        Lista.addItem(orderListRow(row, unit));
        Lista.setItemData(Lista.newIndex(), static_cast<int32_t>(orderIds_.size()));
        orderIds_.push_back(row.orderId.trimmed());
    }
    // Three order rows and the empty one make 1200; from nine order rows on the height stays at
    // 3000.
    const int listHeight = std::min(kOrderRowHeight * Lista.listCount(), kOrderListMostHeight);
    Lista.setHeight(listHeight);
    setHeight(listHeight + kOrderDialogExtraHeight);
    core::centreOnMainWindow(*this);
    ownPrice_ = cfost.osto[1].text();
    core::showFieldHelp(till_, kOrderRowHelp);
}

// Ids that differ only after the 13th character look alike in the list, so the id comes from
// orderIds_ and not from the text.
std::string OrderRowDialog::chosenOrderId() const {
    const int index = Lista.listIndex();
    if (index < 0) return "";
    const auto id = static_cast<std::size_t>(Lista.itemData(index));
    return id < orderIds_.size() ? orderIds_[id] : "";
}

void OrderRowDialog::fillLine() {
    GoodsReceiptWindow& cfost = till_.app->form<GoodsReceiptWindow>(till_);
    const std::string row = Lista.text();
    const int index = Lista.listIndex();
    if (index < 0 || Lista.itemData(index) == 0) {
        cfost.osto[0].setText("");
        cfost.osto[1].setText(ownPrice_);
    } else {
        cfost.osto[0].setText(rowColumns(row, kRowQuantityAt, kRowQuantityWidth));
        cfost.osto[1].setText(rowColumns(row, kRowPriceAt, kRowPriceWidth));
    }
    // Runs after both fields are set, so the line is worked out from a matching quantity and
    // price.
    cfost.laskey();
}

void OrderRowDialog::keyDown(int& keyCode) {
    switch (keyCode) {
        case ui::kKeyUp:
        case ui::kKeyDown:
        // A modifier on its own is no choice yet.
        case ui::kKeyShift:
        case ui::kKeyControl:
        case ui::kKeyMenu:
            return;
        default: {
            keyCode = 0;
            // The code field must not take the focus back as the dialog goes: its focus handler
            // would start the line afresh.
            GoodsReceiptWindow& cfost = till_.app->form<GoodsReceiptWindow>(till_);
            cfost.Tkoodi2.setEnabled(false);
            hide();
            cfost.Tkoodi2.setEnabled(true);
        }
    }
}

}  // namespace goodsin
