/*
 * Works out and writes, one customer at a time, the lines of two sales-account listings. The
 * customer comes from the listing state in till.reportEngine, and walkChain follows its journal
 * records from the newest back. For the balances, lastRecordOfChosenDay gives the floor that
 * writeBalanceLine takes, and the caller's total grows until writeBalanceTotal prints it. The
 * reconciliation sets waiting lines and invoice files against the balance and carries its sums in
 * ReconciliationTotals. Balances are stored with the opposite sign to the one printed.
 */
#include "reports/account_listings.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/journal.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/record_link.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/register_lines.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"

namespace reports {

using namespace platform::literals;

namespace {

using platform::Currency;

constexpr std::size_t kInvoiceRecordSize = 84;

// Visits the chain that runs from `head` through LogRecord.link, newest first, while the records
// lie above `floor`; visit(signed number, record). A link that does not lead to an older record
// of the journal ends the walk, so a damaged chain can neither loop nor leave the file.
template <class Visit>
void walkChain(core::Till& till, int32_t head, int32_t floor, Visit visit) {
    const platform::File& journal = till.files.at(core::kJournalSlot);
    // One past the last record, so that the newest record passes the first test. With 10 records a
    // head of 10 is visited and a head of 11 ends the walk, as does a link from 10 to 10, because
    // each step must go lower.
    int32_t previous = core::recordCount(journal, core::LogRecord::kSize) + 1;
    int32_t current = head;
    while (true) {
        const int32_t at = core::linkedRecord(current);
        if (at < 1 || at >= previous || at <= floor) return;
        const auto record = core::readRecord<core::LogRecord>(journal, at);
        if (!record) return;
        visit(current, *record);
        previous = at;
        current = record->link;
    }
}

std::string sixDigits(int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%06d", number);
    return text;
}

// The credit limit "LR=" of the notes as a whole number; 0 without one.
int64_t creditLimit(const std::string& notes) {
    const std::string upper = platform::upperCase(notes);
    const std::size_t at = upper.find("LR=");
    if (at == std::string::npos) return 0;
    // At most eight characters after the mark are read, and halves round away from zero: 1500.5
    // becomes 1501.
    return std::llround(platform::leadingDecimal(upper.substr(at + 3, 8)));
}

// The collective invoice lines waiting for the customer: the line totals of K<nnnnnn>.0KL after
// its first line.
Currency pendingCollectiveLines(core::Till& till, int32_t keyRecordNumber) {
    Currency sum;
    const auto lines =
        core::readTextLines(till, till.dataFolder + "K" + sixDigits(keyRecordNumber) + ".0KL");
    if (!lines) return sum;
    for (std::size_t n = 1; n < lines->size(); ++n) {
        sum += Currency::parse(platform::mid((*lines)[n], 86, 10)).value_or(Currency{});
    }
    return sum;
}

// The invoice file a journal record names, when the name can only be a file of the data folder.
std::string invoiceStem(const core::LogRecord& record) {
    const std::string stem = platform::trimRight(record.documentText.view()) +
                             platform::trimRight(record.itemCode.view());
    // The empty result makes writeReconciliationBlock pass the record by, so no path is built from
    // such a name.
    if (stem.empty() || stem.find_first_of("/\\:") != std::string::npos ||
        stem.find("..") != std::string::npos) {
        return {};
    }
    return stem;
}

// Record n of an invoice file; blank past its end.
std::string invoiceRecord(const platform::File& file, int32_t n) {
    std::string record(kInvoiceRecordSize, ' ');
    // Records count from 1: record 4 starts at byte 252 and record 10 at byte 756.
    file.readAt(static_cast<int64_t>(n - 1) * kInvoiceRecordSize, record);
    return record;
}

struct OpenInvoice {
    std::string line;
    Currency total;
};

std::optional<OpenInvoice> openInvoice(core::Till& till, const std::string& stem) {
    const std::string path = till.dataFolder + stem + ".lku";
    // The file's existence is what makes an invoice open; without it the journal record adds
    // nothing.
    if (!platform::fileExists(path)) return std::nullopt;
    const platform::File file = platform::File::openSharedRead(platform::resolvePath(path));
    const std::string dated = invoiceRecord(file, 4);
    const std::string totalText = invoiceRecord(file, 10);
    Currency total = Currency::parse(totalText.substr(4)).value_or(Currency{});
    // An invoice of the old currency in a data set that counts in euros.
    if (totalText.starts_with("MK") && till.controlRecord.currencyName.trimmed() == "euro") {
        total = total * till.controlRecord.oldCurrencyRate;
    }
    // Leaves out the seventh and eighth characters, so a date written 05.03.2024 prints as
    // 05.03.24.
    const std::string day = dated.substr(0, 6) + dated.substr(8, 2);
    return OpenInvoice{
        std::string(40, ' ') + stem + std::string(5, ' ') + day + core::formatAmount(total, 12),
        total};
}

bool namesInvoice(const core::LogRecord& record) {
    const int16_t kind = record.attribute;
    // KeyEvent records are refused whatever their attribute; other types pass only with one of the
    // four values listed.
    return record.type() != core::LogRecordType::KeyEvent &&
           (kind == 0 || kind == 2 || kind == 6 || kind == -2);
}

}  // namespace

int32_t lastRecordOfChosenDay(core::Till& till) {
    // For day 44992 the search is for 44992.00001; if it gives record 120, the result is 119. A
    // result of 0 sets no floor, and the customer's chain is then walked to its end.
    const double day = reportWindow(till).chosenDay(4);
    // The fraction makes the search find the first record of the next day.
    return core::findFirstLogRecordOfDate(till, day + 0.00001) - 1;
}

void writeBalanceLine(core::Till& till, int32_t lastBefore, Currency& total) {
    const core::KeyRecord& key = till.reportEngine.listing.listingKeyRecord;
    Currency balance = key.amount;
    // The walk runs newest first and each closing met overwrites the balance, so the oldest one
    // above the floor stays. With a floor of 100 and closings at 150 and 120, the amount1 of 120
    // remains.
    walkChain(till, key.lastEventRecord, lastBefore,
              [&balance](int32_t number, const core::LogRecord& record) {
                  if (number > 0 && record.type() == core::LogRecordType::VoucherClose) {
                      balance = record.amount1;
                  }
              });
    if (balance == Currency{}) return;
    const Currency shown = -balance;
    total += shown;
    const std::string columns = engine::formatRegisterPartyColumns(till);
    const int64_t limit = creditLimit(till.reportEngine.listing.listingKeyInfo.notesText.str());
    std::string limitText =
        limit < 1 ? std::string(16, ' ') : core::formatAmount(Currency::fromUnits(limit), 16);
    // Only a balance above the limit is marked: with a limit of 500, a balance of 500.00 is not
    // and 500.01 is.
    if (limit > 0 && shown > Currency::fromUnits(limit)) limitText += "     TILINYLITYS";
    engine::writeReportLine(till, columns + core::formatAmount(shown, 20) + limitText);
}

void writeBalanceTotal(core::Till& till, Currency total) {
    engine::writeReportLine(till, "");
    engine::writeReportLine(till, std::string(engine::kReportLineWidth, '-'));
    engine::writeReportLine(till, "YHTEENSÄ"_w + core::formatAmount(total, 52));
    engine::writeReportLine(till, std::string(engine::kReportLineWidth, '='));
}

void writeReconciliationBlock(core::Till& till, ReconciliationTotals& totals) {
    const core::KeyRecord& key = till.reportEngine.listing.listingKeyRecord;
    const Currency pending = pendingCollectiveLines(till, key.recordNumber);
    const std::string columns = engine::formatRegisterPartyColumns(till);
    // The lines are held back in the block because only the finished walk tells whether there is a
    // difference to print. The party columns must be at least 15 characters long, or substr
    // throws.
    std::vector<std::string> block{columns.substr(0, 12) + " " + columns.substr(15, 25) +
                                   "  odottaa laskutusta" + core::formatAmount(pending, 12)};
    Currency openItems = pending;
    walkChain(till, key.lastEventRecord, 0, [&](int32_t, const core::LogRecord& record) {
        if (!namesInvoice(record)) return;
        const std::string stem = invoiceStem(record);
        if (stem.empty()) return;
        if (const auto invoice = openInvoice(till, stem)) {
            block.push_back(invoice->line);
            openItems += invoice->total;
        }
    });
    // With the opposite signs, adding compares the two: open items of 300 and an amount of -300
    // leave 0 and nothing is written, while an amount of -250 leaves 50.
    const Currency difference = openItems + key.amount;
    if (difference == Currency{}) return;
    // The 40 blanks and 18 dashes make 58 characters, the same width that precedes the amount in
    // the block's first line.
    block.push_back(std::string(40, ' ') + std::string(18, '-') +
                    core::formatAmount(openItems, 12) + core::formatAmount(-key.amount, 14) +
                    core::formatAmount(difference, 14));
    block.emplace_back();
    for (const std::string& line : block) engine::writeReportLine(till, line);
    totals.openItems += openItems;
    // Kept in the stored sign and negated only when printed, so that differences stays the sum of
    // openItems and balances.
    totals.balances += key.amount;
    totals.differences += difference;
}

void writeReconciliationTotals(core::Till& till, const ReconciliationTotals& totals) {
    engine::writeReportLine(till, std::string(engine::kReportLineWidth, '='));
    engine::writeReportLine(till, "TÄSMÄYTYSEROT YHTEENSÄ"_w + std::string(36, ' ') +
                                      core::formatAmount(totals.openItems, 12) +
                                      core::formatAmount(-totals.balances, 14) +
                                      core::formatAmount(totals.differences, 14));
    engine::writeReportLine(till, std::string(engine::kReportLineWidth, '='));
}

}  // namespace reports
