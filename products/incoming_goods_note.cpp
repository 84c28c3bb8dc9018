/*
 * Shows a product's note of expected goods in the module window in front and writes an edited note
 * back to the product record. Showing also fills the dialog, so the dialog and the note line start
 * from the same product buffer. Saving takes the day, quantity and change flag from the dialog and
 * the notes text from the window, rereads the record inside the write bracket, and replaces just
 * the fields concerned. Quantities are stored as whole numbers, pieces or cents, and converted on
 * the way in and out.
 */
#include "products/incoming_goods_note.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/item_index.h"
#include "core/messages.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "products/incoming_goods_dialog.h"
#include "products/product_fields.h"
#include "ui/controls.h"

namespace products {

namespace {

using platform::Currency;

constexpr int kNotesHeight = 780;
// The notes box gives room to the note line below it.
constexpr int kNotesHeightWithNote = 520;
constexpr std::size_t kNotesLength = 200;

// The module window in front when it shows products: the sale, the products or the goods receipt.
ProductFields* productModuleWindow(const core::Till& till) {
    return core::loaded(core::frontModuleView<ProductFields>(till));
}

std::string noteLine(const core::Till& till, const ProductRecord& product) {
    if (keepsPurchaseValues(till)) return " OSTOARVO :  " + incomingQuantityText(till, product);
    return " TULOSSA :  " + incomingQuantityText(till, product) + " " +
           platform::trimRight(product.unit.view()) + "  /  " +
           core::formatDateLong(product.incomingDate);
}

// The stored whole number of the quantity field: the value read to four decimals (times 100 for a
// purchase value, which is kept in cents), halves to the even neighbour. None when it does not fit
// the record's field.
std::optional<int32_t> storedQuantity(const core::Till& till, const std::string& text) {
    const std::optional<Currency> value = Currency::parse(text);
    const int64_t factor = keepsPurchaseValues(till) ? 100 : 1;
    // The limits are divided by the factor rather than the value multiplied, so the test itself
    // cannot overflow. Past this line the multiplication fits 64 bits.
    if (!value || value->raw() > INT64_MAX / factor || value->raw() < INT64_MIN / factor)
        return std::nullopt;
    const int64_t tenThousandths = value->raw() * factor;
    const int64_t whole = tenThousandths / Currency::kScale;
    // Division truncates toward zero and the remainder keeps the sign of the value: -3.5 gives
    // whole -3 and rest -5000. Hence the absolute value below and the step of -1 for a negative
    // rest.
    const int64_t rest = tenThousandths % Currency::kScale;
    int64_t rounded = whole;
    const int64_t twice = 2 * (rest < 0 ? -rest : rest);
    // A purchase value of 0.125 gives 125000, so whole 12 with rest 5000, exactly half; 12 is even
    // and stays. For 0.135 the whole is 13, which is odd, so it becomes 14.
    if (twice > Currency::kScale || (twice == Currency::kScale && whole % 2 != 0)) {
        rounded += rest < 0 ? -1 : 1;
    }
    if (rounded < std::numeric_limits<int32_t>::min() ||
        rounded > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(rounded);
}

// A missing record throws, which leaves saveProductMemo before its commit and before it has
// written anything.
ProductRecord rereadProduct(core::Till& till, int32_t recordNumber) {
    const auto stored =
        core::readRecord<ProductRecord>(till.files.at(core::kItemSlot), recordNumber);
    if (!stored) {
        throw std::runtime_error(core::coreFileName(till, core::kItemSlot) + ": tietue " +
                                 std::to_string(recordNumber) + " puuttuu");
    }
    return *stored;
}

}  // namespace

std::string incomingQuantityText(const core::Till& till, const ProductRecord& product) {
    if (keepsPurchaseValues(till)) {
        // Cents times 100 are the ten-thousandths that Currency counts in: 12345 becomes 1234500,
        // shown as 123.45. The widening to 64 bits comes first, as large amounts would overflow 32
        // bits.
        return core::formatTwoDecimals(Currency::fromRaw(int64_t{product.incomingQuantity} * 100));
    }
    return core::formatAmount(Currency::fromUnits(product.incomingQuantity), 100);
}

void showIncomingGoodsNote(core::Till& till) {
    ProductFields* window = productModuleWindow(till);
    if (window == nullptr) return;
    const ProductRecord& product = till.currentProduct;
    ui::TextBox& notes = window->productNotes();
    ui::Label& note = window->incomingGoodsLine();
    window->keepIncomingGoodsNote(product.hasIncomingGoods());
    if (product.hasIncomingGoods()) {
        notes.setHeight(kNotesHeightWithNote);
        note.setCaption(noteLine(till, product));
        note.setVisible(true);
    } else {
        notes.setHeight(kNotesHeight);
        note.setVisible(false);
        note.setCaption("");
    }
    // The dialog must follow the product shown, because saveProductMemo takes the delivery day and
    // the quantity from it.
    till.app->form<IncomingGoodsDialog>(till).preload(till);
}

void saveProductMemo(core::Till& till) {
    ProductFields* window = productModuleWindow(till);
    if (window == nullptr) return;
    const int32_t recordNumber =
        core::holdFoundItem(till, core::findItemByCode(till, window->productCode().text()));
    if (recordNumber == 0) return;
    IncomingGoodsDialog& dialog = till.app->form<IncomingGoodsDialog>(till);
    const std::string notes = platform::trimRight(window->productNotes().text());
    const bool noteChanged = dialog.noteChanged;
    if (!noteChanged && notes == platform::trimRight(till.currentProduct.notes.view())) {
        return;
    }
    std::optional<int32_t> quantity;
    if (noteChanged) {
        // Checked before the write bracket opens, so a refused amount leaves the record as it was.
        // A notes text changed at the same time is not stored either.
        quantity = storedQuantity(till, dialog.tulo[1].text());
        if (!quantity) {
            core::showMessage(till, core::Message::amountTooLarge);
            return;
        }
    }

    core::WriteModeScope bracket(till);
    ProductRecord& product = till.currentProduct;
    // The whole record is written back, so it is read again inside the bracket; older buffer
    // contents would overwrite whatever else had changed in the file. The reference makes this
    // refresh till.currentProduct as well.
    product = rereadProduct(till, recordNumber);
    platform::File& items = till.files.at(core::kItemSlot);
    if (noteChanged) {
        product.incomingDate = dialog.deliveryDay;
        product.incomingQuantity = *quantity;
        product.reservedAmount = Currency();
        // Filling the dialog does not reset the flag, so it is cleared here; otherwise a later
        // save for the notes text alone would store the note again.
        dialog.noteChanged = false;
        product.lastTouchedAt = till.clock.now();
        core::writeRecord(items, recordNumber, product);
        showIncomingGoodsNote(till);
    }
    // Compared with the reread record, not the earlier buffer. When the note and the notes text
    // both changed, the record is written twice within the one bracket.
    if (notes != platform::trimRight(product.notes.view())) {
        product.notes = platform::left(window->productNotes().text(), kNotesLength);
        product.lastTouchedAt = till.clock.now();
        core::writeRecord(items, recordNumber, product);
    }
    bracket.commit();
}

}  // namespace products
