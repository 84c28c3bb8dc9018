/*
 * Writes the sales section of a settlement list: a heading, one row per key and a closing total.
 * The level decides whether sales are totalled by product group, class or supplier and whether a
 * detail-row file is written alongside. One pass over the selection fills the engine's aggregate
 * and that file; the rows are then read back from the aggregate, and the total comes from the
 * rows. Trouble with the detail file costs only the detail pages, never the summary.
 */
#include "dayclose/sales_summary.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/key_record.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/till.h"
#include "dayclose/detail_rows.h"
#include "dayclose/detail_rows_file.h"
#include "dayclose/detail_rows_print.h"
#include "dayclose/key_name.h"
#include "dayclose/selection_pass.h"
#include "dayclose/settlement_list.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/product_history.h"
#include "reports/engine/report_engine_state.h"
#include "reports/pass_progress.h"
#include "ui/message_box.h"

namespace dayclose {

using platform::Currency;
using namespace platform::literals;

namespace {

// The first two constants each match one exact level, while the other three are lower bounds that
// build on each other. Level 8, for example, has detail rows and counts and is totalled by class,
// and level 9 moves on to suppliers.
constexpr int16_t kEveryGroupLevel = 2;
constexpr int16_t kNamedGroupLevel = 5;
constexpr int16_t kFirstDetailLevel = 6;
constexpr int16_t kFirstCountedLevel = 7;
constexpr int16_t kFirstSupplierLevel = 9;

// The settlement goes on without its detail pages.
void reportRowsNotWritten(core::Till& till, const std::string& reason) {
    till.boxes.show("Erittelyrivejä ei voitu kirjoittaa, erittelysivuja ei tulosteta. "_w + reason,
                    ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

bool writesDetailRows(int16_t level) {
    return level >= kFirstDetailLevel;
}

// Every product group that is not passive, with nothing sold yet, so that each gets its row.
void enterActiveGroups(core::Till& till) {
    // Group keys begin with R, so the range runs from "R" up to but not including "R\xFF". The
    // sign of a found position is dropped, as only the place matters here.
    const int32_t first = std::abs(core::findKeyIndexPosition(till, "R"));
    const int32_t end = std::abs(core::findKeyIndexPosition(till, "R\xFF"));
    auto& engine = till.reportEngine;
    for (int32_t position = first; position < end; ++position) {
        const auto group =
            core::readRecord<core::KeyRecord>(till.files.at(core::kKeyIndexSlot), position);
        if (!group || group->passiveFlag.str() == "1") continue;
        // The buffer is emptied first so that no earlier journal line adds its value to the group;
        // with a count of 0 the entry exists but is worth nothing.
        engine.journalLogRecord = {};
        reports::engine::addToAggregate(till, aggregateKeyOf(group->recordNumber), 0, Currency());
    }
}

// Carries the level and the running totals from the pass to the printed rows. The calls have an
// order: addSaleLine for the lines, then appendRows, then totalRow.
class SalesSummary {
  public:
    SalesSummary(core::Till& till, int16_t level) : till_(till), level_(level) {}

    // The journal line in the engine's buffer: its detail row and its total.
    void addSaleLine(DetailRowsFile* rows) {
        auto& engine = till_.reportEngine;
        reports::engine::loadProductForLogRecord(till_);
        const auto& product = engine.journalProduct;
        // The group is the default key and stays so for level 6 and for those levels that no
        // branch below changes.
        int32_t key = product.groupKeyRecord;
        std::string row;
        if (level_ >= kFirstSupplierLevel) {
            const auto percent = commissionPercent(keyNameByNumber(till_, product.classKeyRecord));
            // A class whose name gives no commission percent leaves the sale out entirely, both
            // from the detail rows and from the supplier's total.
            if (!percent) return;
            const auto& line = engine.journalLogRecord;
            row = commissionDetailRow(till_, commissionOf(line.amount3 * line.amount2, *percent));
            key = product.supplierKeyRecord;
        } else if (level_ >= kFirstCountedLevel) {
            row = productDetailRow(till_);
            key = product.classKeyRecord;
        } else if (level_ == kFirstDetailLevel) {
            row = journalDetailRow(till_);
        } else if (level_ == kNamedGroupLevel) {
            const std::string group = keyNameByNumber(till_, product.groupKeyRecord);
            // A group keeps its own row only if the product's class bears the same name and that
            // name is not "*". Other sales share key 0, which summaryName prints as "muut ryhmät".
            const bool named = keyNameByNumber(till_, product.classKeyRecord) == group &&
                               platform::trim(group) != "*";
            if (!named) key = 0;
        }
        // Without a detail file the row is dropped, but the sale still goes into the total.
        if (rows != nullptr) rows->write(row);
        reports::engine::addToAggregate(till_, aggregateKeyOf(key), 1, Currency());
    }

    // From the highest key to the lowest, zero rows included.
    void appendRows() {
        auto& engine = till_.reportEngine;
        for (int32_t position = engine.aggregateKeyCount(); position >= 1; --position) {
            if (!reports::engine::readAggregateEntry(till_, position)) continue;
            const auto key = static_cast<int32_t>(
                platform::leadingNumber(engine.currentAggregate.aggregateKey.view()));
            const Currency gross = roundToCents(engine.currentAggregate.grossValue);
            const int32_t count = engine.currentAggregate.rowCount;
            // The total adds up the rounded figures so that it agrees with the printed rows: two
            // keys of 1.004 each print as 1.00 and total 2.00, not 2.01.
            total_ += gross;
            count_ += count;
            const std::string name = platform::lowerCase(summaryName(key));
            appendSettlementLine(
                till_, level_ >= kFirstCountedLevel
                           ? row(name, 15, countText(count, 7) + core::formatAmount(gross, 14))
                           : row(name, 20, core::formatAmount(gross, 16)));
        }
    }

    // Valid only after appendRows, which is what fills the total and the count.
    std::string totalRow() const {
        if (writesDetailRows(level_)) {
            return row("Yhteensä"_w, 15, countText(count_, 7) + core::formatAmount(total_, 14));
        }
        return row("Yhteensä"_w, 20, core::formatAmount(total_, 16));
    }

  private:
    // A blank, the name in `width` columns and the figures. Appended piece by piece: GCC 12
    // misreads a chain of concatenations here as overlapping copies.
    static std::string row(const std::string& name, int16_t width, const std::string& figures) {
        // Both layouts come to the same width: 1 + 20 + 16 and 1 + 15 + 7 + 14 are each 37
        // columns.
        std::string text(1, ' ');
        text += core::padRight(name, width);
        text += figures;
        return text;
    }

    static std::string countText(int64_t count, int16_t width) {
        return core::formatIntegerOrGroupedAmount(Currency::fromUnits(count), width);
    }

    std::string summaryName(int32_t key) {
        // Key 0 belongs to no record, so it gets a fixed text before any register is read.
        if (key == 0) return level_ == kNamedGroupLevel ? "muut ryhmät"_w : std::string(25, '.');
        const std::string name = keyNameByNumber(till_, key);
        if (level_ < kFirstSupplierLevel) return name;
        // A supplier by the first line of its address block, as its name reads there.
        const std::string firstLine = platform::trim(core::keyInfoFirstLine(till_, key));
        return firstLine.empty() ? name : firstLine;
    }

    core::Till& till_;
    int16_t level_;
    Currency total_;
    int64_t count_ = 0;
};

}  // namespace

void composeSalesSummary(core::Till& till, int16_t level) {
    appendSettlementLine(till, kBlankLine);
    // Stays empty below the detail levels and also when the file cannot be created; everything
    // later that concerns detail rows depends on it.
    std::optional<DetailRowsFile> rows;
    if (writesDetailRows(level)) {
        try {
            rows.emplace(till);
        } catch (const platform::FileError& error) {
            reportRowsNotWritten(till, error.what());
        }
        appendSettlementLine(till, " TILITYKSET         KPL         SUMMA ");
    } else {
        appendSettlementLine(till, " TUOTERYHMÄERITTELY             SUMMA "_w);
    }
    appendSettlementLine(till, kDoubleRule);

    // Declared outside the block below because its total is printed after the aggregation has
    // ended.
    SalesSummary summary(till, level);
    {
        const AggregationScope aggregation(till);
        // Products are taken as they are now, not as they were at the time of sale. This has to be
        // set before the pass loads its first product.
        till.reportEngine.historyLookupOff = 1;
        // Done before the pass, so that sales add to entries that already exist and unsold groups
        // still show a zero row.
        if (level == kEveryGroupLevel) enterActiveGroups(till);
        // The day close lets no window events through: it cannot be cancelled here.
        reports::PassProgress progress(till, true, kLineRowsHelp,
                                       SelectionReader(selectionFile(till)).count(),
                                       reports::PassEvents::withheld);
        passOverSelection(till, progress, [&](char type) {
            if (type == 'M') summary.addSaleLine(rows ? &*rows : nullptr);
        });
        // Must stay inside this block, while the aggregate's entries can still be read.
        summary.appendRows();
    }
    appendSettlementLine(till, kSingleRule);
    appendSettlementLine(till, summary.totalRow());

    if (rows) {
        // The file is closed before its failure is checked and before it is printed. A length no
        // greater than the header means that no row was written, and the printing is told so.
        const int64_t length = rows->close();
        if (rows->failure().empty()) {
            printDetailRows(till, level, length > kDetailHeaderBytes);
        } else {
            reportRowsNotWritten(till, rows->failure());
            // A file that failed part way is removed, so no incomplete rows are left behind.
            platform::deleteFile(detailRowsPath(till));
        }
    }
}

}  // namespace dayclose
