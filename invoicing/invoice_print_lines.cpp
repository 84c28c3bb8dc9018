/*
 * Copies invoice lines into a print job, adding them up by VAT rate on the way, and then writes
 * the totals and any receipt. The registry settings are read once before the loop, so one layout
 * holds for the reading of the amounts and for the totals block. BodyTotals carries the state: the
 * loop fills it, the totals writers read it and go on counting lines in it. Lines go into the job
 * as they are read, so after an empty result the job holds part of a body and must not be used.
 */
#include "invoicing/invoice_print_lines.h"

#include <array>
#include <string_view>

#include "core/amount_format.h"
#include "core/day_close_service.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "invoicing/invoice_document_record.h"
#include "invoicing/invoice_line_figures.h"
#include "invoicing/invoice_print_job.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace invoicing {

namespace {

using namespace platform::literals;
using platform::Currency;
using Kind = InvoiceDocumentKind;

// Size of the per-rate arrays, indexed by whole percent from 0 to 99. The check in
// writeInvoiceBody uses the same constant to keep that index in range.
constexpr int kRateCount = 100;
constexpr int32_t kLayoutBForOrdersOnly = 99;
constexpr std::size_t kDeliveryNoteWidth = 58;
constexpr char kInvoiceLinePosting = '$';
// Written as an escape because the character has to be one byte; in UTF-8 it would take two and
// not fit a char.
constexpr char kInvoiceTotalPosting = '\xA3';  // "£"
constexpr int16_t kInvoiceSettlement = 2;
// 57 blanks and a totals block 27 wide fill the 84 columns of a record. Each line written behind
// this indent has to keep to those 27.
const std::string kTotalsIndent(57, ' ');
const std::string kReceiptTail(23, ' ');

enum class TotalsLayout { net, gross };

// The result decides both how addLineToTotals reads the amount column and which totals block is
// written, so the two have to get the same value.
TotalsLayout totalsLayout(const core::Till& till, Kind kind) {
    const long setting = platform::leadingNumber(till.registry.get("Asiakas", "AlvLasku", ""));
    if (setting == 0) return TotalsLayout::net;
    if (setting == kLayoutBForOrdersOnly && kind != Kind::OrderConfirmation)
        return TotalsLayout::net;
    return TotalsLayout::gross;
}

// The index counts the header line as 0, so adding one gives the line number as counted from 1 in
// the text file.
void reportBadVat(core::Till& till, const InvoiceText& text, std::size_t lineIndex) {
    till.boxes.show("Laskutiedoston "_w + text.path + " rivillä "_w +
                        std::to_string(lineIndex + 1) + " on virheellinen ALV-prosentti \""_w +
                        platform::trim(platform::mid(text.lines[lineIndex], 97, 2)) +
                        "\". Asiakirjaa ei tallennettu eikä tulostettu; laskutiedosto jää "
                        "ennalleen."_w,
                    ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

// The sums of a document's lines.
struct BodyTotals {
    std::array<Currency, kRateCount> perRateNet{};
    std::array<Currency, kRateCount> perRateVat{};
    Currency totalNet;
    Currency grandTotal;
    // Lines written through writeCounted only: the body and the totals block. Account postings,
    // the margin-tax note and receipt lines go straight to the job and are not counted.
    int32_t countedLines = 0;
    bool marginTaxNote = false;
};

std::string ratePercent(int percent) {
    return core::alignRight(std::to_string(percent), 3);
}

// The rate is the value of one old unit in the invoice's currency, so the total is divided by it:
// 124.00 at a rate of 0.25 gives 496.00. A rate of zero or less prints a zero amount instead of
// dividing.
std::string oldCurrencyLine(const core::Till& till, Currency total) {
    const double rate = till.controlRecord.oldCurrencyRate;
    const Currency converted = rate > 0 ? total * (1.0 / rate) : Currency();
    return kTotalsIndent + "=" +
           core::alignRight(platform::upperCase(till.controlRecord.oldCurrencyName.trimmed()), 10) +
           core::formatAmount(converted, 16);
}

void writeCounted(InvoicePrintJob& job, BodyTotals& totals, std::string_view text) {
    job.write(text);
    ++totals.countedLines;
}

// One line of 100.00 at 24 % with a total of 124.00 gives VEROTON 100.00, then a rate line with
// 100.00 and 24.00, then YHTEENSÄ 124.00.
void writeNetTotals(const core::Till& till, const InvoiceBodySale& sale, BodyTotals& totals,
                    InvoicePrintJob& job) {
    writeCounted(job, totals, std::string(84, '-'));
    writeCounted(job, totals,
                 kTotalsIndent + "=   VEROTON" + core::formatAmount(totals.totalNet, 16));
    for (int percent = 0; percent < kRateCount; ++percent) {
        // A rate whose VAT sums to zero gets no line, so sales at 0 % show only in the VEROTON
        // sum. The gross block tests the net sum instead and does list them.
        if (totals.perRateVat[percent] == Currency()) continue;
        writeCounted(job, totals,
                     kTotalsIndent + "+" + core::formatAmount(totals.perRateNet[percent], 10) +
                         "  " + ratePercent(percent) + "%" +
                         core::formatAmount(totals.perRateVat[percent], 10));
    }
    writeCounted(job, totals, kTotalsIndent + std::string(27, '-'));
    writeCounted(job, totals,
                 kTotalsIndent + "YHTEENSÄ EUR "_w + core::formatAmount(totals.grandTotal, 14));
    if (sale.oldCurrencyTotal) writeCounted(job, totals, oldCurrencyLine(till, totals.grandTotal));
    writeCounted(job, totals, kTotalsIndent + std::string(27, '='));
}

// Here the total comes first and the rates follow below it, starting from the left edge without
// the indent.
void writeGrossTotals(const core::Till& till, const InvoiceBodySale& sale, BodyTotals& totals,
                      InvoicePrintJob& job) {
    writeCounted(job, totals, std::string(84, '-'));
    writeCounted(job, totals,
                 kTotalsIndent + "YHTEENSÄ EUR"_w + core::formatAmount(totals.grandTotal, 15));
    if (sale.oldCurrencyTotal) writeCounted(job, totals, oldCurrencyLine(till, totals.grandTotal));
    writeCounted(job, totals, kTotalsIndent + std::string(27, '='));
    for (int percent = 0; percent < kRateCount; ++percent) {
        if (totals.perRateNet[percent] == Currency()) continue;
        writeCounted(job, totals,
                     "VEROTON" + core::formatAmount(totals.perRateNet[percent], 11) + "    ALV " +
                         core::alignRight(std::to_string(percent) + "%", 3) +
                         core::formatAmount(totals.perRateVat[percent], 11));
    }
}

// A line shorter than the start gives a shorter piece, which compares unequal, so no length check
// is needed.
bool receiptLineBegins(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

void writeReceiptLine(InvoicePrintJob& job, std::string_view line) {
    job.write(platform::upperCase(line) + kReceiptTail);
}

// A voucher without goods lines has no body worth printing: its receipt takes the body's place.
void startReceipt(InvoicePrintJob& job, bool replacesBody) {
    // Writing record 30 as blank ends the job there, which drops the body and totals already
    // written and sets the position back to 31.
    if (replacesBody) job.writeAt(kDocumentHeaderRecords, "");
    job.write("");
    job.write("");
}

// With goods lines only the payment part is printed, from the first " Maksettu " line on; without
// them the whole receipt from its top. Either way it stops before the first " ALV-%-" line that
// comes after the payment line; one that comes earlier does not stop it.
void writeCashReceipt(const InvoiceBodySale& sale, InvoicePrintJob& job) {
    startReceipt(job, !sale.hasGoodsLines);
    bool writing = !sale.hasGoodsLines;
    bool paid = false;
    for (const std::string& line : sale.receiptLines) {
        if (!paid && receiptLineBegins(line, " Maksettu ")) {
            paid = writing = true;
        } else if (paid && receiptLineBegins(line, " ALV-%-")) {
            break;
        }
        if (writing) writeReceiptLine(job, line);
    }
}

// With goods lines, printing starts at the first line beginning " Kortti"; without them, at the
// first line. It then runs to the end of the list.
void writeCardReceipt(const InvoiceBodySale& sale, InvoicePrintJob& job) {
    startReceipt(job, !sale.hasGoodsLines);
    bool writing = !sale.hasGoodsLines;
    for (const std::string& line : sale.cardReceiptLines) {
        if (receiptLineBegins(line, " Kortti")) writing = true;
        if (writing) writeReceiptLine(job, line);
    }
}

// The customer number stands in the first six characters of the header line; a text without lines
// gives 0.
int32_t customerKeyRecord(const InvoiceText& text) {
    return text.lines.empty()
               ? 0
               : static_cast<int32_t>(platform::leadingNumber(platform::left(text.lines[0], 6)));
}

// Adds a body line to its VAT rate's totals; returns the rate's index.
std::size_t addLineToTotals(BodyTotals& totals, const InvoiceLineFigures& figures,
                            std::string_view line, TotalsLayout layout) {
    // Used as an index without a check here, so the caller must already have turned away percents
    // outside 0 to 99.
    const auto percent = static_cast<std::size_t>(figures.vatPercent);
    // The net layout's amount column is already without VAT; in the gross layout the VAT is taken
    // out here. At 24 % an amount of 124.00 becomes a net of 100.00.
    const Currency net = layout == TotalsLayout::net
                             ? figures.amount
                             : platform::netOfVat(figures.amount, figures.vatPercent);
    totals.perRateNet[percent] += net;
    // VAT is the difference to the line total and not worked out from the percent, so net and VAT
    // add up to the grand total whatever the rounding.
    totals.perRateVat[percent] += figures.total - net;
    totals.totalNet += net;
    totals.grandTotal += figures.total;
    // The note is wanted only for a 0 % line marked "(*)" that has a net amount; one such line is
    // enough for the whole document.
    if (net != Currency() && percent == 0 && line.find("(*)") != std::string_view::npos)
        totals.marginTaxNote = true;
    return percent;
}

// How the body's totals are written: net or gross, and whether its lines are posted.
struct BodyEndForm {
    TotalsLayout layout = TotalsLayout::net;
    bool posting = false;
};

// The totals under the body, the margin-tax note and a receipt's tail.
void writeBodyEnd(core::Till& till, Kind kind, const InvoiceBodySale& sale,
                  const BodyEndForm& form, BodyTotals& totals, InvoicePrintJob& job) {
    if (form.layout == TotalsLayout::net) {
        writeNetTotals(till, sale, totals, job);
        if (form.posting) {
            // Read after writeInvoiceBody has made its postings, so the balances listed include
            // this document.
            for (const std::string& posted : core::dayCloseService(till).accountPostingTexts(till))
                job.write(posted);
        }
    } else {
        writeGrossTotals(till, sale, totals, job);
    }
    if (totals.marginTaxNote) {
        job.write("");
        job.write("(*) marginaaliverotus, ei sisällä vähennettävää veroa"_w);
    }
    // The receipt has to come last: for a voucher without goods lines it cuts off what was written
    // above and takes its place.
    if (kind == Kind::CashInvoice) writeCashReceipt(sale, job);
    if (kind == Kind::CardPaymentDocument) writeCardReceipt(sale, job);
}

}  // namespace

InvoiceText readInvoiceText(const std::string& path) {
    return {path, core::splitTextLines(platform::File::openSharedRead(path).readAll())};
}

std::optional<InvoiceBody> writeInvoiceBody(core::Till& till, Kind kind, const InvoiceText& text,
                                            const InvoiceBodySale& sale, InvoicePrintJob& job) {
    const TotalsLayout layout = totalsLayout(till, kind);
    const bool deliveryNote = kind == Kind::DeliveryNote;
    const bool shortLines = deliveryNote && till.registry.get("Asiakas", "Lähete"_w, "").empty();
    // Only the net layout posts, which is why writeBodyEnd lists balances in that branch alone.
    // The document kind is not tested, so a delivery note posts too.
    const bool posting =
        layout == TotalsLayout::net && till.registry.get("Asiakas", "LaskuMuoto", "") == "Lähete"_w;
    const int32_t customer = customerKeyRecord(text);

    BodyTotals totals;
    std::string postedCode;
    Currency lastLineTotal;
    for (std::size_t n = 1; n < text.lines.size(); ++n) {
        const std::string_view line = text.lines[n];
        const InvoiceLineFigures figures = invoiceLineFigures(line);
        // Has to come before the line is written and added up, since the percent becomes an array
        // index.
        if (figures.vatPercent < 0 || figures.vatPercent >= kRateCount) {
            reportBadVat(till, text, n);
            return std::nullopt;
        }
        writeCounted(job, totals, shortLines ? line.substr(0, kDeliveryNoteWidth) : line);
        const std::size_t percent = addLineToTotals(totals, figures, line, layout);
        lastLineTotal = figures.total;
        // Voucher, heading and text lines leave the VAT column blank and are printed without being
        // posted.
        if (posting && hasVatColumn(line)) {
            postedCode = platform::left(line, 13);
            core::dayCloseService(till).postSpecialCustomerInvoiceLine(
                till, postedCode, customer, Currency::fromUnits(1), figures.total,
                static_cast<int16_t>(percent), kInvoiceLinePosting, Currency());
        }
    }
    if (posting) {
        // Made once, after the loop, because it carries the finished grand total, where the line
        // postings pass a zero amount. It has to come before writeBodyEnd, which lists the
        // balances.
        core::dayCloseService(till).postSpecialCustomerInvoiceLine(
            till, postedCode, customer, Currency::fromUnits(1), lastLineTotal, kInvoiceSettlement,
            kInvoiceTotalPosting, totals.grandTotal);
    }
    // A delivery note ends with its lines and shows no totals, yet its grand total is still
    // returned for the header.
    if (!deliveryNote) writeBodyEnd(till, kind, sale, {layout, posting}, totals, job);
    return InvoiceBody{totals.grandTotal, totals.countedLines};
}

}  // namespace invoicing
