#pragma once
// In-store EAN-13 codes: a shop prints its own bar codes for goods weighed or priced at the
// counter. Such a code is 13 characters, begins "20" to "25" and carries the product number and
// a value:
//
//     positions 1-2   the prefix: 20, 21, 22 an amount in cents (the digits worth 1, 10 or 100
//                     times); 23, 24, 25 a weight in grams (likewise), kept negative
//     positions 3-8   the product number; when 3-4 are "00" it is positions 5-8 alone
//     positions 9-12  the value digits
//     position 13     the check digit, which the shop's scale has already tested
//
// The sale, the product window and the goods receipt read codes the same way.

#include <optional>
#include <string>
#include <string_view>

namespace products {

struct InStoreCode {
    // The product's own code, 4 or 6 characters.
    std::string productCode;
    // The value as a whole number in text: cents ("1234", "12340"), or grams negated ("-1234").
    std::string value;

    bool operator==(const InStoreCode&) const = default;
};

// The code read as an in-store code; nothing when it is not one (another length or prefix, or a
// "-" anywhere in it): such a code is looked up as it stands. Trailing blanks are ignored.
std::optional<InStoreCode> decodeInStoreCode(std::string_view code);

}  // namespace products
