/*
 * Saves the bytes of records about to be overwritten and puts them back on rollback. The journal
 * is only measured, at construction, so the object must exist before the commit appends to it.
 */
#include "sale/voucher_undo.h"

#include <algorithm>
#include <stdexcept>

#include "core/record_files.h"
#include "core/till.h"

namespace sale {

VoucherUndo::VoucherUndo(core::Till& till)
    : till_(till), journalLength_(till.files.at(core::kJournalSlot).size()) {}

void VoucherUndo::keep(int slot, int32_t recordNumber, std::size_t recordLength) {
    // Record numbers start at 1: record 3 of 100 bytes lies at 2 * 100 = 200. Widening both
    // factors first keeps the product from overflowing 32 bits.
    const int64_t offset =
        static_cast<int64_t>(recordNumber - 1) * static_cast<int64_t>(recordLength);
    const bool known = std::any_of(kept_.begin(), kept_.end(), [&](const Kept& kept) {
        return kept.slot == slot && kept.offset == offset;
    });
    if (known) return;
    Kept kept{slot, offset, std::vector<char>(recordLength)};
    const std::size_t read = till_.files.at(slot).readAt(offset, kept.bytes);
    // A record past the end of its file was appended by the commit: nothing to restore.
    if (read < recordLength) return;
    kept_.push_back(std::move(kept));
}

void VoucherUndo::rollBack() {
    for (auto kept = kept_.rbegin(); kept != kept_.rend(); ++kept) {
        till_.files.at(kept->slot).writeAt(kept->offset, kept->bytes);
    }
    till_.files.at(core::kJournalSlot).truncate(journalLength_);
}

}  // namespace sale
