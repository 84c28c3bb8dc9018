#pragma once
// The two lines that hand an invoice to an outside sales ledger: a debit line on the receivables
// account with the customer's name and address, and a credit line on the sales account. Each is
// 1262 characters of 8-bit text and a CR LF; the outside ledger reads them by column.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/currency.h"

namespace invoicing {

inline constexpr std::size_t kLedgerLineWidth = 1262;

// "Erittely" of section "Tilit".
namespace ledger_breakdown {
inline const std::string kByDocument = "1";
inline const std::string kCostCentre = "3";
}  // namespace ledger_breakdown

struct InvoiceLedgerEntry {
    std::string documentNumber;  // header record 2
    std::string customerCode;
    platform::Currency grandTotal;
    double today = 0;
    std::string paymentTerm;                // its leading number gives the due date
    std::vector<std::string> addressLines;  // as printed, Windows-1252
    std::string printMode;                  // getInvoicePrintMode
    std::string customerGroup;              // the group text of the sale's customer
    bool internal = false;
    std::string debitAccount;   // "UlkLasDeb" or "SisLasDeb"
    std::string creditAccount;  // "UlkLasKre" or "SisLasKre", as stored
    std::string breakdown;      // "Erittely"
};

// The debit and the credit line, each with its CR LF.
std::array<std::string, 2> invoiceLedgerLines(const InvoiceLedgerEntry& entry);

// The counter account of "Erittely" "3": its first 6 characters, 14 blanks and the rest from its
// 9th character ("300000  KP1": "300000" + 14 blanks + "KP1").
std::string costCentreAccount(const std::string& account);

}  // namespace invoicing
