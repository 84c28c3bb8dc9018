/*
 * Counts journal records into the rows of the day totals, each row a count and an amount, and
 * tells whether a record's amounts can be counted at all. The header's inline functions settle
 * small amounts and ordinary sale lines; the rest comes to the detail functions here, where
 * countOtherRecord branches on the type. Counting does not judge the amounts itself, so
 * amountsStorable has to be asked first. addStockChange reads finished rows and therefore runs
 * after the last record.
 */
#include "reports/selection_totals.h"

#include <cstdint>
#include <optional>

#include "reports/counted_fields.h"

namespace reports {

using core::LogRecord;
using core::LogRecordType;
using R = CountedFields;
using platform::Currency;
using K = DayTotalKind;

namespace {

constexpr Currency kOne = Currency::fromUnits(1);
constexpr Currency kZero{};
// The sale's and the goods receipt's amount fields take eleven characters: no amount, and no line
// value, that they store reaches a hundred milliard.
constexpr Currency kBeyondStored = Currency::fromUnits(100'000'000'000);

constexpr char kind(LogRecordType type) {
    return static_cast<char>(type);
}

bool storable(Currency amount) {
    return magnitude(amount) < kBeyondStored;
}

bool storableProduct(Currency a, Currency b) {
    // Every record of a selection is judged: a product well inside the bound is told by one
    // multiplication, and only one near it is rounded as the line value would be.
    constexpr __int128 kSurelyStorable =
        static_cast<__int128>(kBeyondStored.raw() - 1) * Currency::kScale;
    // Both raw values are in ten-thousandths, so their product carries the scale twice, as the
    // bound above does. 10,000,000 x 9,999.9999 gives 10^11 * 99,999,999, just under 10^19, and
    // passes here; 10,000,000 x 10,000 gives 10^19 and goes on to the exact test, which refuses
    // it. Neither product fits a signed 64-bit integer.
    const __int128 unscaled = static_cast<__int128>(a.raw()) * b.raw();
    if (unscaled <= kSurelyStorable && unscaled >= -kSurelyStorable) return true;
    const std::optional<Currency> product = platform::checkedTimes(a, b);
    return product && storable(*product);
}

void addOne(DayTotalRow& row) {
    row.count += kOne;
}

void addCounted(DayTotalRow& row, Currency amount) {
    row.count += kOne;
    row.amount += amount;
}

// The row of each group of card payment kinds.
std::optional<K> cardRow(int16_t kind) {
    switch (kind) {
        case 7:
        case 10:
        case 19:
            return K::bankCards;
        case 9:
        case 20:
        case 29:
            return K::otherCards;
        case 8:
        case 30:
        case 39:
            return K::creditCards;
        default:
            return std::nullopt;
    }
}

bool isCashOrCard(int16_t kind) {
    return kind == 1 || cardRow(kind).has_value();
}

// Runs after countClosingRecord has added amount4 to saleVouchers, so a branch that subtracts it
// there takes the record out of that row again: kind 0 with 5.00 leaves 5 - 5 = 0.
void countPaymentKind(DayTotals& t, const R& r, bool isClose) {
    switch (r.attribute) {
        case 0:
            t[K::saleVouchers].amount -= r.amount4;
            return;
        case 1:
            addOne(t[K::cashPayments]);
            if (isClose) {
                t[K::cashPayments].amount += r.amount4;
                return;
            }
            // A withdrawal with amount2 and amount4 of 50 leaves saleVouchers at 0, puts -50 in
            // cashPayments, 50 in accountPayments without a count there, and 1 and 50 in
            // cashWithdrawals.
            t[K::saleVouchers].amount -= r.amount4;
            t[K::cashPayments].amount -= r.amount4;
            t[K::accountPayments].amount += r.amount2;
            // The sale commit stores a withdrawal with a positive amount4 and a deposit negated.
            addCounted(r.amount4 > kZero ? t[K::cashWithdrawals] : t[K::cashDeposits], r.amount2);
            return;
        case 2:
        case -2:
            addCounted(t[K::directInvoices], r.amount4);
            if (r.accountEventKind == -1) addCounted(t[K::directInvoicesWithoutGoods], r.amount4);
            return;
        case 4:
            addCounted(t[K::accountPayments], r.amount4);
            return;
        case 14:
            addCounted(t[K::referenceTransfers], r.amount4);
            return;
        case 3:
        case 5:
        case 6:
            addCounted(t[K::accountSales], r.amount4);
            return;
        default:
            break;
    }
    const auto card = cardRow(r.attribute);
    if (!card) return;
    // The card row gets amount5 and cash the rest: a voucher of 30 with 0.50 gives cash 29.50. A
    // movement then takes all of amount4 from cash as well, so 10 with 0.25 ends at 9.75 - 10 =
    // -0.25.
    t[K::cashPayments].amount += r.amount4 - r.amount5;
    addCounted(t[*card], r.amount5);
    if (!isClose) {
        t[K::saleVouchers].amount -= r.amount4;
        addCounted(t[K::cashPayments], -r.amount4);
    }
}

// Closing records "A" and money movements "N".
void countClosingRecord(DayTotals& t, const R& r) {
    const bool isClose = r.type == kind(LogRecordType::VoucherClose);
    if (isClose) {
        addOne(t[K::saleVouchers]);
        t[K::roundings].amount += r.amount3;
    } else if (r.amount3 != Currency::fromUnits(-1)) {
        t[K::roundings].amount -= r.amount3;
    }
    t[K::saleVouchers].amount += r.amount4;
    // A movement's amount3 of -1 still counts here, although its value was kept out of the amount
    // above.
    if (r.amount3 != kZero) addOne(t[K::roundings]);
    countPaymentKind(t, r, isClose);
    // With accountEventKind -1, amount2 leaves the voucher sales and is posted negated to
    // toInvoicing, for cash and card kinds to tillSettlements too. A cash voucher of 15 ends with
    // 0 in saleVouchers and -15 in each of the others.
    if (r.accountEventKind != -1) return;
    if (isCashOrCard(r.attribute)) addCounted(t[K::tillSettlements], -r.amount2);
    addCounted(t[K::toInvoicing], -r.amount2);
    t[K::saleVouchers].amount -= r.amount2;
}

void countCommissionLine(DayTotals& t, const R& r) {
    // The quantity's sign is dropped: 4 x -2 counts as 8.
    addCounted(t[K::otherCards], r.amount2 * (r.amount3 < kZero ? -r.amount3 : r.amount3));
}

void countGoodsInLine(DayTotals& t, const R& r) {
    addCounted(t[K::purchases], r.amount2 * r.amount3);
    addOne(t[K::goodsReceived]);
    if (r.type == kind(LogRecordType::GoodsIn)) t[K::goodsReceived].amount += r.amount1;
    // A cash purchase keeps the cash paid in link, in cents.
    if (r.attribute == 1) {
        // From cents to ten-thousandths: 650 becomes 65,000, which is 6.50. The cast comes first
        // so that the multiplication is done in 64 bits.
        addCounted(t[K::cashPurchases], Currency::fromRaw(static_cast<int64_t>(r.link) * 100));
    }
}

}  // namespace

bool detail::largeAmountsStorable(const CountedFields& r) {
    // The text records' amounts are bytes of their text; the others count no amount.
    if (!r.carriesAmounts()) return true;
    for (const Currency amount : {r.amount1, r.amount2, r.amount3, r.amount4, r.amount5}) {
        if (!storable(amount)) return false;
    }
    return storableProduct(r.amount2, r.amount3) && storableProduct(r.amount5, r.amount3);
}

bool amountsStorable(const LogRecord& record) {
    return amountsStorable(CountedFields::of(record));
}

bool isCommissionLine(const LogRecord& record) {
    return CountedFields::commissionText(record.documentText.view()[0]);
}

void countLogRecord(DayTotals& t, VatTotals& vat, const LogRecord& record) {
    countLogRecord(t, vat, CountedFields::of(record));
}

void detail::countOtherRecord(DayTotals& t, const CountedFields& r) {
    switch (r.type) {
        case 'A':
        case 'N':
            countClosingRecord(t, r);
            break;
        case 'M':
        case 'm':
            // Only a commission line comes here; the others are counted inline.
            if (r.commission) countCommissionLine(t, r);
            break;
        case 'H':
        case 'h':
            countGoodsInLine(t, r);
            break;
        case 'P':
            addOne(t[K::productsCreated]);
            addOne(t[K::productChanges]);
            break;
        case 'V':
            addOne(t[K::productChanges]);
            break;
        case 'I':
            addCounted(t[K::inventoryChanges], r.amount1);
            break;
        case '0':
        case '1':
            // This row's amount holds a number of events, not money. tillEvents uses both halves
            // as counters: type 2 in the amount, types 3 to 7 in the count.
            t[K::userEvents].amount += kOne;
            break;
        case '2':
            t[K::tillEvents].amount += kOne;
            break;
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
            addOne(t[K::tillEvents]);
            break;
        default:
            break;
    }
}

void countDetailRulePayment(DayTotals& t, const LogRecord& r) {
    // countClosingRecord makes this same posting, so a record given to both is in toInvoicing
    // twice.
    if (r.accountEventKind == -1) addCounted(t[K::toInvoicing], -r.amount2);
}

void addStockChange(DayTotals& t) {
    // Set, not added, so a repeated call gives the same row. The three counts add up, while sold
    // goods lower the amount: 100 - 5 - 40 = 55.
    t[K::stockChange].count =
        t[K::goodsReceived].count + t[K::inventoryChanges].count + t[K::stockSold].count;
    t[K::stockChange].amount =
        t[K::goodsReceived].amount + t[K::inventoryChanges].amount - t[K::stockSold].amount;
}

}  // namespace reports
