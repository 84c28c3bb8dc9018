/*
 * Works out what customers owed at two points of the journal and prints it as a settlement
 * section. customerBalances gives each customer an AccountChain, which starts from the current
 * balance and follows the journal links back, first past the end record and then past the start
 * record. The chains supply both counts and the end sum; appendReceivables gets the start sum by
 * taking the period's change off the end sum.
 */
#include "dayclose/receivables_section.h"

#include <cstdlib>
#include <optional>

#include "core/file_table.h"
#include "core/key_record.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/record_link.h"
#include "core/till.h"
#include "dayclose/settlement_list.h"
#include "dayclose/settlement_totals.h"
#include "reports/reports_state.h"

namespace dayclose {

using platform::Currency;
using K = reports::DayTotalKind;

namespace {

// One customer's chain of account events, walked from the newest back.
class AccountChain {
  public:
    AccountChain(const platform::File& journal, int32_t journalRecords, const core::KeyRecord& key)
        : journal_(journal),
          journalRecords_(journalRecords),
          balance_(key.amount),
          link_(key.lastEventRecord) {}

    // Takes the balance before every event after `record`: a closing record reached by a
    // positive link carries it; one reached by a negative link carries none.
    void walkBackPast(int32_t record) {
        // Balance and link persist between calls, so a second call goes on from where the first
        // stopped and the later record must be asked for first. Example: balance -150.00, last
        // event 6; closing record 6 holds -100.00 and links to 3, which holds 0.00. Walking past 5
        // gives -100.00, then past 2 gives 0.00.
        while (!damaged_ && core::linkedRecord(link_) > record) {
            const int32_t at = core::linkedRecord(link_);
            const auto event = at <= journalRecords_
                                   ? core::readRecord<core::LogRecord>(journal_, at)
                                   : std::nullopt;
            if (!event) {
                damaged_ = true;
                return;
            }
            // Taken before the link is checked, so a closing record that points at itself still
            // gives its balance once.
            if (link_ > 0 && event->type() == core::LogRecordType::VoucherClose)
                balance_ = event->amount1;
            // A chain runs back to older records only; anything else would never end.
            if (core::linkedRecord(event->link) >= at) {
                damaged_ = true;
                return;
            }
            link_ = event->link;
        }
    }
    Currency balance() const { return balance_; }

  private:
    // Held by reference: the file must outlive the chain.
    const platform::File& journal_;
    int32_t journalRecords_;
    Currency balance_;
    int32_t link_;
    // Once set it stays set, so a later call returns at once with the same balance.
    bool damaged_ = false;
};

}  // namespace

ReceivableBalances customerBalances(core::Till& till, int32_t startRecord, int32_t endRecord) {
    ReceivableBalances balances;
    // The search may reopen the read set, so the files are taken after it.
    const int32_t first = std::abs(core::findKeyIndexPosition(till, "A"));
    const auto& journal = till.files.at(core::kJournalSlot);
    const auto& index = till.files.at(core::kKeyIndexSlot);
    const int32_t journalRecords = core::recordCount(journal, core::LogRecord::kSize);
    const int32_t keys = core::recordCount(index, core::KeyRecord::kSize);
    // The index is sorted by key with the type letter first, so customers lie together and the
    // first key of another type ends the loop.
    for (int32_t position = first; position <= keys; ++position) {
        const auto key = core::readRecord<core::KeyRecord>(index, position);
        if (!key || key->type() != core::KeyType::Customer) break;
        AccountChain chain(journal, journalRecords, *key);
        chain.walkBackPast(endRecord);
        if (chain.balance() != Currency()) {
            // Debts are stored negative: a balance of -100.00 raises the sum by 100.00.
            balances.endSum -= chain.balance();
            ++balances.endCount;
        }
        // Continues the same chain further back, which is why the end balance had to be used
        // before this.
        chain.walkBackPast(startRecord);
        if (chain.balance() != Currency()) ++balances.startCount;
    }
    return balances;
}

void appendReceivables(core::Till& till, int32_t startRecord, int32_t endRecord) {
    const SettlementTotals t(till);
    const ReceivableBalances balances = customerBalances(till, startRecord, endRecord);
    // With 205.00 owed at the end and a change of 19.00, the start is 186.00.
    const Currency startSum = balances.endSum - t.receivablesChange();
    // Leaves before the heading is written, so no part of the section appears, even if there were
    // movements.
    if (isZero(startSum, balances.endSum)) return;

    appendSectionHead(till, " TILISAATAVAT       KPL        SUMMAT ");
    const auto line = [&till](const char* label, Currency count, Currency amount) {
        appendSettlementLine(till, totalLine(label, count, amount));
    };
    line(" Tiliinmyynti", t.accountSalesCount(), t.accountSalesAmount());
    // These conditions add count and amount with their signs: a count and an amount that cancel
    // leave the line out.
    if (t.count(K::referenceTransfers) + t.amount(K::referenceTransfers) != Currency()) {
        line(" Viitesiirrot", t.count(K::referenceTransfers), -t.amount(K::referenceTransfers));
    }
    const Currency paidToAccounts =
        -t.amount(K::accountPayments) + t.amount(K::cashWithdrawals) + t.amount(K::cashDeposits);
    // paidToAccounts already carries the reversed sign, so subtracting it adds the payments: one
    // payment of 10.00 gives 1 + 10 = 11 and the line is printed.
    if (t.count(K::accountPayments) - paidToAccounts != Currency()) {
        line(" Tilillepanot", t.count(K::accountPayments), paidToAccounts);
    }
    // Here count and amount are tested separately, so a pair that cancels still gets its line.
    if (!isZero(t.count(K::directInvoices), t.amount(K::directInvoices))) {
        line(" Laskutilitys", t.count(K::directInvoices), -t.amount(K::directInvoices));
    }
    // One settlement of -1.00 gives 1 - 1 = 0 and no line. The amount is printed with its stored
    // sign, unlike the transfers and invoices above.
    if (t.count(K::tillSettlements) + t.amount(K::tillSettlements) != Currency()) {
        line(" Kassatilitys", t.count(K::tillSettlements), t.amount(K::tillSettlements));
    }
    appendSettlementLine(till, kSingleRule);
    const auto units = [](int32_t count) { return Currency::fromUnits(count); };
    line(" Saatavat alk", units(balances.startCount), startSum);
    // Both figures are differences of the lines around it, so start plus change equals end: 3 + 1
    // = 4 customers, 186.00 + 19.00 = 205.00. The count is a net one: a customer who paid off and
    // a new debtor cancel out.
    line(" Muutos (+/-)", units(balances.endCount - balances.startCount),
         balances.endSum - startSum);
    line(" Saatavat lop", units(balances.endCount), balances.endSum);
    appendSettlementLine(till, kSingleRule);
}

}  // namespace dayclose
