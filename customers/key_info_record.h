#pragma once
// The information record of DALMO.014 that runs parallel to the key register: record n belongs to
// key record n of DALMO.005, whatever the key's type. The layout is header-only because the key
// register in core appends the blank record of every key it creates.

#include <cstdint>

#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace core {
struct Till;
}

namespace customers {

struct KeyInfoRecord {
    // Name and address block, lines separated by CR LF; the first line is the party's name.
    platform::FixedString<124> infoText;
    // Free notes carrying the tags other parts of the system look for.
    platform::FixedString<184> notesText;
    float discountPercent = 0;
    // Key record number of the party's group; 1 in a fresh record.
    int32_t groupRecordNumber = 1;

    static constexpr std::size_t kSize = 316;
    template <class V>
    constexpr void fields(V& v) {
        v(infoText), v(notesText), v(discountPercent), v(groupRecordNumber);
    }
};
static_assert(platform::checkRecordSize<KeyInfoRecord>());

enum class KeyInfoOperation : int16_t {
    saveFromForm = 0,
    loadIntoForm = 1,
    showPaymentTerm = 3,
    storePaymentTerm = 4,
    appendEmptyRecord = 99,
};

// Moves a party's information record between DALMO.014 and the party fields of the window in
// front: the sale window's customer while currentModule is "0", else the goods receipt's supplier.
// saveFromForm stores the fields in a write-mode bracket of its own; loadIntoForm shows the party;
// showPaymentTerm puts the sale customer's "ME=" term into the current payment term and the
// invoice questions' stored term; storePaymentTerm stores the current payment term in the party's
// notes, inside the caller's bracket; appendEmptyRecord adds the blank record of the key being
// created (write-mode bracket). The load and the term shown find or create the party's key. Any
// other value does nothing.
void maintainKeyInfoRecord(core::Till& till, KeyInfoOperation operation);

}  // namespace customers
