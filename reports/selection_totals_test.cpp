/*
 * Checks the counting of journal records, the bounds on their amounts and the change of stock,
 * mostly from tables of cases. A counting case lists just the cells its record should change; the
 * expected totals start empty, so a change in an unlisted cell fails as well. Records are read
 * both from their fields and from their encoded bytes, and the two ways must agree. Rows are
 * compared by raw value, so a difference of one ten-thousandth shows.
 */
#include "reports/selection_totals.h"

#include "reports/counted_fields.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace reports {
namespace {

using core::LogRecord;
using platform::Currency;

Currency money(double value) {
    return Currency::fromDouble(value);
}

// The cases fill this by position, so a new member belongs at the end; one put in the middle would
// shift the values of the cases. {'A', 1, 0, 0, 0.02, 12.30} sets a3 to 0.02 and a4 to 12.30 and
// leaves the rest at the defaults.
struct Fields {
    char type;
    int16_t kind = 0;  // attribute: payment kind, or a sale line's VAT percent
    double a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0;
    int16_t accountEventKind = 0;
    const char* documentText = "";
    int32_t link = 0;
};

LogRecord recordOf(const Fields& f) {
    LogRecord r;
    r.recordType = std::string(1, f.type);
    r.attribute = f.kind;
    r.amount1 = money(f.a1);
    r.amount2 = money(f.a2);
    r.amount3 = money(f.a3);
    r.amount4 = money(f.a4);
    r.amount5 = money(f.a5);
    r.accountEventKind = f.accountEventKind;
    r.documentText = f.documentText;
    r.link = f.link;
    return r;
}

// One expected row, by its index in DayTotals::rows. Count and amount are given apart because some
// postings touch one half only: {1, 0, 29.50} is an amount in row 1 without a count.
struct Cell {
    int row;
    double count;
    double amount;
};
// The index is the VAT percent, except that cell 100 gathers the returned lines at VAT 0 a second
// time.
struct VatCell {
    std::size_t percent;
    double amount;
};
// The lists only refer to arrays that live as long as the table of cases, so a Case copied out of
// it must not outlive it.
struct Case {
    const char* what;
    Fields record;
    std::initializer_list<Cell> rows;
    std::initializer_list<VatCell> vat = {};
};

TEST(SelectionTotals, EachRecordKindCountsInItsRowsAndNowhereElse) {
    // Two cases traced. The invoice of 40 paid into an account enters row 0 and leaves it again,
    // 40 - 40 = 0, and kind 2 is neither cash nor card, so row 26 stays empty. The returned line
    // at VAT 0 sells -1 piece: 1 x -1 in row 5, 3 x -1 in row 10, and that -3 in both VAT cells 0
    // and 100.
    const Case cases[] = {
        {"cash voucher with rounding",
         {'A', 1, 0, 0, 0.02, 12.30},
         {{0, 1, 12.30}, {1, 1, 12.30}, {16, 1, 0.02}}},
        {"cash withdrawal", {'N', 1, 0, 50, 0, 50}, {{1, 1, -50}, {2, 0, 50}, {23, 1, 50}}},
        {"cash deposit, stored negated",
         {'N', 1, 0, -20, 0, -20},
         {{1, 1, 20}, {2, 0, -20}, {24, 1, -20}}},
        {"money movement of rounding -1",
         {'N', 1, 0, 0, -1, 0},
         {{1, 1, 0}, {16, 1, 0}, {24, 1, 0}}},
        {"bank card voucher",
         {'A', 7, 0, 0, 0, 30, 0.50},
         {{0, 1, 30}, {1, 0, 29.50}, {17, 1, 0.50}}},
        {"other card money movement", {'N', 20, 0, 0, 0, 10, 0.25}, {{1, 1, -0.25}, {18, 1, 0.25}}},
        {"credit card voucher", {'A', 39, 0, 0, 0, 8, 0}, {{0, 1, 8}, {1, 0, 8}, {19, 1, 0}}},
        {"invoice paid into an account",
         {'A', 2, 0, 40, 0, 40, 0, -1},
         {{0, 1, 0}, {21, 1, 40}, {25, 1, 40}, {22, 1, -40}}},
        {"cash paid into an account",
         {'A', 1, 0, 15, 0, 15, 0, -1},
         {{0, 1, 0}, {1, 1, 15}, {26, 1, -15}, {22, 1, -15}}},
        {"kind 0 takes its amount back", {'A', 0, 0, 0, 0, 5}, {{0, 1, 0}}},
        {"other method", {'A', 4, 0, 0, 0, 6}, {{0, 1, 6}, {2, 1, 6}}},
        {"reference payment", {'A', 14, 0, 0, 0, 7}, {{0, 1, 7}, {3, 1, 7}}},
        {"sales account", {'A', 5, 0, 0, 0, 9}, {{0, 1, 9}, {4, 1, 9}}},
        {"unknown payment kind", {'A', 77, 0, 0, 0, 9}, {{0, 1, 9}}},
        {"sale line", {'M', 24, 0, 2.50, 2, 0, 1}, {{5, 1, 2}, {10, 0, 5}}, {{24, 5}}},
        {"sale line outside stock",
         {'m', 14, 0, 2.50, 2, 0, 1},
         {{5, 1, 0}, {10, 0, 5}},
         {{14, 5}}},
        {"returned line at VAT 0",
         {'M', 0, 0, 3, -1, 0, 1},
         {{5, 1, -1}, {10, 0, -3}},
         {{0, -3}, {100, -3}}},
        {"sold line at VAT 0", {'M', 0, 0, 3, 1}, {{5, 1, 0}, {10, 0, 3}}, {{0, 3}}},
        {"VAT percent outside the table", {'M', 100, 0, 3, 1}, {{5, 1, 0}, {10, 0, 3}}},
        {"commission line", {'M', 0, 0, 4, -2, 0, 1, 0, "-"}, {{18, 1, 8}}},
        {"cash goods-in line",
         {'H', 1, 7, 3, 2, 0, 0, 0, "", 650},
         {{6, 1, 6}, {13, 1, 7}, {20, 1, 6.50}}},
        {"goods-in outside stock", {'h', 0, 7, 3, 2}, {{6, 1, 6}, {13, 1, 0}}},
        {"product created", {'P'}, {{12, 1, 0}, {7, 1, 0}}},
        {"product changed", {'V'}, {{7, 1, 0}}},
        {"inventory line", {'I', 0, 4}, {{8, 1, 4}}},
        {"person created", {'1'}, {{14, 0, 1}}},
        {"person changed", {'2'}, {{15, 0, 1}}},
        {"login", {'3'}, {{15, 1, 0}}},
        {"purge mark", {'8'}, {}},
        {"failed record", {kFailedRecordType, 1, 0, 0, 0, 12}, {}},
        {"text record", {'T'}, {}},
        {"unknown type", {'X', 1, 0, 0, 0, 12}, {}},
    };
    for (const Case& c : cases) {
        DayTotals totals;
        VatTotals vat{};
        countLogRecord(totals, vat, recordOf(c.record));
        // The report's pass counts the same fields read straight from the stored record.
        DayTotals fromStored;
        VatTotals fromStoredVat{};
        const auto stored = platform::encodeRecord(recordOf(c.record));
        countLogRecord(fromStored, fromStoredVat, CountedFields::ofStored(stored));
        EXPECT_EQ(fromStored.rows, totals.rows) << c.what;
        EXPECT_EQ(fromStoredVat, vat) << c.what;
        DayTotals expected;
        for (const Cell& cell : c.rows) {
            expected.rows[cell.row] = {money(cell.count), money(cell.amount)};
        }
        VatTotals expectedVat{};
        for (const VatCell& cell : c.vat) expectedVat[cell.percent] = money(cell.amount);
        // Compared half by half so that a failure names the row and whether its count or its
        // amount is wrong.
        for (std::size_t row = 0; row < totals.rows.size(); ++row) {
            EXPECT_EQ(totals.rows[row].count.raw(), expected.rows[row].count.raw())
                << c.what << ", row " << row << " count";
            EXPECT_EQ(totals.rows[row].amount.raw(), expected.rows[row].amount.raw())
                << c.what << ", row " << row << " amount";
        }
        EXPECT_EQ(vat, expectedVat) << c.what;
    }
}

// A sale or goods receipt stores amounts, and line values, under a hundred milliard (10^15 in
// ten-thousandths); the pass tells most records by a quick look and the rest exactly.
TEST(SelectionTotals, AmountsAreStorableUpToWhatTheSaleStoresAtEveryEdge) {
    // The quick look adds 2^31 and wants a result below 2^32, so its range is uneven: -2^31 is
    // inside, giving 0, while +2^31 is the first value outside.
    constexpr int64_t kSmallEdge = int64_t{1} << 31;
    constexpr int64_t kBound = 1'000'000'000'000'000;
    struct Amounts {
        const char* what;
        char type;
        int64_t a1, a2, a3, a5;
        bool storable;
    };
    // The cost case has amount2 at 0, so only amount5 x amount3 can fail it: 99,999,999.9999 x
    // 10,000.0001 is about 10^12, ten times the bound. The text record has amounts at the bound
    // and still passes, since its type carries none to judge.
    const Amounts cases[] = {
        {"all zero", 'M', 0, 0, 0, 0, true},
        {"just inside the quick look", 'M', kSmallEdge - 1, kSmallEdge - 1, kSmallEdge - 1,
         -kSmallEdge, true},
        {"just past it", 'M', kSmallEdge, -kSmallEdge - 1, 10'000, kSmallEdge, true},
        {"largest amount", 'H', kBound - 1, 0, 0, 0, true},
        {"amount at the bound", 'H', kBound, 0, 0, 0, false},
        {"negative amount at the bound", 'I', -kBound, 0, 0, 0, false},
        // 10,000,000 x 10,000: a line value of exactly a hundred milliard.
        {"line value at the bound", 'M', 0, 100'000'000'000, 100'000'000, 0, false},
        // 10,000,000 x 9,999.9999: 99,999,999,000.
        {"line value just under", 'M', 0, 100'000'000'000, 99'999'999, 0, true},
        {"cost value over the bound", 'M', 0, 0, 100'000'001, 999'999'999'999, false},
        {"text record's bytes", 'T', kBound, kBound, kBound, kBound, true},
    };
    for (const Amounts& c : cases) {
        LogRecord r;
        r.recordType = std::string(1, c.type);
        r.amount1 = Currency::fromRaw(c.a1);
        r.amount2 = Currency::fromRaw(c.a2);
        r.amount3 = Currency::fromRaw(c.a3);
        r.amount5 = Currency::fromRaw(c.a5);
        EXPECT_EQ(amountsStorable(r), c.storable) << c.what;
        EXPECT_EQ(amountsStorable(CountedFields::ofStored(platform::encodeRecord(r))), c.storable)
            << c.what;
    }
}

TEST(SelectionTotals, StockChangeComesFromGoodsInInventoryAndSales) {
    DayTotals totals;
    // Each figure differs, so a row left out or a wrong sign shows: the counts give 2 + 1 + 3 = 6,
    // the amounts 100 - 5 - 40 = 55.
    totals[DayTotalKind::goodsReceived] = {money(2), money(100)};
    totals[DayTotalKind::inventoryChanges] = {money(1), money(-5)};
    totals[DayTotalKind::stockSold] = {money(3), money(40)};
    addStockChange(totals);
    EXPECT_EQ(totals[DayTotalKind::stockChange], (DayTotalRow{money(6), money(55)}));
}

}  // namespace
}  // namespace reports
