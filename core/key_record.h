#pragma once
// The 43-byte key record of DALMO.005 and of its sorted copy DALMO.006. Customers, suppliers,
// groups, classes and customer benefits are all keys of one register; the first letter of the key
// tells which.

#include <cstdint>

#include "platform/currency.h"
#include "platform/fixed_string.h"
#include "platform/record_codec.h"
#include "platform/text.h"

namespace core {

enum class KeyType : char {
    Customer = 'A',
    Supplier = 'H',
    ProductGroup = 'R',
    ProductClass = 'S',
    CustomerGroup = 'C',
    SupplierGroup = 'G',
    CustomerBenefit = 'D',
    HeaderOnly = 'Y',  // "Y*" exists only as a header key
    Empty = '*',       // the empty key "**"
};

inline constexpr std::size_t kKeyLength = 26;

struct KeyRecord {
    // Own number in DALMO.005; in DALMO.006 it points back there.
    int32_t recordNumber = 0;
    // Type letter and code or name.
    platform::FixedString<kKeyLength> key;
    // "1" passive (hidden from search lists unless asked for); "0" or blank active.
    platform::FixedString<1> passiveFlag;
    // A customer's sales account balance; a supplier's memo text length; otherwise 0.
    platform::Currency amount;
    // Head of the key's journal chain, 0 = none; supplier keys are created with it negated.
    int32_t lastEventRecord = 0;

    KeyType type() const { return static_cast<KeyType>(key.view()[0]); }
    bool isPassive() const { return platform::leadingNumber(passiveFlag.view()) > 0; }

    static constexpr std::size_t kSize = 43;
    template <class V>
    constexpr void fields(V& v) {
        v(recordNumber), v(key), v(passiveFlag), v(amount), v(lastEventRecord);
    }
};
static_assert(platform::checkRecordSize<KeyRecord>());

}  // namespace core
