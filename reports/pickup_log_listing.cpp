/*
 * Prints a supplier's pickup log line by line and closes it with a summary of purchases,
 * inventories and sales. The supplier code typed in the goods receipt window chooses the log's
 * name, and the common log "muut" stands in when that file does not open. Each line is added to
 * the totals by its first letter and then written unchanged. With no log at all, the dashes and a
 * summary of zeros are still printed.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "core/amount_format.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/report_text.h"
#include "reports/special_listings.h"
#include "reports/text_file_lines.h"
#include "ui/application.h"

namespace reports {

using namespace platform::literals;

namespace {

constexpr long kQuantityColumn = 69;
constexpr long kQuantityWidth = 9;
constexpr long kAmountColumn = 88;
constexpr long kAmountWidth = 11;
// Two parts of 33 and a last one of 32 fill a report line of 98 characters.
constexpr std::size_t kSummaryPart = 33;

struct EventTotals {
    platform::Currency quantity;
    platform::Currency amount;
};

struct PickupTotals {
    EventTotals purchases;
    EventTotals inventories;
    EventTotals sales;
};

// Text that is no number counts as zero, so a damaged line still prints and leaves the totals
// alone.
platform::Currency logNumber(const std::string& line, long column, long width) {
    return platform::Currency::parse(platform::mid(line, column, width))
        .value_or(platform::Currency{});
}

void addLine(PickupTotals& totals, const std::string& line) {
    EventTotals* into = nullptr;
    switch (line.empty() ? ' ' : line[0]) {
        case 'H':
            into = &totals.purchases;
            break;
        case 'I':
            into = &totals.inventories;
            break;
        case 'M':
            into = &totals.sales;
            break;
        default:
            return;
    }
    into->quantity += logNumber(line, kQuantityColumn, kQuantityWidth);
    into->amount += logNumber(line, kAmountColumn, kAmountWidth);
}

std::string withDesktopSign(std::string text, char sign) {
    std::replace(text.begin(), text.end(), '.', sign);
    return text;
}

std::string totalsText(core::Till& till, std::string_view label, const EventTotals& totals) {
    return std::string(label) +
           withDesktopSign(core::formatAmount(totals.quantity, 100), till.systemDecimalSeparator) +
           " YKS " + core::formatInSystemNumbers(till, totals.amount, "0.00") + " EUR";
}

// Sales are set against the right edge by taking the last 32 characters. The 33 blanks put in
// front keep substr within the text however short it is: a text of 23 characters makes 56, cut
// from position 24, which leaves 9 blanks ahead of it. A text longer than 32 would lose its
// beginning.
std::string summaryLine(core::Till& till, const PickupTotals& totals) {
    const std::string sales =
        std::string(kSummaryPart, ' ') + totalsText(till, "MYYNNIT ", totals.sales);
    return core::padRight(totalsText(till, "OSTOT ", totals.purchases), kSummaryPart) +
           core::padRight(totalsText(till, "INVENTOINNIT ", totals.inventories), kSummaryPart) +
           sales.substr(sales.size() - (kSummaryPart - 1));
}

std::string supplierCodeTyped(core::Till& till) {
    if (till.app == nullptr) return {};
    return till.app->form<goodsin::GoodsReceiptWindow>(till).akoodi2.text();
}

// The log's text: the principal's own log, else the log "muut"; nothing when neither opens.
std::optional<std::string> readPickupLog(core::Till& till, const std::string& name) {
    const std::string folder = platform::resolvePath(till.workFolder + "NoutoLoki") + "/";
    for (const std::string& candidate : {name, std::string("muut")}) {
        try {
            return platform::File::openSharedRead(folder + candidate + ".txt").readAll();
        } catch (const platform::FileError&) {
            // The principal without a log of its own reads the common one; the next try says.
        }
    }
    return std::nullopt;
}

}  // namespace

std::string pickupLogName(const std::string& supplierCode) {
    const std::string name = platform::trim(supplierCode);
    // The goods receipt window types "*" into an empty field before it starts the listing.
    if (name.empty() || name.find('*') != std::string::npos) return "tähti"_w;
    if (name.find_first_of("/\\:") != std::string::npos || name.find("..") != std::string::npos) {
        return "muut";
    }
    return name;
}

void runPickupLogListing(core::Till& till) {
    PickupTotals totals;
    if (const auto text = readPickupLog(till, pickupLogName(supplierCodeTyped(till)))) {
        for (const std::string& line : textFileLines(*text)) {
            addLine(totals, line);
            engine::writeReportLine(till, line);
        }
    }
    const std::string dashes(engine::kReportLineWidth, '-');
    engine::writeReportLine(till, "");
    engine::writeReportLine(till, dashes);
    engine::writeReportLine(till, summaryLine(till, totals));
    engine::writeReportLine(till, dashes);
}

}  // namespace reports
