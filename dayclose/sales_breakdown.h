#pragma once
// The day's product sales broken down per journal line of the selection DALMOTAP.TMP: per line
// by the special-customer rule, totalled per product class or group, or the invoice settlements.
// Part of the day's postings, and of a settlement report run again from the report window.

namespace core {
struct Till;
}

namespace dayclose {

// The account that the day's sales are credited to and that the breakdown moves them on from.
inline constexpr const char* kProductSales = "Tuotemyynnit";

enum class BreakdownKind {
    specialCustomer = 0,
    productClass = 1,
    productGroup = 2,
    invoiceSettlements = 3,
};

enum class PostingRun { completed, cancelled };

// One pass over the selection in file order. In a report the pass shows its progress and the
// user may cancel it: it then ends after the current line, with the postings made so far, back in
// the report window's limit view, and answers `cancelled` so that no part of a settlement is
// printed. At the day close it shows its progress but lets no window events through.
PostingRun postSalesBreakdown(core::Till& till, BreakdownKind kind);

}  // namespace dayclose
