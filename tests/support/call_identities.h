#pragma once
// A journal with the payment terminal's call identities blanked in the closing records paid on the
// terminal: each call draws its own, so a payment made again after a cut carries another, and a
// comparison with an uncut run holds everything else to the byte.

#include <string>

#include "core/log_record.h"
#include "tests/support/record_bytes.h"

namespace testing_support {

inline std::string withoutCallIdentities(const std::string& journal) {
    std::string blanked;
    for (core::LogRecord record : recordsOf<core::LogRecord>(journal)) {
        const bool closing = record.recordType.str() == "A" || record.recordType.str() == "N";
        // The terminal stores a bank card's voucher under 7 and a credit card's under 8.
        if (closing && (record.attribute == 7 || record.attribute == 8)) record.documentText = "";
        blanked += bytesOf(record);
    }
    return blanked + journal.substr(journal.size() - journal.size() % core::LogRecord::kSize);
}

}  // namespace testing_support
