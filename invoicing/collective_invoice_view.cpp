/*
 * Builds what the user sees and what gets posted in one pass over a customer's pending lines. Both
 * collectiveInvoiceView forms hand string views to collectiveViewOfLines, which reads each line's
 * figures after the first line, adds them to the sums, and makes a shown row and, where there is a
 * VAT column, a posting. The totals rows follow at the end. A percent out of range ends the pass
 * without a view. The small row and file-name functions carry the customer's key record number.
 */
#include "invoicing/collective_invoice_view.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "core/amount_format.h"
#include "core/text_lines.h"
#include "invoicing/collective_invoice_text.h"
#include "invoicing/invoice_browser_rows.h"
#include "invoicing/invoice_line_figures.h"
#include "platform/text.h"

namespace invoicing {

namespace {

using namespace platform::literals;
using platform::Currency;

constexpr long kCollectiveRateCount = 100;
constexpr int16_t kPendingNameWidth = 17;
// Matches the 84 dashes of the rule above the totals; both have one blank in front.
constexpr std::size_t kShownLineWidth = 84;
// The rule, the sums, a row per VAT percent and the margin-tax remark.
constexpr std::size_t kCollectiveTotalRowsAtMost =
    8 + static_cast<std::size_t>(kCollectiveRateCount);
const std::string kCollectiveTotalsIndent(58, ' ');

std::string pendingRowKeyDigits(int32_t number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06d", number);
    return digits;
}

// The arrays are indexed by the VAT percent itself, 0 to 99.
struct CollectiveSums {
    std::array<Currency, kCollectiveRateCount> perRateAmount{};
    std::array<Currency, kCollectiveRateCount> perRateVat{};
    Currency amountTotal;
    Currency grandTotal;
    bool marginTaxNote = false;
};

void appendCollectiveTotals(const CollectiveSums& sums, std::vector<std::string>& rows) {
    rows.push_back(" " + std::string(84, '-') + " ");
    rows.push_back(kCollectiveTotalsIndent + "=   VEROTON" +
                   core::formatAmount(sums.amountTotal, 16));
    for (std::size_t percent = 0; percent < sums.perRateVat.size(); ++percent) {
        // A percent whose VAT nets to zero, as when a sale and its return cancel, gets no row; its
        // amounts are still in VEROTON.
        if (sums.perRateVat[percent] == Currency()) continue;
        rows.push_back(kCollectiveTotalsIndent + "+" +
                       core::formatAmount(sums.perRateAmount[percent], 10) + "  " +
                       core::alignRight(std::to_string(percent), 3) + "%" +
                       core::formatAmount(sums.perRateVat[percent], 10));
    }
    rows.push_back(kCollectiveTotalsIndent + std::string(27, '-'));
    rows.push_back(kCollectiveTotalsIndent + "YHTEENSÄ EUR "_w +
                   core::formatAmount(sums.grandTotal, 14));
    rows.push_back(kCollectiveTotalsIndent + std::string(27, '='));
    if (sums.marginTaxNote) {
        rows.emplace_back();
        rows.push_back("(*) marginaaliverotus, ei sisällä vähennettävää veroa"_w);
    }
}

}  // namespace

// Works on the bare file name: a folder in front would shift the digits.
int32_t collectiveFileKeyRecord(std::string_view fileName) {
    return static_cast<int32_t>(platform::leadingNumber(platform::mid(fileName, 2, 6)));
}

// The number fills the last six places, where pendingCustomerRowKeyRecord reads it back: 42 is
// written "000042". This holds for numbers up to 999999.
std::string pendingCustomerRow(std::string_view keyName, int32_t keyRecordNumber) {
    return core::padRight(keyName, kPendingNameWidth) + std::string(20, ' ') +
           pendingRowKeyDigits(keyRecordNumber);
}

int32_t pendingCustomerRowKeyRecord(std::string_view row) {
    return static_cast<int32_t>(platform::leadingNumber(platform::right(row, 6)));
}

namespace {

CollectiveInvoiceReading collectiveViewOfLines(const std::vector<std::string_view>& lines) {
    CollectiveInvoiceReading reading;
    CollectiveInvoiceView view;
    view.rows = invoiceViewHeadingRows();
    view.rows.reserve(view.rows.size() + lines.size() + kCollectiveTotalRowsAtMost);
    CollectiveSums sums;
    // Starts at the second line: the first is neither shown nor summed. With no lines the view has
    // just its headings and zero totals.
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        const InvoiceLineFigures figures = invoiceLineFigures(line);
        // Has to come before the cast and the array access: -1 as std::size_t would index far
        // outside the 100 entries.
        if (figures.vatPercent < 0 || figures.vatPercent >= kCollectiveRateCount) {
            reading.badLine = {n + 1, platform::trim(platform::mid(line, 97, 2))};
            return reading;
        }
        const auto percent = static_cast<std::size_t>(figures.vatPercent);
        // The VAT is the difference of the line's two figures and is not worked out from the
        // percent: 124.00 less 100.00 adds 24.00. VEROTON and the VAT sums therefore add up to the
        // grand total exactly.
        sums.perRateVat[percent] += figures.total - figures.amount;
        sums.perRateAmount[percent] += figures.amount;
        sums.amountTotal += figures.amount;
        sums.grandTotal += figures.total;
        std::string& row = view.rows.emplace_back();
        row.reserve(kShownLineWidth + 1);
        row += ' ';
        row.append(line, 0, kShownLineWidth);
        // A line marked "(*)" brings the remark only at 0 percent and with an amount, so a mere
        // text line holding the mark does not.
        if (figures.amount != Currency() && percent == 0 && line.find("(*)") != std::string::npos)
            sums.marginTaxNote = true;
        // A line without a VAT column is still shown and summed but gets no posting.
        if (hasVatColumn(line))
            view.postings.push_back(
                {platform::left(line, 13), figures.total, static_cast<int16_t>(percent)});
    }
    appendCollectiveTotals(sums, view.rows);
    view.amountTotal = sums.amountTotal;
    view.grandTotal = sums.grandTotal;
    // Set last, so that a reading has either a view or a bad line, not both.
    reading.view = std::move(view);
    return reading;
}

}  // namespace

CollectiveInvoiceReading collectiveInvoiceView(const std::vector<std::string>& lines) {
    // The views point into the caller's strings, and the vector holding them lasts until the call
    // returns.
    return collectiveViewOfLines(std::vector<std::string_view>(lines.begin(), lines.end()));
}

CollectiveInvoiceReading collectiveInvoiceView(std::string_view text) {
    return collectiveViewOfLines(core::textLineViews(text));
}

}  // namespace invoicing
