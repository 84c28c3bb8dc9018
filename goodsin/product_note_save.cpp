/*
 * Carries a note typed during goods receipt into the product register. The code is resolved to a
 * record number, then the record is read again inside a write bracket, copied into the till's
 * shared product buffer and written back only if the note differs. An unknown code and a record
 * gone by the second read end alike, with the same message and false.
 */
#include "goodsin/product_note_save.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/file_table.h"
#include "core/item_index.h"
#include "core/messages.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "products/product_record.h"

namespace goodsin {

namespace {

constexpr std::size_t kStoredNoteLength = 200;

}  // namespace

bool saveProductNoteFromGoodsReceipt(core::Till& till, std::string_view code,
                                     std::string_view note) {
    const int32_t recordNumber = core::findItemByCode(till, code).recordNumber;
    if (recordNumber == 0) {
        core::showMessage(till, core::Message::productNotInRegister);
        return false;
    }
    core::WriteModeScope bracket(till);
    platform::File& items = till.files.at(core::kItemSlot);
    // Read again under the lock: another till may have changed the product since it was found.
    const std::optional<products::ProductRecord> stored =
        core::readRecord<products::ProductRecord>(items, recordNumber);
    if (!stored) {
        // Nothing was written, but the bracket is still committed first so that it is not held
        // open while the message is shown.
        bracket.commit();
        core::showMessage(till, core::Message::productNotInRegister);
        return false;
    }
    // A reference: the new note and time also stay in the till's buffer after the return.
    products::ProductRecord& product = till.currentProduct;
    product = *stored;
    if (platform::trimRight(note) != platform::trimRight(product.notes.view())) {
        product.notes = platform::left(note, kStoredNoteLength);
        product.lastTouchedAt = till.clock.now();
        core::writeRecord(items, recordNumber, product);
    }
    bracket.commit();
    return true;
}

}  // namespace goodsin
