#pragma once
// The run-wide values of the reports: the viewer, the chosen report's key as the report window
// loaded it, and the goods flows and record copies of the journal selection pass, which the day
// close, the report producers, the order base and the history views read after it. What the
// report engine reads too (the cancel mark, the chosen report, the limits, the pass's totals) is
// the engine's part.

#include <array>
#include <cstdint>
#include <string>

#include "core/index_entry.h"
#include "core/log_record.h"
#include "products/product_record.h"
#include "reports/engine/journal_totals.h"
#include "reports/report_view_state.h"

namespace reports {

using engine::DayTotalKind;
using engine::DayTotalRow;
using engine::DayTotals;
using engine::kZeroVatReturnsCell;
using engine::VatTotals;

struct ReportsState {
    // The report viewer's position in the report text.
    ReportViewState view;

    // The chosen report's number (three digits), limit mask (8 characters) and record-kind flags
    // (8 characters).
    std::string reportSelectionKey;
    // The definition's sortable digit: above 0, the report text can be sorted in the viewer.
    int16_t sortMark = 0;
    // What limit box 9 opens for the loaded definition (0 none, 1 to 3 the row conditions, 4 and
    // above the voucher chooser).
    int16_t rowDetailMode = 0;

    // The goods flows of the same pass (goods in, inventories, stock sold, products created and
    // the change of stock) over the one set of records the register's closing stock follows: at
    // a day close, and in a report that asks for the stock value, every record of the stretch,
    // since the product register is shared and its opening stock is the closing stock less every
    // movement; in any other report the records dayTotals counts.
    DayTotals stockFlowTotals;

    // The pass's copies of the journal record, product and index entry it read last, and the
    // settings the order base reads as the last report pass left them: whether the supplier
    // dimensions take the product's supplier (1) or the record's key, the till prefix of
    // "RapoRajaus", and the limit boxes in use (cells 0-8 the boxes, 9 the till prefix, 10 how
    // many are set).
    core::LogRecord selectionLogRecord;
    products::ProductRecord selectionProduct;
    core::IndexEntryRecord selectionIndexEntry;
    int16_t supplierFromProduct = 0;
    std::string reportTillPrefix;
    std::array<int16_t, 11> limitFlags{};

    // The newest journal record that the next older page of the customer's or supplier's
    // history view may show; 0 until a view has been drawn.
    int32_t historyPosition = 0;
};

}  // namespace reports
