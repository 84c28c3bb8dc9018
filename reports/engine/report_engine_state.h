#pragma once
// The run-wide values of the report engine: the journal buffers that the report families and the
// day-close bookkeeping read lines, products and parties into, the aggregation by key with its
// index, and the settings of the report run in progress.

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/index_entry.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "customers/key_info_record.h"
#include "platform/currency.h"
#include "platform/huge_page_memory.h"
#include "products/product_record.h"
#include "reports/engine/aggregate_record.h"
#include "reports/engine/bonus_percent.h"
#include "reports/engine/fixed_key_map.h"
#include "reports/engine/journal_totals.h"
#include "reports/engine/limit_selection.h"
#include "reports/engine/line_codes.h"
#include "reports/engine/listing_buffers.h"
#include "reports/engine/period_journal.h"
#include "reports/engine/product_snapshot.h"
#include "reports/engine/report_run_state.h"

namespace reports::engine {

class ReportRunView;

struct ReportEngineState {
    // A report being produced stops when it finds -1, which a module switch refused meanwhile
    // sets.
    int16_t reportCancelled = 0;
    // An export report left files for the transfer programs, offered at the next entry to the
    // menu.
    bool exportPending = false;
    // The chosen report as the report window loads it: column heading, name, "1" for a
    // journal-based report, number as text, visibility flag.
    std::array<std::string, 5> reportInfo;
    // The items chosen in the limit boxes (ReportLimitKeys), in the order they were chosen.
    LimitSelection limitSelection;
    // What the last selection pass counted; every pass clears them first.
    DayTotals dayTotals;
    VatTotals vatTotals{};
    // The listing producer's record copies.
    ListingBuffers listing;

    // The journal line, its product (as it was when the line was written, or at a chosen day),
    // and the party with its information record, shared by the report families and the day
    // close.
    core::LogRecord journalLogRecord;
    products::ProductRecord journalProduct;
    core::KeyRecord journalKeyRecord;
    customers::KeyInfoRecord journalKeyInfo;

    // The aggregation index: the entries of DALMOtuo.key, held here so that a new key costs no
    // shifting on disk. A new key is appended; the entries are put in ascending key order when
    // they are written to the file, before they are read back. aggregateIndexWritten is false
    // while the file lags behind.
    platform::HugePageVector<core::IndexEntryRecord> aggregateIndex;
    bool aggregateIndexWritten = true;
    // The record number of every key of the index, so that a key met again is found at once.
    FixedKeyMap<int32_t> aggregateRecordOfKey;
    // The records of DALMOtuo.tmp by record number, held here so that a line added costs no
    // read or write on disk; written whole before they are read back. aggregateRecordsWritten
    // is false while the file lags behind.
    platform::HugePageVector<AggregateRecord> aggregateRecords;
    bool aggregateRecordsWritten = true;
    // The entry searched or read back last, and the record of the key being added to or read.
    core::IndexEntryRecord aggregateKeyEntry;
    AggregateRecord currentAggregate;
    // Every line added, all keys together (not the counts, not costedQuantity); and the keys
    // whose rows a report has written (the counts and quantity to grossValue).
    AggregateRecord aggregateTotals;
    AggregateRecord printedTotals;
    // The item codes of a pass's lines by number, for the passes that keep what they need of a
    // code in flat arrays; its tables keep their room from run to run.
    LineCodes lineCodes;
    // Added to the key and the totals by the next addToAggregate, which then clears them.
    platform::Currency pendingStockValue;
    platform::Currency pendingPurchaseQuantity;
    platform::Currency pendingPurchasePrice;
    // The product register as the last run that looked products up read it, kept so that its
    // tables keep their room; each run reads it afresh at its first look-up.
    ProductSnapshot productSnapshot;
    // The journal records of the last period read by number (PeriodJournal), kept for their room
    // likewise.
    JournalRoom periodJournalBytes;
    // Voucher number of the line added last; empty when none was added in this run, so that the
    // first voucher of a run counts whatever the run before ended with.
    std::string lastAggregatedVoucher;

    // The settings of the report run: the Values of the ten limit boxes with their sum in cell
    // 10, rebuilt with every report header; and 1 when journal lines are shown with the current
    // product rather than its history.
    std::array<int16_t, 11> limitBoxStates{};
    int16_t historyLookupOff = 0;
    // The percent the report window took for the bonus report when it last ran it.
    BonusPercent givenBonusPercent;
    // Item codes of journal lines that the item index lacks, told to the user once in a run.
    std::set<std::string> missingItemCodesShown;

    // The report run in progress, or the last one.
    ReportRunState run;
    // The report window, which registers itself at its creation: the passes of a run move its
    // progress bar and see its cancel through it (reports/engine/report_progress.h).
    ReportRunView* runView = nullptr;

    int32_t aggregateKeyCount() const { return static_cast<int32_t>(aggregateIndex.size()); }
};

}  // namespace reports::engine
