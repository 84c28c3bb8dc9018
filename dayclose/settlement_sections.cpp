/*
 * Writes the day's totals as sections of the cash settlement text, line by line at the end of the
 * shared settlement list, so the order of the calls is the order on paper. The figures come from
 * the report totals, mostly through SettlementTotals, and are given signs that let a section add
 * up. Most functions only read the totals, but the VAT table and the bookkeeping settlement also
 * change them, and the latter posts the day's totals before it lists the account balances.
 */
#include "dayclose/settlement_sections.h"

#include <string>
#include <string_view>

#include "core/amount_format.h"
#include "core/till.h"
#include "dayclose/account_posting_lines.h"
#include "dayclose/day_postings.h"
#include "dayclose/dayclose_state.h"
#include "dayclose/settlement_list.h"
#include "dayclose/settlement_totals.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"

namespace dayclose {

using platform::Currency;
using reports::DayTotalKind;
using K = reports::DayTotalKind;
using namespace platform::literals;

namespace {

// Rates 0 to 99: the table reads no other cell, so a line of another percent leaves its value
// only in the totals.
constexpr int kSectionRates = 100;

void appendTotal(core::Till& till, std::string_view label, Currency count, Currency amount) {
    appendSettlementLine(till, totalLine(label, count, amount));
}

// A line shown only when its count or amount is not 0.
void appendNonZero(core::Till& till, std::string_view label, Currency count, Currency amount) {
    if (!isZero(count, amount)) appendTotal(till, label, count, amount);
}

// The rate is set right in 3 columns, then come 3 blanks, 17 columns of net and 14 of VAT. The row
// ends in column 37, as the total lines do.
void appendVatLine(core::Till& till, int rate, Currency net, Currency vat) {
    appendSettlementLine(till, platform::right("   " + std::to_string(rate), 3) + "   " +
                                   core::formatAmount(net, 17) + core::formatAmount(vat, 14));
}

// Prints a row for each rate that has sales and closes with a rule. It can change the rate 0 total
// on the way, so it should run once for a set of totals: a second run would take the returns off
// again.
void appendVatTable(core::Till& till) {
    auto& vat = till.reportEngine.vatTotals;
    appendSettlementLine(till, kBlankLine);
    appendSettlementLine(till, " ALV-%----------VEROTON------VERO-EUR");
    const Currency zeroRateReturns = vat[reports::kZeroVatReturnsCell];
    // With "NollaAlvit" set, the returns at rate 0 get a row of their own and are taken out of the
    // ordinary rate 0 total, so they are not counted twice. With a total of 100.00 and returns of
    // -20.00 the rows are -20.00 and 120.00, which still add up to 100.00.
    if (zeroRateReturns != Currency() && !till.registry.get("Asiakas", "NollaAlvit", "").empty()) {
        appendVatLine(till, 0, zeroRateReturns, Currency());
        vat[0] -= zeroRateReturns;
    }
    for (int rate = 0; rate < kSectionRates; ++rate) {
        const Currency gross = vat[rate];
        if (gross == Currency()) continue;
        // Only the net is rounded; the VAT is what remains of the gross, so the two columns always
        // add up to it. If a gross of 10.00 has a net of 8.0645, the row shows 8.06 and 1.94. Rate
        // 0 skips the division and shows no VAT.
        const Currency net = rate == 0 ? gross : roundToCents(netOfVat(gross, rate));
        appendVatLine(till, rate, net, gross - net);
    }
    appendSettlementLine(till, kSingleRule);
}

}  // namespace

// Lists the goods flows, then opening stock, change and closing stock. The opening amount is
// worked back from the closing one: 1000.00 after a change of -50.00 gives 1050.00, so the three
// amounts always agree. The opening count is the closing count less the products created, not less
// the count on the change line, so the counts need not add up the same way.
void appendGoodsFlows(core::Till& till) {
    // The closing stock is the shared register's, so every flow counts the records it follows.
    const reports::DayTotals& flows = till.reports.stockFlowTotals;
    const auto count = [&flows](K kind) { return flows[kind].count; };
    const auto amount = [&flows](K kind) { return flows[kind].amount; };
    const SettlementTotals t(till);
    appendSectionHead(till, " TAVARAVIRRAT       RIV        SUMMAT ");
    appendTotal(till, " Tavarantulot", count(K::purchases), amount(K::goodsReceived));
    appendTotal(till, " Inventoinnit", count(K::inventoryChanges), amount(K::inventoryChanges));
    // Shown with the sign turned, so that goods sold count against the goods received above.
    appendTotal(till, " Myyntikäyttö"_w, count(K::stockSold), -amount(K::stockSold));
    appendSettlementLine(till, kSingleRule);
    // The opening stock is stored nowhere: the closing stock less the day's change.
    appendTotal(till, " Alkuvarastot", t.count(K::closingStock) - count(K::productsCreated),
                t.amount(K::closingStock) - amount(K::stockChange));
    appendTotal(till, " Muutos (+/-)", count(K::stockChange), amount(K::stockChange));
    appendTotal(till, " Loppuvarasto", t.count(K::closingStock), t.amount(K::closingStock));
    appendSettlementLine(till, kSingleRule);
}

// Splits the product sales into sales on account and the rest, then adds the VAT table. Of 20
// vouchers for 500.00, with 3 for 120.00 on account, 17 for 380.00 are shown as cash sales.
// Without sales on account a single line says it all, and the rule and the sum line are left out.
void appendProductSales(core::Till& till) {
    const SettlementTotals t(till);
    appendSectionHead(till, " TUOTEMYYNNIT       KPL        SUMMAT ");
    const Currency count = t.accountSalesCount();
    const Currency amount = t.accountSalesAmount();
    if (!isZero(count, amount)) {
        appendTotal(till, " Tiliinmyynti", count, amount);
        appendTotal(till, " Käteismyynti"_w, t.count(K::saleVouchers) - count,
                    t.amount(K::productSales) - amount);
        appendSettlementLine(till, kSingleRule);
        appendTotal(till, " Tuotemyynnit", t.count(K::saleVouchers), t.amount(K::productSales));
    } else {
        appendTotal(till, " Käteismyynti"_w, t.count(K::saleVouchers), t.amount(K::productSales));
    }
    appendVatTable(till);
}

// The lines above the middle rule tell where the money came from and went, and the lines below it
// how it was paid. The caller works out the difference between the two; here it is only shown.
void appendCashSettlement(core::Till& till, Currency matchingDifference,
                          const std::vector<int32_t>& damagedRecords) {
    const SettlementTotals t(till);
    appendSectionHead(till, " KASSATILITYS       KPL        SUMMAT ");
    appendTotal(till, " Käteismyynti"_w, t.count(K::saleVouchers) - t.accountSalesCount(),
                t.amount(K::productSales) - t.accountSalesAmount());
    appendNonZero(till, " Kassaanpanot", t.count(K::cashDeposits), -t.amount(K::cashDeposits));
    appendNonZero(till, " Tilisaatavat", t.count(K::tillSettlements),
                  -t.amount(K::tillSettlements));
    // Tested as four separate values and not as a sum, so that purchases and withdrawals that
    // cancel each other out are still shown.
    if (!isZero(t.count(K::cashPurchases), t.count(K::cashWithdrawals), t.amount(K::cashPurchases),
                t.amount(K::cashWithdrawals))) {
        appendTotal(till, " Kassastaotot", t.count(K::cashPurchases) + t.count(K::cashWithdrawals),
                    -t.amount(K::cashPurchases) - t.amount(K::cashWithdrawals));
    }
    appendNonZero(till, " Pyöristykset"_w, t.count(K::roundings), -t.amount(K::roundings));
    // Prices of three decimals leave the product sales fractions of a cent that the payments do
    // not have: the roundings take them, so a difference shows only from a whole cent.
    if (roundToCents(matchingDifference) != Currency() || !damagedRecords.empty()) {
        // Ten blanks stand where the other lines have their count, which keeps the amount in its
        // column. With damaged records the line is shown even when the difference is zero, as a
        // heading for their names.
        appendSettlementLine(till, " Täsmäytysero"_w + std::string(10, ' ') +
                                       core::formatAmount(matchingDifference, 14));
    }
    appendDamagedRecordLines(till, damagedRecords);
    appendSettlementLine(till, kSingleRule);
    // Cash purchases are taken off here as well as on the " Kassastaotot" line above: a purchase
    // of 30.00 lowers both parts by 30.00 and so causes no difference between them.
    appendTotal(till, " Käteismaksut"_w, t.count(K::cashPayments) + t.count(K::cashPurchases),
                t.amount(K::cashPayments) - t.amount(K::cashPurchases));
    appendTotal(till, " Pankkikortit", t.count(K::bankCards), t.amount(K::bankCards));
    // This label is a character longer than the others, so the line has its own layout and cannot
    // go through appendNonZero.
    if (!isZero(t.count(K::otherCards), t.amount(K::otherCards))) {
        appendSettlementLine(till,
                             otherPaymentsLine(t.count(K::otherCards), t.amount(K::otherCards)));
    }
    appendTotal(till, " Luottokortit", t.count(K::creditCards), t.amount(K::creditCards));
    appendSettlementLine(till, kSingleRule);
}

// One line for each record in the order given; an empty list adds nothing, so callers need no
// check.
void appendDamagedRecordLines(core::Till& till, const std::vector<int32_t>& damagedRecords) {
    for (const int32_t record : damagedRecords) {
        appendSettlementLine(till, " - vioittunut tapahtuma " + std::to_string(record));
    }
}

// The settlement for bookkeeping: payments first, then the posting of the day's totals, then the
// accounts. Unlike in the cash settlement, payment lines without count and amount are left out. If
// the posting is cancelled, the lines appended so far stay in the list and no account section
// follows, so the caller has to look at the result.
PostingRun appendBookkeepingSettlement(core::Till& till,
                                       const std::vector<int32_t>& damagedRecords) {
    const SettlementTotals t(till);
    appendSectionHead(till, " KASSATILITYS       KPL        SUMMAT ");
    if (!isZero(t.count(K::cashPayments), t.count(K::cashPurchases), t.amount(K::cashPayments),
                t.amount(K::cashPurchases))) {
        appendTotal(till, " Käteismaksut"_w, t.count(K::cashPayments) + t.count(K::cashPurchases),
                    t.amount(K::cashPayments) - t.amount(K::cashPurchases));
    }
    appendNonZero(till, " Pankkikortit", t.count(K::bankCards), t.amount(K::bankCards));
    if (!isZero(t.count(K::otherCards), t.amount(K::otherCards))) {
        appendSettlementLine(till,
                             otherPaymentsLine(t.count(K::otherCards), t.amount(K::otherCards)));
    }
    appendNonZero(till, " Luottokortit", t.count(K::creditCards), t.amount(K::creditCards));
    // A reference into the day totals, not a copy: clearing it below changes what postDayTotals
    // finds, so this must stay ahead of the posting.
    auto& toInvoicing = till.reportEngine.dayTotals[K::toInvoicing];
    if (till.registry.get("Asiakas", "LaskuMuoto", "") == "Lähete"_w &&
        !isZero(toInvoicing.count, toInvoicing.amount)) {
        appendTotal(till, " Laskutukseen", toInvoicing.count, toInvoicing.amount);
        // Shown here as sales to invoice, so the postings must not take them as paid as well.
        toInvoicing = {};
    }
    if (damagedRecords.empty()) {
        appendSettlementLine(till, kSingleRule);
        if (postDayTotals(till) == PostingRun::cancelled) return PostingRun::cancelled;
        appendAccountPostings(till);
        return PostingRun::completed;
    }
    // The difference the damaged records leave is shown with their names and posted to no
    // account.
    Currency unposted;
    // Here the posting comes before the closing rule, because the difference to print is known
    // only once it has run.
    if (postDayTotals(till, &unposted) == PostingRun::cancelled) return PostingRun::cancelled;
    appendSettlementLine(
        till, " Täsmäytysero"_w + std::string(10, ' ') + core::formatAmount(unposted, 14));
    appendDamagedRecordLines(till, damagedRecords);
    appendSettlementLine(till, kSingleRule);
    appendAccountPostings(till);
    return PostingRun::completed;
}

// Lists the accounts in table order, those with a positive balance above the rule and those with a
// negative one below it. The balances must be final by now, so callers post first.
void appendAccountPostings(core::Till& till) {
    appendSectionHead(till, " KIRJANPITOON                  SUMMAT ");
    const auto appendSide = [&till](bool debits) {
        for (const auto& account : till.dayclose.accountTotals) {
            // Both sides pass over a zero balance, so such an account is not listed at all.
            if (debits ? account.balance <= Currency() : account.balance >= Currency()) continue;
            const PostingTexts texts = postingTexts(account);
            const std::size_t width = texts.account.size() + texts.amount.size();
            // The amount always ends in column 37; a long name gets a line of its own.
            if (width > 36) {
                appendSettlementLine(till, core::padRight(texts.account, 38));
                appendSettlementLine(till,
                                     std::string(37 - texts.amount.size(), ' ') + texts.amount);
            } else {
                appendSettlementLine(till,
                                     texts.account + std::string(37 - width, ' ') + texts.amount);
            }
        }
    };
    appendSide(true);
    appendSettlementLine(till, kSingleRule);
    appendSide(false);
    appendSettlementLine(till, kDoubleRule);
}

}  // namespace dayclose
