#pragma once
// What a selection pass over the journal counts: the day totals by row and the sales value by VAT
// percent, which the report engine's passes fill and the reports and the day close read.

#include <array>
#include <cstddef>

#include "platform/currency.h"

namespace reports::engine {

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

}  // namespace reports::engine
