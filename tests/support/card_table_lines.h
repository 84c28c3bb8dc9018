#pragma once
// Lines of the card tables laid out by their columns, and blacklist records by their bytes, for
// fixture data folders.

#include <string>

#include "tests/support/text_columns.h"

namespace testing_support {

// A 70-column card range line (DALMO.009): prefix, name, usage digits, the cash withdrawal and
// domestic marks, the connection codes of usages 1, 2 and 3.
inline std::string cardRangeLine(const std::string& prefix, const std::string& name,
                                 const std::string& usages, bool cashWithdrawal, bool domestic,
                                 const std::string& connection1 = {},
                                 const std::string& connection2 = {},
                                 const std::string& connection3 = {}) {
    return padded(padded(prefix, 10) + padded(name, 35) + padded(usages, 6) +
                      (cashWithdrawal ? "K" : " ") + " " + (domestic ? "X" : " ") + " " +
                      padded(connection1, 2) + " " + padded(connection2, 2) + " " +
                      padded(connection3, 2),
                  70);
}

// A 79-column card terms line (DALMO.011): amounts 0, 5000, 100 and 9999, a phone, a merchant
// number and the industry code.
inline std::string cardTermsLine(const std::string& prefix, char usage,
                                 const std::string& connection,
                                 const std::string& industry = "5411") {
    return padded(prefix, 10) + usage + padded("0", 8) + padded("5000", 8) + padded("100", 8) +
           padded("9999", 8) + padded(connection, 2) + padded("0101234567", 12) +
           padded("0001234", 11) + padded(industry, 11);
}

// A card terms line as above with the amounts of its limits given (blank for none): the minimum
// purchase, the identification limit, the authorisation limit and the maximum purchase.
inline std::string cardTermsLineWithLimits(const std::string& prefix, char usage,
                                           const std::string& connection,
                                           const std::string& minimum,
                                           const std::string& identification,
                                           const std::string& authorisation,
                                           const std::string& maximum) {
    return padded(prefix, 10) + usage + padded(minimum, 8) + padded(identification, 8) +
           padded(authorisation, 8) + padded(maximum, 8) + padded(connection, 2) +
           padded("0101234567", 12) + padded("0001234", 11) + padded("5411", 11);
}

// A 23-byte blacklist record (DALMO.012).
inline std::string blacklistRecord(const std::string& number19, char exact, char range) {
    return number19 + exact + range + "\r\n";
}

// The two end records of every blacklist around `records`.
inline std::string blacklistWith(const std::string& records) {
    return blacklistRecord(std::string(19, '0'), '9', '9') + records +
           blacklistRecord(std::string(19, '9'), '9', '9');
}

}  // namespace testing_support
