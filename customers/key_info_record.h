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
// front. appendEmptyRecord adds the blank record of the key being created (write-mode bracket).
// Until the party windows are built, loadIntoForm only writes the address block of the customer
// (sale window, akoodi0 into asrek(0)) or supplier (goods receipt, akoodi2 into torek(0)) and
// records its call ("maintainKeyInfoRecord", detail "1"); showPaymentTerm (STAND-IN until the
// customer information records are built) records its call (detail "3") and gives the empty
// term: the tag of the invoice question dialog cdkys becomes ""; the other loads and saves throw.
void maintainKeyInfoRecord(core::Till& till, KeyInfoOperation operation);

}  // namespace customers
