/*
 * Checks the payment term, overdue interest, due date and delivery texts against tables of inputs
 * and expected results. Dates are counted from the fixed time testing_support::kNow, which falls
 * on 09.12.2025, so the expected dates are plain literals. The delivery tests change the payment
 * code and the document kind separately, because the two together decide between the voucher form
 * and the collective form.
 */
#include "invoicing/invoice_terms.h"

#include <gtest/gtest.h>

#include <string>

#include "invoicing/invoice_document.h"
#include "platform/text.h"
#include "tests/support/test_times.h"

namespace invoicing {
namespace {

using platform::literals::operator""_w;

TEST(InvoiceTerms, TermTextAndDaysToTheDueDate) {
    struct Case {
        std::string term;
        std::string printed;
        int32_t days;
    };
    // Text and days are judged apart: "1000" and "-5" are printed as they stand though they give 0
    // days. The last term is cut after 25 characters, inside a word, and still gives its leading
    // 30.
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
    // 750 is 7.50 percent and loses one zero; 800 is 8.00 and loses the decimal sign along with
    // both zeros.
    EXPECT_EQ(overdueInterestText(750, ','), "7,5%");
    EXPECT_EQ(overdueInterestText(800, ','), "8%");
    EXPECT_EQ(overdueInterestText(825, '.'), "8.25%");
    // Zeros in front of the first significant digit must stay: 5 is 0.05 percent, not 0.5.
    EXPECT_EQ(overdueInterestText(5, ','), "0,05%");
    EXPECT_EQ(overdueInterestText(1, ','), "0,01%");
}

TEST(InvoiceTerms, DueDateOrTheOffersValidity) {
    using Kind = InvoiceDocumentKind;
    struct Case {
        InvoiceDocumentKind kind;
        std::string term;
        std::string due;
    };
    const Case cases[] = {
        {Kind::Invoice, "14 PÄIVÄÄ NETTO"_w, "23.12.2025"},
        {Kind::InternalInvoice, "LASKUN PÄIVÄYS NETTO"_w, "09.12.2025"},
        {Kind::Invoice, "0", "09.12.2025"},
        {Kind::Invoice, "1000", "09.12.2025"},
        {Kind::Invoice, "-5", "09.12.2025"},
        {Kind::Offer, "14", "30 PÄIVÄÄ"_w},
        {Kind::OrderConfirmation, "14", "VIIKKO 3"},
    };
    for (const Case& c : cases) {
        // The value starts at the 11th character of the offer's caption and at the 17th of the
        // other. The invoice kinds get a caption too, which must leave their date untouched: 14
        // days after 09.12.2025 is 23.12.2025.
        const std::string caption =
            c.kind == Kind::Offer ? " Voimassa 30 päivää"_w : " Toimitusaika = viikko 3";
        EXPECT_EQ(invoiceDueDateText(c.kind, c.term, testing_support::kNow, caption), c.due)
            << static_cast<int>(c.kind);
    }
}

TEST(InvoiceTerms, DeliveryTextOfAVoucherOrACollectiveInvoice) {
    using Kind = InvoiceDocumentKind;
    InvoiceDeliverySource source{Kind::Invoice,        1, "01", 42, "15.12.2025", "01.11.2025",
                                 testing_support::kNow};
    EXPECT_EQ(invoiceDeliveryText(source), "M01-000042 / 15.12.2025");
    // Code 3 alone turns the same invoice into the collective form, which drops the till, voucher
    // and delivery date.
    source.paymentCode = 3;
    EXPECT_EQ(invoiceDeliveryText(source), "KOKOOMALASKU 01.11.2025 - 09.12.2025");
    source.kind = Kind::InternalInvoice;
    EXPECT_EQ(invoiceDeliveryText(source), "KOKOOMALASKU 01.11.2025 - 09.12.2025");
    // A delivery note of a collective-invoice sale names its voucher.
    source.kind = Kind::DeliveryNote;
    EXPECT_EQ(invoiceDeliveryText(source), "M01-000042 / 15.12.2025");
}

// Every document of a collective-invoice sale but the invoice itself names its voucher.
TEST(InvoiceTerms, OnlyTheInvoiceOfACollectiveSaleIsTheCollectiveInvoice) {
    using Kind = InvoiceDocumentKind;
    for (const Kind kind : {Kind::CashInvoice, Kind::CardPaymentDocument, Kind::DeliveryNote,
                            Kind::Offer, Kind::OrderConfirmation}) {
        const InvoiceDeliverySource source{
            kind, 3, "01", 42, "15.12.2025", "01.11.2025", testing_support::kNow};
        EXPECT_EQ(invoiceDeliveryText(source), "M01-000042 / 15.12.2025") << static_cast<int>(kind);
    }
}

}  // namespace
}  // namespace invoicing
