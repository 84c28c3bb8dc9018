#pragma once
// A person (user) as stored in the item file DALMO.002 beside the products: the same 356-byte
// record under a key of ten characters of code 1 and the person's three-letter code, so that
// persons sort before every product in the item index.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace users {

using platform::FixedString;

inline constexpr char kPersonKeyMark = '\x01';

// A key of the item index that names a person rather than a product.
inline bool isPersonKey(std::string_view key) {
    return !key.empty() && key[0] == kPersonKeyMark;
}
// The item index key of the person with a three-letter code.
inline std::string personKeyOf(std::string_view code) {
    return std::string(10, kPersonKeyMark) + std::string(code.substr(0, 3));
}

// Index into PersonRecord::rights and into the rights boxes of the personnel register.
enum class AccessRight : int {
    Sale = 0,              // "Kassamyynti": till sale and invoicing
    Products = 1,          // "Tuotetiedot"
    GoodsReceipt = 2,      // "Tavarantulo"
    Reports = 3,           // "Raportointi"
    CustomerBenefits = 4,  // "Asiakasedut"
    PaymentCards = 5,      // "Maksukortit": opens nothing
    Users = 6,             // "Käyttöluvat"
    Settings = 7,          // "Määrittelyt"
};
inline constexpr int kAccessRightCount = 8;

// The eight rights, 1 granted and 0 not, stored as 16-bit integers.
struct AccessRights {
    std::array<int16_t, kAccessRightCount> flags{};

    int16_t& operator[](AccessRight right) { return flags[static_cast<std::size_t>(right)]; }
    int16_t operator[](AccessRight right) const { return flags[static_cast<std::size_t>(right)]; }

    static constexpr std::size_t kSize = 16;
    template <class V>
    constexpr void fields(V& v) {
        for (auto& flag : flags) v(flag);
    }
};

struct PersonRecord {
    FixedString<13> personKey;
    FixedString<25> personName;         // upper case
    FixedString<10> scrambledPassword;  // the password as scramblePassword mode 1 stores it
    AccessRights rights;
    FixedString<20> reserved1;
    double replacedAt = 0;  // on a version in DALMO.003: when it was replaced
    double validFrom = 0;   // restamped by every user-log event of the person
    double lastTouchedAt = 0;
    FixedString<2> storeId;  // store of the till where the person was created
    FixedString<3> recordedBy;
    int32_t lastLogRecord = 0;    // journal record of this version's save event
    int32_t previousVersion = 0;  // DALMO.003 record of the previous version; 0 = none
    FixedString<235> reserved2;

    // The three-letter code: the last three characters of the key.
    std::string code() const { return std::string(personKey.view().substr(10, 3)); }

    static constexpr std::size_t kSize = 356;
    template <class V>
    constexpr void fields(V& v) {
        v(personKey), v(personName), v(scrambledPassword), v(rights), v(reserved1), v(replacedAt),
            v(validFrom), v(lastTouchedAt), v(storeId), v(recordedBy), v(lastLogRecord),
            v(previousVersion), v(reserved2);
    }
};
static_assert(platform::checkRecordSize<PersonRecord>());

}  // namespace users
