/*
 * Turns the totals of groups and of the whole batch into the text of the summary receipt, and lays
 * out the batch report around it. A receipt is the head, then the lines of each group, then the
 * end. A report is its own head, the batch lines indented, and last the finished summary, so the
 * summary must be complete before batchReportReceipt is called. The functions keep no state and
 * return lines without line ends, and the file names of report and copy are derived here from the
 * batch number.
 */
#include "cards/settlement_batch_summary.h"

#include "core/amount_format.h"
#include "core/date_format.h"
#include "platform/currency.h"
#include "platform/text.h"

namespace cards {

using namespace platform::literals;

namespace {

const std::string kSummaryRule = " ------------------------------------ ";
const std::string kSummaryDoubleRule = " ==================================== ";
const std::string kSummaryBlank(38, ' ');

// kScale / 100 is the raw value of one cent, so the sum stays in integers and nothing is rounded.
platform::Currency summaryCents(int64_t cents) {
    return platform::Currency::fromRaw(cents * (platform::Currency::kScale / 100));
}

// Label in 14, count in 5, " KPL", the amount in ten columns and " EUR".
std::string summaryCountLine(std::string_view label, int32_t count, int64_t cents) {
    const std::string sum = core::formatAmount(summaryCents(cents), 11) + " EUR";
    // The last 14 characters are " EUR" and ten columns of the amount, so the leftmost of the
    // eleven formatted columns is dropped.
    return core::padRight(label, 14) +
           core::formatIntegerOrGroupedAmount(platform::Currency::fromUnits(count), 5) + " KPL" +
           platform::right(sum, 14);
}

std::string summaryTotalLine(const SettlementTotals& totals) {
    // The receipt shows the net without its sign: -750 cents prints the same as 750.
    const int64_t net = totals.netCents < 0 ? -totals.netCents : totals.netCents;
    return summaryCountLine(" YHTEISSUMMA :", totals.lines, net);
}

std::string fiveDigitBatch(int32_t batchNumber) {
    return settlementDigits(batchNumber, 5);
}

std::string reportLine(std::string_view text) {
    return core::padRight(text, static_cast<int16_t>(kBatchReportWidth));
}

}  // namespace

// The first header is kept even when blank, the other two only when they hold text, so the result
// has two to four lines including the closing blank one.
std::vector<std::string> summaryShopHeaderLines(const SummaryShopHeaders& headers) {
    std::vector<std::string> lines{core::centreReceiptLine(headers.first)};
    for (const std::string* more : {&headers.second, &headers.third}) {
        if (!platform::trim(*more).empty()) lines.push_back(core::centreReceiptLine(*more));
    }
    lines.push_back(kSummaryBlank);
    return lines;
}

std::vector<std::string> batchSummaryHead(const SummaryShopHeaders& headers) {
    std::vector<std::string> lines{" ****** LÄHETYSERÄN MUODOSTUS ******* "_w, kSummaryBlank};
    // The strings can be moved out because the vector returned by the call is a temporary that
    // nobody else reads.
    for (std::string& line : summaryShopHeaderLines(headers)) lines.push_back(std::move(line));
    return lines;
}

// A blank card type means bank cards, and the bank name passed in is then ignored.
std::string summaryGroupName(std::string_view cardTypeCode, std::string_view bankName) {
    if (platform::trim(cardTypeCode).empty()) return "PANKKIKORTIT";
    return platform::left(bankName, 12);
}

std::vector<std::string> batchSummaryGroupLines(const SettlementBatchHead& head, int group,
                                                std::string_view groupName,
                                                const SettlementTotals& totals) {
    // The number is the run code and two digits each of batch and group: "007", 1001 and 3 give
    // "0070103", the same seven characters as in columns 46-52 of the group header. The total
    // counts every line, also those of unknown types, so it can exceed the sum of the three counts
    // above it.
    return {
        " TILITYS NRO : " + head.runCode + settlementDigits(head.batchNumber, 2) +
            settlementDigits(group, 2) + " / " + std::string(groupName),
        summaryCountLine(" VELOITUKSET :", totals.charges, totals.chargeCents),
        summaryCountLine(" OIKAISUERÄT :"_w, totals.refunds, totals.refundCents),
        summaryCountLine(" ILMOITUKSET :", totals.notifications, totals.notificationCents),
        kSummaryRule,
        summaryTotalLine(totals),
        kSummaryBlank,
    };
}

// The batch number has five digits here, against two in the group lines. The time is cut to its
// first five characters, while the report head prints it whole.
std::vector<std::string> batchSummaryEnd(const SettlementBatchHead& head,
                                         std::string_view settlementBankName, double created,
                                         const SettlementTotals& batch) {
    return {
        kSummaryBlank,
        kSummaryDoubleRule,
        " LÄHETYS NRO : "_w + fiveDigitBatch(head.batchNumber) + " / " +
            platform::left(settlementBankName, 14),
        " MUODOSTETTU : " + core::formatDateLong(created) + "   klo " +
            core::formatTime(created).substr(0, 5),
        summaryTotalLine(batch),
        kSummaryDoubleRule,
    };
}

std::vector<std::string> batchReportHead(const SummaryShopHeaders& headers, int32_t batchNumber,
                                         double created) {
    const std::string blank = reportLine("");
    // The first two lines do not pass through reportLine, so their width comes from the pieces
    // alone. The page number is fixed at 1.
    return {
        core::padRight(headers.first, 28) + "LÄHETYSERÄRAPORTTI"_w + std::string(9, ' ') +
            "SIVUNUMERO" + std::string(8, ' ') + "1",
        core::padRight(headers.second, 28) + "TALTIO " + batchReportName(batchNumber) +
            std::string(10, ' ') + core::formatDateLong(created) + " " + core::formatTime(created),
        blank,
        std::string(kBatchReportWidth, '-'),
        blank,
        blank,
        reportLine("DATATIETUEET :"),
        blank,
    };
}

std::string batchReportLine(std::string_view batchLine) {
    // Four blanks go in front, so a batch line of 70 columns takes 74 of the report.
    return reportLine("    " + std::string(batchLine));
}

std::vector<std::string> batchReportReceipt(const std::vector<std::string>& summary) {
    const std::string blank = reportLine("");
    std::vector<std::string> lines{blank, blank, reportLine("LÄHETYSKUITTI :"_w), blank};
    for (const std::string& line : summary) lines.push_back(reportLine("   " + line));
    return lines;
}

// Batch 1001 gives "T01001.0TP". The copy's name has the same stem and differs only in its ending.
std::string batchReportName(int32_t batchNumber) {
    return "T" + fiveDigitBatch(batchNumber) + ".0TP";
}

std::string batchCopyName(int32_t batchNumber) {
    return "T" + fiveDigitBatch(batchNumber) + ".0EI";
}

}  // namespace cards
