#pragma once
// The payment terms printed on an invoice document and carried to the sales ledger: the term
// text, the days it gives until the due date, and the overdue interest.

#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace invoicing
