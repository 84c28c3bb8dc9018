/*
 * Turns a product's chain of journal records into a fixed table of text lines and prints it in the
 * product window. The product record holds the link to its newest journal record, and each record
 * links to the one before it, so the rows are gathered newest first and then reversed. Building
 * the lines needs only the journal, the product and a date; the drawing function supplies these
 * from the till and does nothing when the window is not there to take them.
 */
#include "devices/product_event_log.h"

#include <cstddef>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/file_table.h"
#include "core/log_record.h"
#include "core/module_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/window_service.h"
#include "core/window_views.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "ui/controls.h"

namespace devices {

using namespace platform::literals;
using platform::Currency;

namespace {

constexpr std::size_t kEventRows = 20;
const std::string kEventLogRule = " ------------------------------------ ";

std::string eventQuantityAndPrice(Currency quantity, Currency price) {
    return core::formatAmount(quantity, -11) + core::formatAmount(price, 11);
}

// An inventory line keeps the counted quantity and price beside the ones it replaced: a count
// shows the change of quantity at the price that explains the change of value, a price change
// alone the change of price.
std::string inventoryColumns(const core::LogRecord& record) {
    const Currency counted = record.amount3;
    const Currency before = record.amount4;
    const Currency price = record.amount2;
    // The change in stock value is spread over the change in quantity: 10 at 2.00 counted as 12 at
    // 2.50 gives 30.00 - 20.00 = 10.00, shown as 2 at 5.00. The branch is taken only when the
    // quantities differ, so the divisor is not zero.
    const Currency valueChange =
        platform::times(counted, price) - platform::times(before, record.amount5);
    if (counted != before) {
        const Currency change = counted - before;
        return "   inv" + eventQuantityAndPrice(change, platform::quotient(valueChange, change));
    }
    // With the quantity unchanged the division gives the price difference: 8 going from 2.00 to
    // 2.50 shows 8 at 0.50. A zero count has nothing to divide by and shows the new price itself.
    if (counted.raw() != 0) {
        return "   hin" + eventQuantityAndPrice(counted, platform::quotient(valueChange, counted));
    }
    return "   hin" + eventQuantityAndPrice(counted, price);
}

std::string eventRow(const core::LogRecord& record) {
    std::string row = " " + core::formatDateShort(record.eventTime);
    // Lines of items kept outside stock carry the letter in lower case.
    switch (platform::upperChar(record.recordType.view()[0])) {
        case 'H':
            return row + "   ost" + eventQuantityAndPrice(record.amount3, record.amount2);
        case 'M':
            // The quantity changes sign here, so a sale recorded as 3 shows as -3.
            return row + "   myy" + eventQuantityAndPrice(-record.amount3, record.amount2);
        case 'I':
            return row + inventoryColumns(record);
        case 'P':
            return row + "   nimikekoodi on perustettu";
        case 'V':
            return row + "   nimiketietoja on muutettu";
        default:
            return row;
    }
}

// The newest events first, at most 20.
std::vector<std::string> newestEventRows(const platform::File& journal, int32_t head) {
    std::vector<std::string> rows;
    int32_t link = head;
    while (link > 0) {
        const auto record = core::readRecord<core::LogRecord>(journal, link);
        // The limit is tested after the read, so a long chain is read up to its 21st record, which
        // is then dropped.
        if (!record || rows.size() == kEventRows) break;
        rows.push_back(eventRow(*record));
        // A link always leads back to an older record; any other is damage.
        if (record->productChainLink >= link) break;
        link = record->productChainLink;
    }
    return rows;
}

}  // namespace

std::vector<std::string> productEventLogLines(const platform::File& journal,
                                              const products::ProductRecord& product,
                                              double today) {
    const std::vector<std::string> newest = newestEventRows(journal, product.lastLogRecord);
    std::vector<std::string> lines = {" PÄIVÄTTY   TAP      MÄÄRÄ      HINTA "_w, kEventLogRule};
    // Reversed, so the oldest of the gathered events stands at the top.
    lines.insert(lines.end(), newest.rbegin(), newest.rend());
    // Dotted rows fill the table to 20, so 3 events bring 17 of them and the result is 25 lines
    // whatever the chain holds.
    for (std::size_t filler = newest.size(); filler < kEventRows; ++filler) {
        lines.push_back(" " + std::string(36, '.'));
    }
    lines.push_back(kEventLogRule);
    lines.push_back(
        " " + core::formatDateShort(today) + "   YHT " +
        core::formatAmount(product.stockQuantity, -10) +
        core::formatAmount(platform::times(product.stockQuantity, product.averagePrice), 11));
    lines.push_back(kEventLogRule);
    return lines;
}

void showProductEventLog(core::Till& till) {
    // Checked before the window is asked for, so a call from another module leaves the pane alone.
    if (till.currentModule != core::kProductsModule) return;
    ProductEventLogView* view =
        core::windowView<ProductEventLogView>(core::windowService(till).productsWindow(till));
    if (view == nullptr) return;
    ui::PictureBox& picture = view->eventLogPicture();
    picture.cls();
    view->eventLogFrame().setCaption("Tapahtumaloki");
    for (const std::string& line : productEventLogLines(till.files.at(core::kJournalSlot),
                                                        till.currentProduct, till.clock.now())) {
        picture.print(line);
    }
}

}  // namespace devices
