#include "dayclose/bookkeeping_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/amount_format.h"
#include "core/saved_setting.h"
#include "core/till.h"
#include "customers/key_info_group.h"
#include "dayclose/bookkeeping_entry_file.h"
#include "dayclose/bookkeeping_settings.h"
#include "dayclose/key_name.h"
#include "dayclose/sales_summary.h"
#include "dayclose/selection_pass.h"
#include "dayclose/settlement_list.h"
#include "dayclose/settlement_sections.h"
#include "dayclose/settlement_totals.h"
#include "platform/currency.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/product_history.h"
#include "reports/engine/report_engine_state.h"
#include "reports/pass_progress.h"
#include "reports/reports_state.h"

namespace dayclose {

using platform::Currency;
using K = reports::DayTotalKind;
using namespace platform::literals;

namespace {

constexpr const char* kRenaming = "Muuntotaulu";
constexpr int16_t kListLevel = 1;
constexpr int16_t kListWithCostsLevel = 3;
constexpr int16_t kHighestLevel = 10;
constexpr int kRates = 100;  // VAT percents 0 to 99; no other cell is read

// The row's first six columns: a blank and the side.
std::string rowStart(bool debit) {
    return debit ? " Per  " : " An   ";
}

// A row of the list: the account text in 20 columns, the amount in 11.
std::string entryRow(bool debit, std::string_view account, Currency amount) {
    return rowStart(debit) + core::padRight(account, 20) +
           core::formatAmount(magnitude(amount), 11);
}

// A row whose account text keeps its own length, the amount filling the line to column 37. The
// amount is never cut and always has a blank before it, so that the entry file can tell the whole
// amount from the whole account.
std::string ownLengthRow(bool debit, std::string_view account, Currency amount) {
    const auto digits = static_cast<int>(core::formatTwoDecimals(magnitude(amount)).size());
    const int width = std::max(31 - static_cast<int>(account.size()), digits + 1);
    return rowStart(debit) + std::string(account) +
           core::formatAmount(magnitude(amount), static_cast<int16_t>(width));
}

bool holds(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string accountText(const core::Till& till, const std::string& key,
                        const std::string& defaultValue) {
    return till.registry.get(kAccountsSection, key, defaultValue);
}

// The sums of the closing records by the customer's group: internal groups are marked in their
// names.
struct AccountSales {
    Currency externalAccounts;
    Currency internalAccounts;
    Currency externalInvoices;
    Currency internalInvoices;
};

void addClosingRecord(core::Till& till, AccountSales& sales) {
    const auto& record = till.reportEngine.journalLogRecord;
    const std::string group =
        keyNameByNumber(till, customers::getKeyInfoGroup(till, record.keyRecordNumber));
    if (std::abs(record.accountEventKind) == 1) {
        const bool internal = holds(group, "/SIS") || holds(group, "SIS=0%");
        (internal ? sales.internalAccounts : sales.externalAccounts) +=
            Currency::fromRaw(record.amount4.raw() * record.accountEventKind);
    }
    if (std::abs(record.attribute) == 2) {
        // Invoices also find the mark written in small letters.
        const bool internal = holds(platform::upperCase(group), "/SIS") || holds(group, "SIS=0%");
        (internal ? sales.internalInvoices : sales.externalInvoices) += record.amount4;
    }
}

// A group's or class's name up to its first blank; a word beginning with "*" is renamed through
// "Muuntotaulu", where a word not yet there is entered as itself for the installation to rename.
// The list shows the word itself whether or not it could be entered. Once an entry is not stored
// the settings file's disk is failing: the run's other new words are left for the next list, so
// that the user reads one box.
class WordRenaming {
  public:
    explicit WordRenaming(core::Till& till) : till_(till) {}

    std::string operator()(std::string_view name) {
        const std::string word(name.substr(0, name.find(' ')));
        if (!word.starts_with('*')) return word;
        if (till_.registry.contains(kRenaming, word))
            return till_.registry.get(kRenaming, word, word);
        if (!entryFailed_ && platform::Registry::canHoldKey(word)) enter(word);
        return word;
    }

  private:
    void enter(const std::string& word) {
        const core::SettingTexts texts{
            "Kirjanpidon muuntotaulun uutta sanaa "_w + word +
                " ei tallennettu kassan asetuksiin"_w,
            "Kirjanpitoviennit käyttävät sanaa sellaisenaan, kuten tallennettunakin. Sana ja "
            "tämän listan muut uudet sanat lisätään muuntotauluun, kun kirjanpitoviennit tehdään "
            "seuraavan kerran (kassatilitys tai päivän lopetus)."_w,
            "Kirjanpidon muuntotaulun uusi sana "_w + word + " on tallennettu"_w};
        entryFailed_ =
            core::saveSetting(till_, kRenaming, word, word, texts) == core::SettingSaved::NotStored;
    }

    core::Till& till_;
    bool entryFailed_ = false;
};

class DebitCreditList {
  public:
    DebitCreditList(core::Till& till, int16_t level, const std::vector<int32_t>& damagedRecords,
                    WordRenaming& renamed)
        : till_(till), level_(level), damagedRecords_(damagedRecords), renamed_(renamed) {}

    void run(reports::PassProgress& progress) {
        AccountSales sales;
        passOverSelection(till_, progress, [&](char type) {
            if (type == 'M') {
                const int32_t group = customers::getKeyInfoGroup(
                    till_, till_.reportEngine.journalLogRecord.keyRecordNumber);
                reports::engine::addToAggregate(till_, aggregateKeyOf(group), 1, Currency());
            } else if (type == 'A') {
                addClosingRecord(till_, sales);
            }
        });
        appendFixedRows(sales);
        appendVatRows();
        appendGroupRows();
        if (!damagedRecords_.empty()) {
            appendDamagedBalance();
        } else if (balance_ != Currency()) {
            append(entryRow(balance_ < Currency(),
                            accountText(till_, "Pennitili", "Penninpyöristys"_w), balance_));
        }
    }

  private:
    void append(const std::string& row) { appendSettlementLine(till_, row); }

    // Neither a debit nor a credit row: the entry file takes no line that is not one.
    void appendDamagedBalance() {
        append(" Täsmäytysero"_w + std::string(10, ' ') + core::formatAmount(balance_, 14));
        appendDamagedRecordLines(till_, damagedRecords_);
    }

    void appendFixedRows(const AccountSales& sales) {
        const SettlementTotals t(till_);
        const struct {
            std::string key;
            std::string defaultText;
            Currency amount;
        } rows[] = {
            {"Käteismyynti"_w, "Käteismyynti"_w,
             t.amount(K::cashPayments) - t.amount(K::cashPurchases)},
            {"Kassastaotot", "Kassastaotot",
             t.amount(K::cashWithdrawals) + t.amount(K::cashDeposits) + t.amount(K::cashPurchases)},
            {"Maksukortit", "Maksukortit",
             t.amount(K::bankCards) + t.amount(K::otherCards) + t.amount(K::creditCards)},
            {"MyyTilUlk", "MyyTilUlk", sales.externalAccounts},
            {"MyyTilSis", "MyyTilSis", sales.internalAccounts},
            {"UlkLasKre", "Laskutukseen(U)", sales.externalInvoices},
            {"SisLasKre", "Laskutukseen(S)", sales.internalInvoices},
        };
        for (const auto& row : rows) {
            const Currency amount = roundToCents(row.amount);
            if (amount == Currency()) continue;
            append(entryRow(amount > Currency(), accountText(till_, row.key, row.defaultText),
                            amount));
            balance_ += amount;
        }
    }

    // Every rate with sales has its row, even when its VAT rounds to 0.00; 0 % has none.
    void appendVatRows() {
        const auto& vat = till_.reportEngine.vatTotals;
        for (int rate = 1; rate < kRates; ++rate) {
            if (vat[rate] == Currency()) continue;
            const Currency net = roundToCents(netOfVat(vat[rate], rate));
            const Currency tax = vat[rate] - net;
            const std::string key = "Alv" + std::to_string(rate) + "%";
            append(entryRow(tax < Currency(), accountText(till_, key, key), tax));
            balance_ -= tax;
        }
    }

    void appendGroupRows() {
        auto& engine = till_.reportEngine;
        for (int32_t position = engine.aggregateKeyCount(); position >= 1; --position) {
            if (!reports::engine::readAggregateEntry(till_, position)) continue;
            const Currency amount = roundToCents(engine.currentAggregate.netValue);
            const auto key = static_cast<int32_t>(
                platform::leadingNumber(engine.currentAggregate.aggregateKey.view()));
            const std::string name = groupName(key);
            balance_ -= amount;
            if (amount == Currency()) continue;
            if (level_ == kListLevel) {
                const std::string shortName = platform::trim(platform::left(name, 15));
                append(entryRow(amount < Currency(),
                                till_.registry.get(kRenaming, shortName, shortName), amount));
            } else {
                append(ownLengthRow(amount < Currency(),
                                    platform::left(platform::trimRight(renamed_(name)), 25),
                                    amount));
            }
        }
    }

    // The customers of the group "*" are sold to the product sales account.
    std::string groupName(int32_t key) {
        const std::string name = keyNameByNumber(till_, key);
        if (platform::trim(name) == "*") return accountText(till_, "Tuotemyynti", "Tuotemyynti");
        return name;
    }

    core::Till& till_;
    int16_t level_;
    const std::vector<int32_t>& damagedRecords_;
    WordRenaming& renamed_;
    Currency balance_;
};

// The purchase value of the goods sold, credited per product class, with its counter entry.
void appendCostOfSales(core::Till& till, reports::PassProgress& progress, WordRenaming& renamed) {
    auto& engine = till.reportEngine;
    engine.historyLookupOff = 1;
    passOverSelection(till, progress, [&](char type) {
        if (type != 'M') return;
        reports::engine::loadProductForLogRecord(till);
        reports::engine::addToAggregate(till, aggregateKeyOf(engine.journalProduct.classKeyRecord),
                                        1, Currency());
    });
    Currency balance;
    for (int32_t position = engine.aggregateKeyCount(); position >= 1; --position) {
        if (!reports::engine::readAggregateEntry(till, position)) continue;
        const Currency amount = engine.currentAggregate.costValue;
        const auto key = static_cast<int32_t>(
            platform::leadingNumber(engine.currentAggregate.aggregateKey.view()));
        const std::string account = renamed(keyNameByNumber(till, key));
        balance += amount;
        if (amount != Currency()) {
            appendSettlementLine(till, ownLengthRow(amount < Currency(), account, amount));
        }
    }
    if (balance != Currency()) {
        appendSettlementLine(
            till, ownLengthRow(balance > Currency(), accountText(till, "SisHyvitys", "SisHyvitys"),
                               balance));
    }
}

void composeDebitCreditList(core::Till& till, int16_t level,
                            std::optional<std::string>* dayCloseEntries,
                            const std::vector<int32_t>& damagedRecords) {
    appendSectionHead(till, " D/K  KIRJANPITOVIENNIT         SUMMA ");
    const bool withCosts = level == kListWithCostsLevel;
    const int64_t selected = SelectionReader(selectionFile(till)).count();
    // The day close lets no window events through: it cannot be cancelled here.
    reports::PassProgress progress(till, true, kLineRowsHelp, selected * (withCosts ? 2 : 1),
                                   reports::PassEvents::withheld);
    WordRenaming renamed(till);
    {
        const AggregationScope aggregation(till);
        DebitCreditList(till, level, damagedRecords, renamed).run(progress);
    }
    if (withCosts) {
        const AggregationScope aggregation(till);
        appendCostOfSales(till, progress, renamed);
        if (dayCloseEntries != nullptr) {
            *dayCloseEntries = bookkeepingEntries(till);
        } else {
            writeBookkeepingEntryFile(till);
        }
    }
    appendSettlementLine(till, kSingleRule);
}

}  // namespace

int16_t bookkeepingDetailLevel(const core::Till& till) {
    const double value = std::nearbyint(
        platform::leadingDecimal(till.registry.get(kAccountsSection, "Erittely", "")));
    return std::fabs(value) <= kHighestLevel ? static_cast<int16_t>(value) : 0;
}

void composeBookkeepingSummary(core::Till& till, int16_t level,
                               std::optional<std::string>* dayCloseEntries,
                               const std::vector<int32_t>& damagedRecords) {
    if (level < 1 || level > kHighestLevel) return;
    if (level == kListLevel || level == kListWithCostsLevel) {
        composeDebitCreditList(till, level, dayCloseEntries, damagedRecords);
    } else {
        composeSalesSummary(till, level);
    }
}

}  // namespace dayclose
