#pragma once
// The run-wide values of the reports: whether a report is being cancelled or left export files,
// the chosen report as the report window loaded it, and the totals and record copies of the
// journal selection pass, which the day close, the report producers, the order base and the
// history views read after it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/index_entry.h"
#include "core/log_record.h"
#include "platform/currency.h"
#include "products/product_record.h"
#include "reports/limit_selection.h"
#include "reports/listing_buffers.h"
#include "reports/report_view_state.h"

namespace reports {

// The rows of the day totals, by what the settlement and the bookkeeping call them.
enum class DayTotalKind : std::size_t {
    saleVouchers = 0,
    cashPayments = 1,
    accountPayments = 2,
    referenceTransfers = 3,
    accountSales = 4,
    stockSold = 5,
    purchases = 6,
    productChanges = 7,
    inventoryChanges = 8,
    stockChange = 9,
    productSales = 10,
    closingStock = 11,
    productsCreated = 12,
    goodsReceived = 13,
    userEvents = 14,
    tillEvents = 15,
    roundings = 16,
    bankCards = 17,
    otherCards = 18,
    creditCards = 19,
    cashPurchases = 20,
    directInvoices = 21,
    toInvoicing = 22,
    cashWithdrawals = 23,
    cashDeposits = 24,
    directInvoicesWithoutGoods = 25,
    tillSettlements = 26,
    unused = 27,
};

// One row: cell A, mostly a count, and cell B, mostly an amount; both are Currency, since a few
// rows count in cell B.
struct DayTotalRow {
    platform::Currency count;
    platform::Currency amount;
    bool operator==(const DayTotalRow&) const = default;
};

struct DayTotals {
    std::array<DayTotalRow, 28> rows{};
    DayTotalRow& operator[](DayTotalKind kind) { return rows[static_cast<std::size_t>(kind)]; }
    const DayTotalRow& operator[](DayTotalKind kind) const {
        return rows[static_cast<std::size_t>(kind)];
    }
};

// Sales value (unit price x quantity) per VAT percent 0 to 99; cell 100 the part of cell 0 from
// lines of a negative quantity.
inline constexpr std::size_t kZeroVatReturnsCell = 100;
using VatTotals = std::array<platform::Currency, 101>;

struct ReportsState {
    // A report being produced stops when it finds -1, which a module switch refused meanwhile
    // sets.
    int16_t reportCancelled = 0;
    // An export report left files for the transfer programs, offered at the next entry to the
    // menu.
    bool exportPending = false;

    // The report viewer's position in the report text.
    ReportViewState view;

    // The chosen report as the report window loads it: column heading, name, "1" for a
    // journal-based report, number as text, visibility flag.
    std::array<std::string, 5> reportInfo;
    // Its number (three digits), limit mask (8 characters) and record-kind flags (8 characters).
    std::string reportSelectionKey;
    // The definition's sortable digit: above 0, the report text can be sorted in the viewer.
    int16_t sortMark = 0;
    // What limit box 9 opens for the loaded definition (0 none, 1 to 3 the row conditions, 4 and
    // above the voucher chooser).
    int16_t rowDetailMode = 0;

    // The items chosen in the limit boxes (ReportLimitKeys), in the order they were chosen.
    LimitSelection limitSelection;

    // What the last selection pass counted; every pass clears them first.
    DayTotals dayTotals;
    VatTotals vatTotals{};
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

    // The listing producer's record copies.
    ListingBuffers listing;

    // The newest journal record that the next older page of the customer's or supplier's
    // history view may show; 0 until a view has been drawn.
    int32_t historyPosition = 0;
};

}  // namespace reports
