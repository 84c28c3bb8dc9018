#pragma once
// The 39-byte record of DALMO.018, parallel to the key register: record n belongs to key record n
// of DALMO.005. It holds a supplier's state with the compensation, the purchase amount its
// purchase-price allocation spread and an invoice reference. The supplier state dialog cdmemo
// creates and writes the records; the goods receipt's supplier load and the register listing of
// the suppliers read the state.

#include <cstddef>
#include <cstdint>

#include "platform/currency.h"
#include "platform/fixed_string.h"
#include "platform/record_codec.h"
#include "platform/text.h"

namespace goodsin {

// The states, in the order of the dialog's list ("Kesken", "Päätetty", "Lopetettu"): the digit
// stored is the position in it.
enum class SupplierState : int { InProgress = 0, Concluded = 1, Discontinued = 2 };

struct KeyExtraRecord {
    // The state digit; blank reads as "0".
    platform::FixedString<1> state;
    // The day of the key's oldest journal event when the record was made, or of journal record 1.
    int32_t createdDay = 0;
    platform::Currency compensation;
    platform::Currency purchase;
    // 0 when made, never written since.
    platform::Currency spareAmount;
    platform::FixedString<10> invoiceText;

    // The state's numeric value: the leading number of its digit, 0 for a blank.
    long stateValue() const { return platform::leadingNumber(state.view()); }

    static constexpr std::size_t kSize = 39;
    template <class V>
    constexpr void fields(V& v) {
        v(state), v(createdDay), v(compensation), v(purchase), v(spareAmount), v(invoiceText);
    }
};
static_assert(platform::checkRecordSize<KeyExtraRecord>());

}  // namespace goodsin
