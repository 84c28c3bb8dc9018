/*
 * Goes once through the item index and decides for each product, by the report number, whether it
 * is listed, with what unit value and whether it counts in the totals. The product in hand lives
 * in the engine's journalProduct, which the limits, row conditions and history searches reach
 * through the till, so it must be loaded before they run and its values can change between steps.
 * A product passes the limits, the row conditions, the export step and the number's rule in that
 * order before its line is written. The closing lines and totals follow only after a pass that was
 * not cancelled.
 */
#include "reports/engine/product_lists.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/index_entry.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "platform/day_number.h"
#include "reports/engine/key_names.h"
#include "reports/engine/product_export_step.h"
#include "reports/engine/product_history.h"
#include "reports/engine/product_limits.h"
#include "reports/engine/product_list_lines.h"
#include "reports/engine/record_blocks.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_progress.h"
#include "reports/engine/report_text.h"
#include "reports/engine/row_conditions.h"

namespace reports::engine {

namespace {

using platform::Currency;
using products::ProductRecord;

// How the list ends: no total, a line with quantity, average and value, or the value alone. A new
// number that adds to the totals must be entered in totalForm as well, or its sums are never
// written.
enum class TotalForm { none, quantityLine, valueOnly };

TotalForm totalForm(int16_t number) {
    switch (number) {
        case 14:
        case 22:
        case 23:
        case 24:
        case 68:
        case 100:
        case 102:
        case 122:
        case 123:
            return TotalForm::quantityLine;
        case 21:
        case 46:
        case 125:
            return TotalForm::valueOnly;
        default:
            return TotalForm::none;
    }
}

// What the number's rule decided of one product: its weight (listed when not 0), the unit value
// of the value columns, whether it adds to the totals, and for 86 the purchase price found.
struct ListedRow {
    // Only zero or not zero matters to the listing; the size of the weight is not printed.
    Currency weight;
    Currency unitValue;
    // May be true for a product that is not listed, since listEntry tests the weight before it
    // adds anything.
    bool addsToTotals = false;
    Currency purchasePrice;
};

// Zero when a product has neither an alert limit nor any stock. The magnitude keeps a negative
// stock from cancelling the limit: limit 3 and stock -3 weigh 6, not 0.
Currency weightOf(const ProductRecord& product) {
    return Currency::fromUnits(product.alertLimit) + platform::magnitude(product.stockQuantity);
}

// The newest goods-in record with a unit price along the product's journal chain. A link that
// does not lead back, lies below 1 or past the journal ends the search: a damaged chain finds no
// price rather than looping or reading another product's records.
std::optional<Currency> newestPurchasePrice(RecordBlocks<core::LogRecord>& journal,
                                            int32_t journalCount, int32_t head) {
    int32_t position = head;
    // Each step must go to a lower record number, so the walk ends. From head 90 with links to 40
    // and then 12, a priced goods-in record at 40 is returned and 12 is not read. A head of 0
    // gives no price at once.
    while (position >= 1 && position <= journalCount) {
        const auto record = journal.read(position);
        if (!record) return std::nullopt;
        if (record->recordType.view()[0] == 'H' && record->amount2 > Currency{}) {
            return record->amount2;
        }
        const int32_t link = record->productChainLink;
        if (link >= position) return std::nullopt;
        position = link;
    }
    return std::nullopt;
}

// Holds the state of a single run: the totals start at zero and are never reset, so a new run
// needs a new object.
class ProductListPass {
  public:
    explicit ProductListPass(core::Till& till)
        : till_(till),
          engine_(till.reportEngine),
          product_(till.reportEngine.journalProduct),
          number_(till.reportEngine.run.reportNumber),
          today_(platform::wholeDay(till.transactionTime)),
          perDay_(till.reportEngine.run.perDay),
          keys_(till),
          exports_(till, number_, keys_) {
        // The switch to 76 is made in the pass's own number only; the run keeps 13 until the pass
        // is complete. A missing setting reads as "Ei" and leaves one price.
        if (number_ == 13 && till.registry.get("Asiakas", "Tuplahinnat", "Ei") != "Ei") {
            number_ = 76;
        }
        // Zero rows are shown unless the setting holds something other than "On".
        hideZeroRows_ = till.registry.get("Asiakas", "NollaRivit", "On") != "On";
        const platform::CivilDate per = platform::civilDate(perDay_);
        // One year before the day of the report. The month can fall to zero or below, as May gives
        // 5 - 12 = -7, so this relies on dayNumber carrying such months into the year before.
        cutoff_ = platform::dayNumber(per.year, per.month - 12, per.day);
        // Without an open journal journal_ stays empty: 86 then lists nothing, and history()
        // searches for the stock without the shared blocks.
        if (till.files.isOpen(core::kJournalSlot)) {
            const platform::File& journal = till.files.at(core::kJournalSlot);
            journalCount_ = core::recordCount(journal, core::LogRecord::kSize);
            journal_.emplace(journal);
        }
    }

    // False when the user cancelled.
    bool run() {
        auto& run = engine_.run;
        const int32_t count = run.itemIndexCount;
        run.progressExpected = count;
        run.progressCount = 0;
        exports_.start();
        core::RecordReader<core::IndexEntryRecord> index(till_.files.at(core::kItemIndexSlot), 1,
                                                         count);
        core::IndexEntryRecord entry;
        int32_t entryNumber = 0;
        for (int32_t i = 1; i <= count; ++i) {
            // An entry that cannot be read is passed over but still counts as progress, so the
            // count reaches the expected number.
            if (index.next(entry, entryNumber)) listEntry(entry);
            if (!advanceProgress(till_)) return false;
        }
        // Reached only when the whole index has been gone through; a cancelled pass returns above
        // without finishing the export.
        exports_.finish();
        if (number_ == 76) run.reportNumber = 76;
        return true;
    }

    void writeEnd() {
        const auto& run = engine_.run;
        writeReportLine(till_, run.blankLine);
        writeReportLine(till_, run.ruleLine);
        const TotalForm form = totalForm(number_);
        // A total value of zero leaves out the total line and the double rule even if products
        // were listed. 122 therefore ends without a total: its products have a sales price of 0,
        // so the value stays 0 whatever their stock.
        if (form == TotalForm::none || totalValue_ == Currency{}) return;
        if (form == TotalForm::quantityLine) {
            writeReportLine(till_, quantityTotalLine(totalQuantity_, totalValue_));
        } else {
            writeReportLine(
                till_, core::formatAmount(totalValue_, static_cast<int16_t>(kReportLineWidth)));
        }
        writeReportLine(till_, run.doubleRuleLine);
    }

  private:
    static bool isPersonOrExcluded(std::string_view code) {
        // Compared as unsigned bytes, because where char is signed a code that begins with a byte
        // above 127 would count as negative and be skipped.
        return static_cast<unsigned char>(code[0]) <= static_cast<unsigned char>(kExcludedMark);
    }

    void listEntry(const core::IndexEntryRecord& entry) {
        // The key in the index is tested first, which spares reading the item record of an entry
        // that is skipped anyway.
        if (isPersonOrExcluded(entry.key.view())) return;
        const auto stored =
            core::readRecord<ProductRecord>(till_.files.at(core::kItemSlot), entry.recordNumber);
        if (!stored) return;
        // The copy goes into the shared record, since the limits and row conditions are given only
        // the till.
        product_ = *stored;
        if (engine_.run.anyLimitValue > 0) applyReportLimits(till_);
        // Tested again because applyReportLimits reports a failed product by overwriting its code
        // with the excluded mark.
        if (isPersonOrExcluded(product_.code.view())) return;

        auto& run = engine_.run;
        // Taken before the rule runs, as the rule may replace the present stock with that of an
        // earlier day.
        Currency weight = weightOf(product_);
        // Set anew for every product, so that a refusal of the one before does not carry over.
        run.rowPrintFlag = 1;
        applyRowConditions(till_);
        // The export step gets every product that passed the limits, before the weight and the
        // print flag are tested, so products left out of the text reach it too.
        exports_.step(product_, weight);
        const ListedRow row = applyRule(weight);
        if (row.weight == Currency{} || run.rowPrintFlag <= 0) return;
        if (row.addsToTotals) {
            // Uses the stock as the rule left it, which is also what lineOf prints. A stock of 4
            // at 2.50 adds 10.00 to the value and 4 to the quantity.
            totalValue_ += platform::times(product_.stockQuantity, row.unitValue);
            totalQuantity_ += product_.stockQuantity;
        }
        writeReportLine(till_, lineOf(row));
    }

    // Turns the shared product back to the day of the report. For today the record already holds
    // the right values and nothing is searched. Rules that call this must do so before they read
    // the stock.
    void history() {
        if (perDay_ == today_) return;
        // A product never changed has had its name all along.
        if (product_.previousVersion != 0) findProductNameAsOfDate(till_, perDay_);
        if (journal_) {
            findStockAsOfDate(till_, perDay_, [this](int32_t n) { return journal_->read(n); });
        } else {
            findStockAsOfDate(till_, perDay_);
        }
    }

    // Starts from a row valued at the average price that is listed by its weight and stays out of
    // the totals; the cases change what differs. Several lines print averagePrice directly, so for
    // those numbers the unit value must stay as set here for lines and totals to agree.
    ListedRow applyRule(Currency weight) {
        const int16_t flag = engine_.run.rowPrintFlag;
        ListedRow row{weight, product_.averagePrice, false, {}};
        switch (number_) {
            case 67:
                // Turns the usual test round: lists the products with neither stock nor alert
                // limit, the 1 merely standing for "not zero".
                row.weight = weight == Currency{} ? Currency::fromUnits(1) : Currency{};
                break;
            case 86:
                findPurchasePrice(row);
                break;
            case 14:
            case 100:
                applyStockValueRule(row, flag);
                break;
            case 122:
            case 123:
                applyPriceRule(row);
                break;
            case 21:
                applyBelowAlertRule(row);
                break;
            case 22:
            case 68:
                applyInventoryDueRule(row);
                break;
            case 23:
            case 102:
                applyNegativeStockRule(row, flag);
                break;
            case 24:
                row.weight = product_.averagePrice < Currency{} && flag > 0 ? weightOf(product_)
                                                                            : Currency{};
                row.addsToTotals = true;
                break;
            case 46:
                if (product_.countsStock() || flag <= 0) row.weight = Currency{};
                row.addsToTotals = true;
                break;
            case 125:
                // Keeps stock products whose last inventory is a year old or more. For a report of
                // 10 May, one counted on 10 May the year before is listed and one counted on 11
                // May is not.
                if (product_.inventoryDate > cutoff_ || !product_.countsStock()) {
                    row.weight = Currency{};
                }
                row.addsToTotals = true;
                break;
            default:
                break;
        }
        return row;
    }

    // 86: listed with the newest purchase price, and not listed without one.
    void findPurchasePrice(ListedRow& row) {
        // Starts at the product's latest journal record and takes no account of the report's day.
        // A price found leaves the weight alone, so a product with neither stock nor limit is
        // still not listed.
        if (const auto price =
                journal_ ? newestPurchasePrice(*journal_, journalCount_, product_.lastLogRecord)
                         : std::nullopt) {
            row.purchasePrice = *price;
        } else {
            row.weight = Currency{};
        }
    }

    // 14 and 100: the stock as of the day, valued at the average or the sales price.
    void applyStockValueRule(ListedRow& row, int16_t flag) {
        // The journal is searched only for products that can be listed; one refused by the row
        // conditions would be dropped in any case.
        if (product_.countsStock() && flag > 0) {
            history();
            // Weighed again because history() may have changed the stock. A product with limit 5
            // and stock 0 on that day weighs 5 and would show as a zero row, hence the separate
            // test for hidden zero rows.
            row.weight = weightOf(product_);
            if (product_.stockQuantity == Currency{} && hideZeroRows_) {
                row.weight = Currency{};
            }
            row.addsToTotals = true;
        } else {
            row.weight = Currency{};
        }
        row.unitValue = number_ == 14 ? product_.averagePrice : product_.salesPrice;
    }

    // 122: the products without a sales price; 123: those priced at one cent.
    void applyPriceRule(ListedRow& row) {
        history();
        const Currency wanted = number_ == 122 ? Currency{} : Currency::fromRaw(100);
        // The weight is replaced, so these products are listed even without stock or an alert
        // limit.
        row.weight = product_.salesPrice == wanted ? Currency::fromUnits(1) : Currency{};
        row.addsToTotals = true;
        row.unitValue = product_.salesPrice;
    }

    // 21: the stock products below their alert limit.
    void applyBelowAlertRule(ListedRow& row) const {
        // Strictly below: with a limit of 5, a stock of 4.5 is listed and a stock of 5 is not.
        if (product_.stockQuantity < Currency::fromUnits(product_.alertLimit) &&
            product_.countsStock()) {
            row.addsToTotals = true;
        } else {
            row.weight = Currency{};
        }
    }

    // 22 and 68: the stock products whose inventory falls due in the period; 68 leaves out
    // those counted once a year.
    void applyInventoryDueRule(ListedRow& row) const {
        const double due = dueDay();
        // Both ends of the period count as inside it.
        if (due < engine_.run.periodFirstDay || due > engine_.run.periodLastDay ||
            !product_.countsStock() || (number_ == 68 && product_.inventoryIntervalDays == 365)) {
            row.weight = Currency{};
        }
        row.addsToTotals = true;
    }

    // 23 and 102: the products whose stock is below zero as of the day.
    void applyNegativeStockRule(ListedRow& row, int16_t flag) {
        if (flag > 0) {
            history();
        } else {
            // A product refused by the row conditions gets stock zero, which fails the test below,
            // and so needs no search of the journal.
            product_.stockQuantity = Currency{};
        }
        if (product_.stockQuantity >= Currency{}) row.weight = Currency{};
        row.addsToTotals = true;
        row.unitValue = number_ == 23 ? product_.averagePrice : product_.salesPrice;
    }

    // Used by both the rule and the printed line, so the month shown belongs to the day that was
    // tested. An inventory at 45000.75 with an interval of 90 falls due on day 45091; an exact
    // half goes to the even day in the default rounding mode.
    double dueDay() const {
        return std::nearbyint(product_.inventoryDate + product_.inventoryIntervalDays);
    }

    std::string lineOf(const ListedRow& row) {
        switch (number_) {
            case 12:
            case 67:
            case 73:
                return registerListLine(product_, keys_.name(product_.groupKeyRecord),
                                        keys_.name(product_.classKeyRecord));
            // 13 and 86 both print the price without VAT first and with VAT second, from opposite
            // starting points: at 24 percent a sales price of 12.40 gives 10.00 and 12.40, and so
            // does a purchase price of 10.00.
            case 13:
                return priceListLine(product_,
                                     platform::netOfVat(product_.salesPrice, product_.vatPercent),
                                     product_.salesPrice);
            case 76:
                return priceListLine(product_, product_.salesPrice, product_.secondPrice);
            case 86:
                return priceListLine(product_, row.purchasePrice,
                                     platform::grossOfVat(row.purchasePrice, product_.vatPercent));
            case 85:
                return webShopListLine(product_, keys_.name(product_.groupKeyRecord),
                                       keys_.name(product_.classKeyRecord),
                                       till_.systemDecimalSeparator);
            case 24:
                return negativeAverageLine(product_);
            case 22:
            case 68:
                return inventoryDueLine(product_, dueDay(), till_.systemDateSeparator);
            case 46:
                return outsideStockLine(product_);
            case 21:
                return alertListLine(product_);
            default:
                // Takes 14, 23, 100, 102, 122, 123 and 125, which differ only in the unit value
                // their rule chose.
                return stockListLine(product_, row.unitValue);
        }
    }

    core::Till& till_;
    ReportEngineState& engine_;
    // A reference to the engine's journalProduct, not a copy: what the helpers change there is
    // seen here at once.
    ProductRecord& product_;
    int16_t number_;
    int32_t today_;
    int32_t perDay_;
    double cutoff_ = 0;
    bool hideZeroRows_ = false;
    int32_t journalCount_ = 0;
    // The journal's records as the chain walks of the history and of 86 read them.
    std::optional<RecordBlocks<core::LogRecord>> journal_;
    // Must stay declared before exports_, which is given it during construction; members are built
    // in order of declaration.
    KeyNames keys_;
    ProductExportStep exports_;
    Currency totalValue_;
    Currency totalQuantity_;
};

}  // namespace

void runProductRegisterLists(core::Till& till) {
    ProductListPass pass(till);
    if (!pass.run()) return;
    pass.writeEnd();
}

}  // namespace reports::engine
