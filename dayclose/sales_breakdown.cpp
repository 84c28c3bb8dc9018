#include "dayclose/sales_breakdown.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/file_table.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/key_info_group.h"
#include "dayclose/account_table.h"
#include "dayclose/bookkeeping_settings.h"
#include "dayclose/cents.h"
#include "dayclose/key_name.h"
#include "dayclose/special_customer_accounts.h"
#include "dayclose/special_customer_postings.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/product_history.h"
#include "reports/engine/report_run.h"
#include "reports/log_selection_record.h"
#include "reports/pass_progress.h"

namespace dayclose {

namespace {

constexpr int16_t kLineRowsHelp = 95;  // "Rivien muodostus "
constexpr const char* kProductSales = "Tuotemyynnit";

// The selection DALMOTAP.TMP read front to back, many records per read. A missing file selects
// nothing.
class SelectionReader {
  public:
    explicit SelectionReader(const std::string& path) {
        if (platform::fileExists(path)) file_.emplace(platform::File::openSharedRead(path));
    }
    int32_t count() const {
        return file_ ? core::recordCount(*file_, reports::LogSelectionRecord::kSize) : 0;
    }
    // The next journal record number; false after the last one.
    bool next(int32_t& logRecord) {
        if (at_ == block_.size()) fill();
        if (at_ == block_.size()) return false;
        logRecord = block_[at_++];
        return true;
    }

  private:
    void fill() {
        block_.clear();
        at_ = 0;
        if (!file_) return;
        std::vector<char> bytes(kBlockRecords * reports::LogSelectionRecord::kSize);
        const auto read = file_->readAt(offset_, bytes);
        const auto whole = read - read % reports::LogSelectionRecord::kSize;
        offset_ += static_cast<int64_t>(whole);
        for (std::size_t i = 0; i < whole; i += reports::LogSelectionRecord::kSize) {
            block_.push_back(platform::decodeRecord<reports::LogSelectionRecord>(
                                 std::span(bytes.data() + i, reports::LogSelectionRecord::kSize))
                                 .logRecord);
        }
    }

    static constexpr std::size_t kBlockRecords = 4096;
    std::optional<platform::File> file_;
    int64_t offset_ = 0;
    std::vector<int32_t> block_;
    std::size_t at_ = 0;
};

// The aggregation files for the time of the pass, closed and deleted however it ends.
class AggregationScope {
  public:
    explicit AggregationScope(core::Till& till) : till_(till) {
        reports::engine::resetReportRun(till);
        reports::engine::openAggregateFiles(till);
    }
    ~AggregationScope() { reports::engine::closeAggregateFiles(till_); }
    AggregationScope(const AggregationScope&) = delete;
    AggregationScope& operator=(const AggregationScope&) = delete;

  private:
    core::Till& till_;
};

std::string thirteenDigits(int32_t number) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%013d", number);
    return text.data();
}

// An invoice or a sales-account sale without the receivables ledger: to its group's account.
void postInvoiceSettlement(core::Till& till) {
    const auto& record = till.reportEngine.journalLogRecord;
    const int32_t customer = record.keyRecordNumber;
    const auto amount = record.amount4;
    const std::string groupName = keyNameByNumber(till, customers::getKeyInfoGroup(till, customer));
    const std::string customerName = keyNameByNumber(till, customer);
    postDoubleEntry(till, invoiceSettlementAccount(groupName, customerName), "Laskutilitys",
                    amount);
}

void postLine(core::Till& till, BreakdownKind kind) {
    auto& engine = till.reportEngine;
    const char type = platform::upperChar(engine.journalLogRecord.recordType.view()[0]);
    switch (kind) {
        case BreakdownKind::specialCustomer:
            postSpecialCustomerEntry(till, type);
            return;
        case BreakdownKind::productClass:
        case BreakdownKind::productGroup:
            if (type != 'M') return;
            reports::engine::loadProductForLogRecord(till);
            reports::engine::addToAggregate(
                till,
                thirteenDigits(kind == BreakdownKind::productClass
                                   ? engine.journalProduct.classKeyRecord
                                   : engine.journalProduct.groupKeyRecord),
                1, platform::Currency());
            return;
        case BreakdownKind::invoiceSettlements:
            if (type == 'A' && std::abs(engine.journalLogRecord.attribute) == 2) {
                postInvoiceSettlement(till);
            }
            return;
    }
}

// The totals per class or group, credited from the last key to the first.
void postAggregates(core::Till& till, bool grossVatAccounting) {
    auto& engine = till.reportEngine;
    for (int32_t position = engine.aggregateKeyCount(); position >= 1; --position) {
        if (!reports::engine::readAggregateEntry(till, position)) continue;
        const auto& totals = engine.currentAggregate;
        const auto amount = grossVatAccounting ? totals.grossValue : totals.netValue;
        const auto key = static_cast<int32_t>(platform::leadingNumber(totals.aggregateKey.view()));
        postDoubleEntry(till, kProductSales, platform::trim(keyNameByNumber(till, key)),
                        roundToCents(amount));
    }
}

}  // namespace

PostingRun postSalesBreakdown(core::Till& till, BreakdownKind kind) {
    AggregationScope aggregation(till);
    const BookkeepingSettings settings = readBookkeepingSettings(till);
    till.reportEngine.historyLookupOff = settings.productHistory ? 0 : 1;

    SelectionReader selection(till.workFolder + "DALMOTAP.TMP");
    // The day close goes through to its end: no window events, no cancel.
    const bool dayClose = till.currentModule == 'A' || till.currentModule == 'B';
    reports::PassProgress progress(
        till, true, kLineRowsHelp, selection.count(),
        dayClose ? reports::PassEvents::withheld : reports::PassEvents::letThrough);

    int32_t number = 0;
    while (selection.next(number)) {
        // A number outside the journal (a selection left from another data set) names no line.
        const auto record = number > 0 ? core::readRecord<core::LogRecord>(
                                             till.files.at(core::kJournalSlot), number)
                                       : std::nullopt;
        if (record) {
            till.reportEngine.journalLogRecord = *record;
            postLine(till, kind);
        }
        if (!progress.step()) {
            reports::leaveCancelledPass(till);
            return PostingRun::cancelled;
        }
    }
    if (kind == BreakdownKind::productClass || kind == BreakdownKind::productGroup) {
        postAggregates(till, settings.grossVatAccounting);
    }
    return PostingRun::completed;
}

}  // namespace dayclose
