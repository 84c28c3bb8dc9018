/*
 * Writes the closing blocks of a report, a VAT table for sales or purchases or a one-row breakdown
 * of payments, as lines of the report text. writeSummaryBlock chooses the block, and the figures
 * come from vatTotals and dayTotals in the engine, which must be filled beforehand. The VAT table
 * only reads its totals, while the payments row also stores the rounding it works out back into
 * dayTotals.
 */
#include "reports/engine/summary_blocks.h"

#include <string>

#include "core/amount_format.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"

namespace reports::engine {

namespace {

using namespace platform::literals;
using platform::Currency;

const std::string kRule(kReportLineWidth, '-');
const std::string kDoubleRule(kReportLineWidth, '=');

// The widths 39, 29 and 27 leave 3 of the 98 columns for what stands in front: the right-aligned
// rate or the word YHT.
std::string vatColumns(Currency net, Currency vat, Currency gross) {
    return core::formatAmount(net, 39) + core::formatAmount(vat, 29) +
           core::formatAmount(gross, 27);
}

void writeVatTable(core::Till& till, bool purchases) {
    writeReportLine(till, "");
    writeReportLine(till, "ALV-%" + std::string(30, ' ') + "VEROTON" + std::string(20, ' ') +
                              " VERO-EUR" + std::string(16, ' ') +
                              (purchases ? " TUOTEOSTOT" : "TUOTEMYYNTI"));
    writeReportLine(till, kRule);
    Currency netTotal;
    Currency vatTotal;
    Currency grossTotal;
    // The index is the VAT rate in whole percent and the cell holds the gross sum at that rate.
    const auto& totals = till.reportEngine.vatTotals;
    // Cell 100 repeats a part of cell 0 and is never a rate of its own.
    for (int percent = 0; percent < 100; ++percent) {
        const Currency gross = totals[static_cast<std::size_t>(percent)];
        if (gross == Currency{}) continue;
        const Currency net = netOfVat(gross, percent);
        // Taken as the remainder instead of being computed from the rate, so each row adds up
        // exactly. A gross of 124.00 at 24 % splits into 100.00 and 24.00.
        const Currency vat = gross - net;
        netTotal += net;
        vatTotal += vat;
        grossTotal += gross;
        const std::string rate = std::to_string(percent);
        writeReportLine(till,
                        std::string(3 - rate.size(), ' ') + rate + vatColumns(net, vat, gross));
    }
    writeReportLine(till, kRule);
    writeReportLine(till, "YHT" + vatColumns(netTotal, vatTotal, grossTotal));
    writeReportLine(till, kDoubleRule);
}

void writePaymentsRow(core::Till& till) {
    using Kind = DayTotalKind;
    auto& totals = till.reportEngine.dayTotals;
    // Reads the totals at each call, so once the rounding is stored below, asking for it gives the
    // new value.
    const auto amount = [&](Kind kind) { return totals[kind].amount; };
    writeReportLine(till, "");
    writeReportLine(till,
                    "KÄTEISMAKSUT   KORTTIMAKSUT    SUORITUKSET   MYYNTITILIIN   RESKONTRAAN    "
                    "PYÖRISTYS   TUOTEMYYNTI"_w);
    writeReportLine(till, kRule);
    writeReportLine(till, "");
    Currency paid;
    // These nine kinds are the ones the row prints, gathered there into six columns. A kind added
    // to the sum but not to a column, or the reverse, would stop the row from adding up.
    for (Kind kind : {Kind::cashPayments, Kind::accountPayments, Kind::referenceTransfers,
                      Kind::accountSales, Kind::bankCards, Kind::otherCards, Kind::creditCards,
                      Kind::directInvoices, Kind::toInvoicing}) {
        paid += amount(kind);
    }
    // The rounding is whatever the payments leave of the product sales, replacing any amount held
    // before. Sales of 10.02 with 10.00 paid give 0.02, and overpayment gives a negative figure.
    // It must be set before the row is laid, which prints it.
    totals[Kind::roundings].amount = amount(Kind::productSales) - paid;
    const Currency cards =
        amount(Kind::bankCards) + amount(Kind::otherCards) + amount(Kind::creditCards);
    writeReportLine(
        till, core::formatAmount(amount(Kind::cashPayments), 12) + core::formatAmount(cards, 15) +
                  core::formatAmount(
                      amount(Kind::accountPayments) + amount(Kind::referenceTransfers), 15) +
                  core::formatAmount(amount(Kind::accountSales) + amount(Kind::toInvoicing), 15) +
                  core::formatAmount(amount(Kind::directInvoices), 14) +
                  core::formatAmount(amount(Kind::roundings), 13) +
                  core::formatAmount(amount(Kind::productSales), 14));
    writeReportLine(till, kDoubleRule);
    writeReportLine(till, "");
}

}  // namespace

// A kind that matches no block writes nothing.
void writeSummaryBlock(core::Till& till, int16_t kind) {
    switch (static_cast<SummaryBlock>(kind)) {
        case SummaryBlock::salesVat:
            writeVatTable(till, false);
            break;
        case SummaryBlock::purchasesVat:
            writeVatTable(till, true);
            break;
        case SummaryBlock::payments:
            writePaymentsRow(till);
            break;
        default:
            break;
    }
}

}  // namespace reports::engine
