#include "invoicing/invoice_terms.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"

namespace invoicing {
namespace {

using platform::literals::operator""_w;

TEST(InvoiceTerms, TermTextAndDaysToTheDueDate) {
    struct Case {
        std::string term;
        std::string printed;
        int32_t days;
    };
    const Case cases[] = {
        {"14 päivää netto"_w, "14 PÄIVÄÄ NETTO"_w, 14},
        {"   ", "LASKUN PÄIVÄYS NETTO"_w, 0},
        {"", "LASKUN PÄIVÄYS NETTO"_w, 0},
        {"0 netto", "0 NETTO", 0},
        {"999", "999", 999},
        {"1000", "1000", 0},
        {"-5", "-5", 0},
        {"30 päivää netto, 2 % käteisalennus 8 pv"_w, "30 PÄIVÄÄ NETTO, 2 % KÄTE"_w, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(invoicePaymentTermText(c.term), c.printed) << c.term;
        EXPECT_EQ(paymentTermDays(c.term), c.days) << c.term;
    }
}

TEST(InvoiceTerms, OverdueInterestInTheDesktopsDecimalSign) {
    EXPECT_EQ(overdueInterestText(0, ','), "KORKOLAIN MUKAAN");
    EXPECT_EQ(overdueInterestText(-300, ','), "KORKOLAIN MUKAAN");
    EXPECT_EQ(overdueInterestText(750, ','), "7,5%");
    EXPECT_EQ(overdueInterestText(800, ','), "8%");
    EXPECT_EQ(overdueInterestText(825, '.'), "8.25%");
    EXPECT_EQ(overdueInterestText(5, ','), "0,05%");
    EXPECT_EQ(overdueInterestText(1, ','), "0,01%");
}

}  // namespace
}  // namespace invoicing
