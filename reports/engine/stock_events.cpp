#include "reports/engine/stock_events.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/amount_format.h"
#include "core/day_dates.h"
#include "core/file_table.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/currency_product.h"
#include "reports/engine/journal_pass.h"
#include "reports/engine/journal_products.h"
#include "reports/engine/kept_apart.h"
#include "reports/engine/kept_figure.h"
#include "reports/engine/line_codes.h"
#include "reports/engine/product_history.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"

namespace reports::engine {

namespace {

using platform::Currency;

constexpr int kStockWordsColumn = 70;
constexpr int16_t kStockQuantityWidth = 9;
constexpr int16_t kStockPriceWidth = 10;
constexpr int16_t kStockValueWidth = 11;
constexpr std::string_view kNoStockValue = "        ...";

struct StockMovement {
    Currency quantity;
    Currency price;
    // None for goods outside stock accounting.
    std::optional<Currency> value;
};

// The figures of a stock event by its kind, set in `movement` where it lies; false for a kind
// that moves no stock. A year's events are one each: none is built and copied into place.
bool stockMovement(const core::LogRecord& line, StockMovement& movement) {
    switch (line.type()) {
        case core::LogRecordType::InventoryLine:
            movement.quantity = line.amount3 - line.amount4;
            movement.price = line.amount2 - line.amount5;
            movement.value = line.amount1;
            return true;
        case core::LogRecordType::SaleLine:
            movement.quantity = -line.amount3;
            movement.price = line.amount5;
            movement.value = platform::productOf(-line.amount3, line.amount5);
            return true;
        case core::LogRecordType::SaleLineOutsideStock:
            movement.quantity = -line.amount3;
            movement.price = line.amount5;
            movement.value.reset();
            return true;
        case core::LogRecordType::GoodsIn:
            movement.quantity = line.amount3;
            movement.price = line.amount2;
            movement.value = platform::productOf(line.amount3, line.amount2);
            return true;
        case core::LogRecordType::GoodsInOutsideStock:
            movement.quantity = line.amount3;
            movement.price = line.amount2;
            movement.value.reset();
            return true;
        default:
            return false;
    }
}

// Laid straight into the report text, the figures in room made for them at once: a year's stock
// events are a line each.
void appendStockEventLine(std::string& text, const core::LogRecord& line,
                          const platform::FixedString<25>& name, const StockMovement& movement,
                          core::DayDates& dates, KeptFigure& quantities) {
    constexpr std::size_t kVoucherWidth = platform::FixedString<6>{}.size();
    const std::size_t lead = text.size();
    text.resize(lead + 1 + kVoucherWidth + 1);
    char* const kind = text.data() + lead;
    kind[0] = upperKind(line);
    std::memcpy(kind + 1, line.voucherNumber.data(), kVoucherWidth);
    kind[1 + kVoucherWidth] = ' ';
    appendDateTimeCodeAndName(text, line, name, dates);
    const std::size_t at = text.size();
    text.resize(at + kStockQuantityWidth + kStockPriceWidth + kStockValueWidth);
    char* const quantity = text.data() + at;
    char* const price = quantity + kStockQuantityWidth;
    char* const value = price + kStockPriceWidth;
    quantities.lay(
        quantity, movement.quantity.raw(), static_cast<std::size_t>(kStockQuantityWidth),
        [&](char* fresh) { layShortestKeptApart(fresh, movement.quantity, kStockQuantityWidth); });
    layAmountKeptApart(price, movement.price, kStockPriceWidth);
    if (movement.value) {
        layAmountKeptApart(value, *movement.value, kStockValueWidth);
    } else {
        kNoStockValue.copy(value, kStockValueWidth);
    }
}

// The names of the lines' products: the register is searched once a product, at its first line,
// and a later line takes the name its chain link's line had (LineCodes), which was met a moment
// ago where a search of a year's codes waits on the memory.
class LineNames {
  public:
    explicit LineNames(core::Till& till)
        : till_(till), products_(till), codes_(till.reportEngine.lineCodes) {}

    // The name of the product of `line`, journal record `record`, into `product` as
    // JournalProducts::currentName gives it; a code the register lacks is told as
    // useMissingProduct tells it, line by line.
    void load(int32_t record, const core::LogRecord& line, products::ProductRecord& product) {
        if (!started_) start(record);
        const LineCodes::Numbered numbered = codes_.number(record, line);
        if (numbered.added) {
            // A register's code is numbered by its product's record, any other after them.
            if (names_.size() < static_cast<std::size_t>(codes_.size()))
                names_.resize(codes_.size());
            Name& added = names_[static_cast<std::size_t>(numbered.number)];
            added.found = products_.currentName(line.itemCode, added.name);
        }
        const Name& name = names_[static_cast<std::size_t>(numbered.number)];
        if (name.found) {
            product.name = name.name;
        } else {
            useMissingProduct(till_, line.itemCode.str());
        }
    }

    // The line's chain entry far ahead; nearer, for a line whose number a search will give, the
    // search's place in the register and then the name it will read.
    void prefetch(const core::LogRecord& line, int distance) {
        if (distance == static_cast<int>(kFarAhead)) {
            codes_.prefetch(line);
        } else if (!codes_.linkMet(line)) {
            ProductSnapshot& snapshot = till_.reportEngine.productSnapshot;
            if (distance == static_cast<int>(kNearAhead)) {
                snapshot.prefetchPlace(line.itemCode);
            } else {
                snapshot.prefetchNameEntry(line.itemCode);
            }
        }
    }

  private:
    struct Name {
        platform::FixedString<25> name;
        bool found = false;
    };

    void start(int32_t first) {
        const ProductSnapshot& snapshot = till_.reportEngine.productSnapshot;
        codes_.start(first, core::recordCount(journalFile(till_), core::LogRecord::kSize),
                     snapshot);
        names_.assign(static_cast<std::size_t>(codes_.size()), Name{});
        started_ = true;
    }

    core::Till& till_;
    JournalProducts products_;
    LineCodes& codes_;
    std::vector<Name> names_;
    bool started_ = false;
};

}  // namespace

void runStockEvents(core::Till& till) {
    auto& engine = till.reportEngine;
    LineNames names(till);
    core::DayDates dates;
    // The quantity laid last: most lines show that of the line before.
    KeptFigure quantities;
    // The figures of the line in hand.
    StockMovement movement;
    Currency total;
    const bool finished = forEachSelectedLine(
        till,
        [&](int32_t record, const core::LogRecord& line) {
            // Any other kind moves no stock: it is counted, never listed.
            if (!stockMovement(line, movement)) return;
            products::ProductRecord& product = engine.journalProduct;
            names.load(record, line, product);
            total += movement.value.value_or(Currency{});
            composeReportLine(till, [&](std::string& text) {
                appendStockEventLine(text, line, product.name, movement, dates, quantities);
            });
        },
        [&names](const core::LogRecord& ahead, int distance) { names.prefetch(ahead, distance); });
    if (!finished) return;
    writeReportLine(till, engine.run.blankLine);
    writeEventClosing(till, "VARASTOTAPAHTUMIA ", selectedEntryCount(till), "VARASTON MUUTOS",
                      kStockWordsColumn, total);
}

}  // namespace reports::engine
