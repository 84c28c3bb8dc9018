#include "devices/sales_account_texts.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/file_table.h"
#include "core/journal.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/record_link.h"
#include "core/till.h"
#include "customers/customer_sales_total.h"
#include "devices/receipt_blocks.h"
#include "devices/receipt_lines.h"
#include "devices/sale_receipt_view.h"
#include "platform/text.h"
#include "ui/controls.h"
#include "ui/list_box.h"

namespace devices {

using namespace platform::literals;
using platform::Currency;

namespace {

constexpr int kStatementCutAbove = 20;
constexpr int16_t kStatementAmountWidth = 12;
constexpr int kAccountCurrencyWidth = 15;
constexpr int16_t kAccountLineWidth = 37;
constexpr std::size_t kCustomerCodeWidth = 25;

// The currency word of the payment frame (cfmyy.vtex(0)), right in 15.
std::string accountCurrencyColumn(const SaleReceiptView& sale) {
    return core::alignRight(platform::trim(sale.currencyWord()), kAccountCurrencyWidth);
}

std::string accountAmountColumn(Currency amount) {
    return core::formatAmount(amount, kStatementAmountWidth) + " ";
}

// The sale total, kept in element 0 of the sale lines; 0 before the sale has any.
Currency accountSaleTotal(const core::Till& till, const SaleReceiptView& sale) {
    const ReceiptSale facts = sale.receiptSale(till);
    return facts.lines.empty() ? Currency{} : facts.lines.front().lineTotal;
}

// The statement's events, newest first, and the journal record the walk read last (0: none).
struct AccountEvents {
    std::vector<std::string> lines;
    Currency openingBalance;
    double openingTime = 0;
    bool anyRead = false;
};

std::string accountEventLine(const core::LogRecord& event) {
    std::string word;
    Currency amount = event.amount4;
    if (event.accountEventKind == 1) {
        word = amount < Currency{} ? " PALAUTUS" : " OSTOKSET";
    } else {
        word = amount < Currency{} ? " OIKAISTU" : " LYHENNYS";
        amount = -amount;
    }
    return " " + core::formatDateShort(event.eventTime) + " " +
           std::string(event.voucherNumber.view()) + word + accountAmountColumn(amount);
}

// Back along the customer's chain to the newest event that found the account at zero. A
// negative chain number is an event that left the balance as it was: followed, not listed.
AccountEvents readAccountEvents(const core::Till& till) {
    AccountEvents events;
    events.openingBalance = till.keyRecord.amount;
    const platform::File& journal = till.files.at(core::kJournalSlot);
    const int32_t last = core::logRecordCount(till);
    int32_t p = till.keyRecord.lastEventRecord;
    // A link is a number of 32 bits that anyone may have written: its size is taken without
    // overflow (core::linkedRecord).
    while (p != 0 && core::linkedRecord(p) <= last) {
        const int32_t number = core::linkedRecord(p);
        const auto event = core::readRecord<core::LogRecord>(journal, number);
        if (!event) break;
        events.anyRead = true;
        events.openingTime = event->eventTime;
        if (p > 0) {
            events.lines.push_back(accountEventLine(*event));
            events.openingBalance = event->amount1;
            const bool correction = event->accountEventKind != 1 && event->amount4 < Currency{};
            if (event->amount1 == Currency{} && !correction) break;
        }
        // The chain runs backwards through the journal; anything else is damage.
        if (core::linkedRecord(event->link) >= number) break;
        p = event->link;
    }
    return events;
}

// The statement of the customer read last into the sale window's statement list.
void writeStatement(core::Till& till, SaleReceiptView& sale) {
    ui::ListBox& list = sale.statementLines();
    sale.myyots(till, 1);
    const std::string code = std::string(till.keyRecord.key.view()).substr(1, kCustomerCodeWidth);
    list.addItem(core::padRight(" Myyntitili: " + code, kAccountLineWidth) + " ");
    composeReceiptBlock(till, receipt_block::kCustomerOnStatement);
    list.addItem(std::string(kBlankReceiptLine));
    list.addItem(" PÄIVÄTTY TOSITE  SELVITYS  TILIVELKA "_w);
    list.addItem(std::string(kBlankReceiptLine));

    const AccountEvents events = readAccountEvents(till);
    // A chain that names no record of the journal has no date to open with.
    const std::string openingDate =
        events.anyRead ? core::formatDateShort(events.openingTime) : std::string(8, ' ');
    list.addItem(" " + openingDate + std::string(8, ' ') + "AL-SALDO" +
                 accountAmountColumn(-events.openingBalance));
    list.addItem(std::string(kReceiptRule));
    for (auto line = events.lines.rbegin(); line != events.lines.rend(); ++line) {
        list.addItem(*line);
    }
    list.addItem(std::string(kReceiptRule));
    list.addItem(" Yhteensä "_w + accountCurrencyColumn(sale) +
                 accountAmountColumn(-till.keyRecord.amount));
}

// A long statement on the receipt keeps its header, the account line and the line after it, and
// its last two lines, the rule and the debt.
void shortenStatement(ui::ListBox& list) {
    if (list.listCount() <= kStatementCutAbove) return;
    for (int i = 0; i < list.listCount(); ++i) {
        if (list.list(i).substr(0, 10) != " Myyntitil") continue;
        while (list.listCount() > i + 4) list.removeItem(i + 2);
        return;
    }
}

void accountPaymentLines(core::Till& till, SaleReceiptView& sale) {
    ui::ListBox& receipt = sale.receiptLines();
    const Currency payment = sale.voucherAmount();
    const std::string word = sale.amountToPay() < Currency{} ? " Oikaistu " : " Lyhennys ";
    shortenStatement(receipt);
    receipt.addItem(word + accountCurrencyColumn(sale) + accountAmountColumn(-payment));
    receipt.addItem(std::string(kReceiptRule));
    receipt.addItem(
        " Jäljellä "_w +
        core::alignRight(platform::trimRight(sale.currencyWord()), kAccountCurrencyWidth) +
        accountAmountColumn(-till.keyRecord.amount - payment));
    receipt.addItem(std::string(kBlankReceiptLine));
    till.transactionTime = till.clock.now();
}

void goodsTotalLines(core::Till& till, SaleReceiptView& sale) {
    ui::ListBox& receipt = sale.receiptLines();
    receipt.addItem(std::string(kReceiptRule));
    const std::string currency =
        platform::lowerCase(platform::trimRight(till.controlRecord.currencyName.view()));
    receipt.addItem(" Yhteensä "_w + core::alignRight(currency, kAccountCurrencyWidth) +
                    accountAmountColumn(accountSaleTotal(till, sale)));
    receipt.addItem(std::string(20, ' ') + std::string(17, '=') + " ");
}

}  // namespace

void composeVoucherTotalPart(core::Till& till) {
    // A money movement has no total part: an unloaded window is not loaded for it.
    if (const SaleReceiptView* open = saleReceiptView(till, false);
        open != nullptr && open->receiptSale(till).moneyMovement) {
        return;
    }
    SaleReceiptView* sale = saleReceiptView(till, true);
    if (sale == nullptr || sale->receiptSale(till).moneyMovement) return;
    if (sale->hasGoodsLines()) {
        goodsTotalLines(till, *sale);
    } else {
        accountPaymentLines(till, *sale);
    }
    showSaleReceipt(till, 0, 0);
}

void composePurchaseTotalLine(core::Till& till) {
    if (till.registry.get("Asiakas", "AsTilasto").empty()) return;
    SaleReceiptView* sale = saleReceiptView(till, true);
    if (sale == nullptr) return;
    constexpr int16_t kTotalWidth = 15;
    const Currency total = customers::showCustomerSalesTotal(till) + accountSaleTotal(till, *sale);
    ui::ListBox& receipt = sale->receiptLines();
    receipt.addItem(std::string(kBlankReceiptLine));
    receipt.addItem(" Ostokertymä = "_w +
                    platform::trimLeft(core::formatAmount(total, kTotalWidth)));
}

void composeAccountStatement(core::Till& till) {
    SaleReceiptView* sale = saleReceiptView(till, true);
    if (sale == nullptr) return;
    writeStatement(till, *sale);
}

}  // namespace devices
