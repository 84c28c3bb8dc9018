#include "invoicing/invoice_reference.h"

#include <gtest/gtest.h>

#include <string>

namespace invoicing {
namespace {

TEST(InvoiceReference, BaseFollowsTheReceivablesMode) {
    struct Case {
        std::string mode;
        int32_t record;
        std::string expected;
    };
    const Case cases[] = {
        {"On", 123, "12300042"},
        {"On", 123456, "12345600042"},
        // Any other spelling, also of the same word, takes the shop and the document number.
        {"ON", 123, "12RE00042"},
        {"Ei", 123, "12RE00042"},
        {"", 123, "12RE00042"},
    };
    for (const Case& c : cases) {
        const InvoiceReferenceSource source{c.mode, "12", c.record, 42, "RE00042"};
        EXPECT_EQ(invoiceReferenceBase(source), c.expected) << c.mode;
    }
}

TEST(InvoiceReference, CheckDigitAndGrouping) {
    struct Case {
        std::string base;
        std::string printed;
    };
    const Case cases[] = {
        {"12300042", "1230 00424"},         // 46 -> 954
        {"12345600042", "12 34560 00421"},  // 99 -> 901
        {"12RE00042", "12RE0 00427"},       // letters count 0
        {"100000", "10 00009"},
        // Exactly ten with the check digit: no first blank.
        {"123456789", "12345 67897"},
        // 31 nines weigh 1053: past 1000, the last digit of -53 is the check digit.
        {std::string(31, '9'), std::string(22, '9') + " 99999 99993"},
    };
    for (const Case& c : cases) EXPECT_EQ(invoiceReferenceNumber(c.base), c.printed) << c.base;
}

}  // namespace
}  // namespace invoicing
