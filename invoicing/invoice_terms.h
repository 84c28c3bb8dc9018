#pragma once
// The payment terms printed on an invoice document and carried to the sales ledger: the term
// text, the days it gives until the due date, and the overdue interest.

#include <cstdint>
#include <string>
#include <string_view>

#include "invoicing/invoice_document_kinds.h"

namespace invoicing {

// The first 25 characters of the customer's payment term in upper case; "LASKUN PÄIVÄYS NETTO"
// when these are blank.
std::string invoicePaymentTermText(std::string_view term);

// The days from the invoice date to the due date: the term's leading number when it lies above 0
// and below 1000, else 0 (the invoice date itself).
int32_t paymentTermDays(std::string_view term);

// The overdue interest (percent times 100): "KORKOLAIN MUKAAN" below 1, else the percent without
// trailing zeros in the desktop's decimal sign, then "%" (750: "7,5%", 800: "8%").
std::string overdueInterestText(int32_t hundredths, char decimalSeparator);

// Record 8, the due date: the invoice date plus paymentTermDays, "DD.MM.YYYY". An offer shows its
// validity (the detail caption " Voimassa ..." from its 11th character), an order confirmation its
// delivery time (" Toimitusaika = ..." from its 17th), in upper case.
std::string invoiceDueDateText(InvoiceDocumentKind kind, std::string_view term, double today,
                               std::string_view detailCaption);

// Record 6, the delivery text. A collective invoice (an invoice of a sale with payment code 3):
// "KOKOOMALASKU " + the first sale's date + " - " + today; any other document: "M" + till +
// "-" + the voucher "000000" + " / " + the delivery date asked.
struct InvoiceDeliverySource {
    InvoiceDocumentKind kind = InvoiceDocumentKind::LastJobAgain;
    long paymentCode = 0;
    std::string tillId;
    int32_t voucherNumber = 0;
    std::string deliveryDate;   // cdkys.kysytxt(2)
    std::string firstSaleDate;  // columns 7-16 of the invoice text's first line
    double today = 0;
};
std::string invoiceDeliveryText(const InvoiceDeliverySource& source);

}  // namespace invoicing
