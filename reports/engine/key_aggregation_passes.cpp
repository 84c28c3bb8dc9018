#include "reports/engine/key_aggregation_passes.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/amount_format.h"
#include "core/code_notation.h"
#include "core/field_help.h"
#include "core/file_table.h"
#include "core/journal.h"
#include "core/period_fields.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "customers/key_info_group.h"
#include "platform/day_number.h"
#include "platform/record_codec.h"
#include "platform/text.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/key_aggregation_keys.h"
#include "reports/engine/key_aggregation_stock.h"
#include "reports/engine/party_columns.h"
#include "reports/engine/period_journal.h"
#include "reports/engine/product_history.h"
#include "reports/engine/product_limits.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_progress.h"
#include "reports/engine/report_text.h"
#include "reports/engine/selected_lines.h"
#include "reports/log_selection_record.h"

namespace reports::engine {

namespace {

using platform::Currency;
using Key = platform::FixedString<13>;

constexpr int16_t kKeyPassProductsHelp = 96;  // "Tuoterivien luku "
constexpr int16_t kKeyPassSalesHelp = 97;     // "Myynnin laskenta "
constexpr int16_t kKeyPassRowsHelp = 95;      // "Rivien muodostus "
constexpr double kKeyPassEndOfDay = 0.99999;
constexpr std::size_t kKeyCodeWidth = 13;
constexpr std::size_t kKeyNameWidth = 25;
constexpr std::size_t kKeyPartyWidth = 40;
constexpr std::size_t kMovementKeyWidth = 38;
constexpr int32_t kKeySelectionBlock = 4096;
constexpr std::size_t kKeyLineBatch = 64;

bool numberWithin(int16_t number, int16_t first, int16_t last) {
    return number >= first && number <= last;
}

// What the journal pass keeps of a line's code, made at the code's first line: the keys and price
// of its product where the report's key or figures take them, and the number of the record of
// the key its lines add to.
struct LineProduct {
    int32_t supplierKeyRecord = 0;
    int32_t groupKeyRecord = 0;
    int32_t classKeyRecord = 0;
    Currency salesPrice;
    // 0 until the key is numbered.
    int32_t aggregateNumber = 0;
    // The code the key was numbered for by the product pass.
    platform::FixedString<13> keyedCode;
};

// The keys and price of a product as LineProduct keeps them.
LineProduct keysOf(const products::ProductRecord& product) {
    LineProduct keys;
    keys.supplierKeyRecord = product.supplierKeyRecord;
    keys.groupKeyRecord = product.groupKeyRecord;
    keys.classKeyRecord = product.classKeyRecord;
    keys.salesPrice = product.salesPrice;
    return keys;
}

class KeyAggregationPasses {
  public:
    KeyAggregationPasses(core::Till& till, KeyRows& rows)
        : till_(till),
          engine_(till.reportEngine),
          run_(till.reportEngine.run),
          rows_(rows),
          number_(till.reportEngine.run.reportNumber),
          keyKind_(familyKeyKind(number_)) {}

    bool run() {
        start();
        if (!productPass() || !journalPass() || !outputPass()) return false;
        rows_.finish(till_);
        return true;
    }

  private:
    void startPass(double expected, int16_t help) {
        run_.progressExpected = expected;
        run_.progressCount = 0;
        core::showFieldHelp(till_, help);
        if (ReportRunView* view = engine_.runView) view->redrawRun();
    }

    int32_t periodDay(core::PeriodField field) {
        return platform::wholeDay(core::shownPeriodDay(till_, field).value_or(0));
    }

    void start() {
        engine_.historyLookupOff = 1;
        run_.showZeroRows = till_.registry.get("Asiakas", "NollaRivit", "On") == "On";
        openAggregateFiles(till_);
        run_.periodFirstDay = periodDay(core::PeriodField::ReportFrom);
        run_.periodLastDay = periodDay(core::PeriodField::ReportTo);
        const int32_t firstRecord = core::findFirstLogRecordOfDate(till_, run_.periodFirstDay);
        const platform::File& journal = till_.files.at(core::kJournalSlot);
        journal_.emplace(journal, firstRecord, engine_.periodJournalBytes);
        engine_.productSnapshot.load(till_);
        engine_.lineCodes.start(firstRecord, core::recordCount(journal, core::LogRecord::kSize),
                                engine_.productSnapshot);
        const auto records = static_cast<std::size_t>(engine_.productSnapshot.recordCount());
        lineProducts_.assign(records, LineProduct{});
        rowProducts_.clear();
        // Every product's stock at the period's end (and start) from one walk down the journal
        // each; where the limits leave few products, each walks its own chain.
        if (run_.anyLimitValue <= 0 && !takesStockAsItIs()) {
            const int32_t journalRecords = core::recordCount(journal, core::LogRecord::kSize);
            endStocks_.walk(engine_.productSnapshot, journal, journalRecords, run_.periodLastDay);
            if (numberWithin(number_, 27, 30)) {
                startStocks_.walk(engine_.productSnapshot, journal, journalRecords,
                                  run_.periodFirstDay);
            }
        }
    }

    // The reports whose products are totalled with the stock the register holds now.
    bool takesStockAsItIs() const { return number_ == 88 || number_ == 92 || number_ == 103; }

    // The stock and average price of the product of item file record `record` at the end of
    // `day` into journalProduct, the last journal record its walk read into journalLogRecord.
    void stockAtDay(const StocksAtDay& stocks, int32_t record, int32_t day) {
        if (!stocks.take(record, *journal_, engine_.journalProduct, engine_.journalLogRecord))
            findStockAsOfDate(till_, day, *journal_);
    }

    // A key that follows from the item code alone: the product pass and the lines of a code
    // total it under one key, and its row shows the product found by that code.
    bool keyedByCode() const {
        return keyKind_ == FamilyKeyKind::product || keyKind_ == FamilyKeyKind::sizeOrder;
    }

    bool findsLineProducts() const {
        return isPartyKey(keyKind_) || numberWithin(number_, 116, 120);
    }

    // --- products ---

    bool productPass() {
        const platform::File& index = till_.files.at(core::kItemIndexSlot);
        const int32_t count = core::recordCount(index, core::IndexEntryRecord::kSize);
        startPass(count, kKeyPassProductsHelp);
        const bool limited = run_.anyLimitValue > 0;
        core::RecordReader<core::IndexEntryRecord> entries(index, 1, count);
        // A batch of entries is read and the slots of their keys asked for before the products
        // are added: a register's codes fill the run's keys in no order the memory follows.
        std::array<core::IndexEntryRecord, kKeyLineBatch> batch;
        int32_t position = 0;
        for (;;) {
            std::size_t read = 0;
            while (read < kKeyLineBatch && entries.next(batch[read], position)) {
                if (keyKind_ == FamilyKeyKind::product)
                    engine_.aggregateRecordOfKey.prefetch(batch[read].key);
                ++read;
            }
            if (read == 0) return true;
            for (std::size_t i = 0; i < read; ++i) {
                if (loadEntry(batch[i], limited)) {
                    engine_.aggregateKeyEntry.recordNumber = 0;
                    addProduct(batch[i].recordNumber);
                    keepProductKey(batch[i]);
                }
                if (!advanceProgress(till_)) return false;
            }
        }
    }

    // What the product pass totalled the entry's product under, kept by its record, so that the
    // lines of the same code add to it without a search of the run's keys; and the row's
    // product, found without a search of the register. The record's code is the one keyed: only
    // where no code stands twice in the index is it the record the code is found at.
    void keepProductKey(const core::IndexEntryRecord& entry) {
        const int32_t aggregate = engine_.aggregateKeyEntry.recordNumber;
        if (!keyedByCode() || aggregate < 1) return;
        const auto at = static_cast<std::size_t>(entry.recordNumber - 1);
        const platform::FixedString<13>& code = engine_.journalProduct.code;
        LineProduct& product = lineProducts_[at];
        product.aggregateNumber = aggregate;
        product.keyedCode = code;
        if (code == entry.key && engine_.productSnapshot.codesUnique() &&
            rowSearches(engine_.aggregateKeyEntry.key, code)) {
            keepRowProduct(aggregate, entry.recordNumber);
        }
    }

    // The code a row of a key by code searches the register for: the key itself, or the size
    // order's key back in its own notation. Only a "$" or an "=" is ever turned back: a key
    // without either comes back as it is, which a register of sized products holds for nearly
    // every key.
    Key rowCodeOf(const Key& key) const {
        if (keyKind_ != FamilyKeyKind::sizeOrder ||
            key.view().find_first_of("$=") == std::string_view::npos) {
            return key;
        }
        return Key(core::convertCodeNotation(key.view(), 1));
    }

    // Whether the row of `key` searches for `code`: only then may it take the product found by
    // that code. A code the size order does not give back as it was is searched as given back.
    bool rowSearches(const Key& key, const Key& code) const {
        return keyKind_ == FamilyKeyKind::product || rowCodeOf(key) == code;
    }

    // The row of `aggregate` shows the product of item file record `record`.
    void keepRowProduct(int32_t aggregate, int32_t record) {
        const auto at = static_cast<std::size_t>(aggregate - 1);
        if (rowProducts_.size() <= at) rowProducts_.resize(at + 1, 0);
        rowProducts_[at] = record;
    }

    // The entry's product into journalProduct; false for a person or a product the limits leave
    // out, and for an entry whose record the item file lacks.
    bool loadEntry(const core::IndexEntryRecord& entry, bool limited) {
        if (!isProductCode(entry.key)) return false;
        products::ProductRecord& product = engine_.journalProduct;
        if (!engine_.productSnapshot.readRecord(entry.recordNumber, product)) return false;
        if (limited) applyReportLimits(till_);
        return isProductCode(product.code);
    }

    static bool isProductCode(const Key& code) {
        return static_cast<unsigned char>(code.view()[0]) >
               static_cast<unsigned char>(kExcludedMark);
    }

    // The product of item file record `record`, in journalProduct.
    void addProduct(int32_t record) {
        if (takesStockAsItIs()) {
            aggregateByReportKey(till_, number_);
            return;
        }
        const int32_t lastDay = run_.periodLastDay;
        if (numberWithin(number_, 116, 120)) {
            stockAtDay(endStocks_, record, lastDay);
            engine_.journalLogRecord.recordType = "Z";
            const products::ProductRecord& product = engine_.journalProduct;
            addToAggregateByRecordType(till_, keyOf(product.code, keysOf(product)).view());
            return;
        }
        stockAtDay(endStocks_, record, lastDay);
        if (engine_.journalLogRecord.eventTime < lastDay + kKeyPassEndOfDay) {
            aggregateByReportKey(till_, number_);
        }
        if (!numberWithin(number_, 27, 30)) return;
        stockAtDay(startStocks_, record, run_.periodFirstDay);
        if (engine_.journalLogRecord.eventTime < run_.periodFirstDay) {
            aggregateByReportKey(till_, number_);
        }
    }

    // --- journal lines ---

    bool journalPass() {
        const bool selected = till_.files.isOpen(kSelectionSlot);
        const int32_t count =
            selected ? core::recordCount(till_.files.at(kSelectionSlot), LogSelectionRecord::kSize)
                     : 0;
        startPass(count, kKeyPassSalesHelp);
        if (count == 0) return true;
        core::RecordReader<LogSelectionRecord> entries(till_.files.at(kSelectionSlot), 1, count,
                                                       kKeySelectionBlock);
        // A batch of lines is read and their codes numbered before they are added, and what the
        // pass keeps of each code, then the record of its key, asked for meanwhile: a year's lines
        // name their products in no order. The lines are read a block at a time in the order the
        // selection names them, into a block of the pass's own rather than into the room of the
        // period's journal, whose fresh pages a first run would have the system clear for records
        // it looks at once.
        JournalLines journalLines(till_.files.at(core::kJournalSlot));
        std::array<core::LogRecord, kKeyLineBatch> lines;
        std::array<int32_t, kKeyLineBatch> records{};
        std::array<bool, kKeyLineBatch> held{};
        std::array<LineCodes::Numbered, kKeyLineBatch> numbered{};
        LogSelectionRecord entry;
        int32_t position = 0;
        for (;;) {
            std::size_t read = 0;
            while (read < kKeyLineBatch && entries.next(entry, position)) {
                records[read] = entry.logRecord;
                held[read] = journalLines.read(entry.logRecord, lines[read]);
                if (held[read]) engine_.lineCodes.prefetch(lines[read]);
                ++read;
            }
            if (read == 0) break;
            for (std::size_t i = 0; i < read; ++i) {
                if (held[i]) engine_.lineCodes.prefetchSearch(lines[i]);
            }
            for (std::size_t i = 0; i < read; ++i) {
                if (held[i]) numbered[i] = engine_.lineCodes.number(records[i], lines[i]);
            }
            for (std::size_t i = 0; i < read; ++i) {
                if (held[i]) askForProduct(numbered[i].number);
            }
            for (std::size_t i = 0; i < read; ++i) {
                if (held[i]) askForKeyRecord(numbered[i].number);
            }
            // Each line is added where it was read; the one added last stays in hand, as the
            // passes after this one expect.
            const core::LogRecord* added = nullptr;
            for (std::size_t i = 0; i < read; ++i) {
                if (!held[i]) continue;
                addLine(lines[i], numbered[i]);
                added = &lines[i];
            }
            if (added != nullptr) engine_.journalLogRecord = *added;
            // Counted a batch at a time: a year's lines would otherwise pay a call each.
            if (!advanceProgress(till_, static_cast<int32_t>(read))) return false;
        }
        till_.files.close(kSelectionSlot);
        return true;
    }

    void askForProduct(int32_t number) const {
        if (static_cast<std::size_t>(number) < lineProducts_.size())
            __builtin_prefetch(&lineProducts_[static_cast<std::size_t>(number)]);
    }

    void askForKeyRecord(int32_t number) const {
        if (static_cast<std::size_t>(number) >= lineProducts_.size()) return;
        const int32_t key = lineProducts_[static_cast<std::size_t>(number)].aggregateNumber;
        if (key > 0 && static_cast<std::size_t>(key) <= engine_.aggregateRecords.size())
            __builtin_prefetch(&engine_.aggregateRecords[static_cast<std::size_t>(key - 1)]);
    }

    void addLine(core::LogRecord& line, const LineCodes::Numbered& numbered) {
        const Key& code = line.itemCode;
        if (number_ == 127) {
            addCodePartLine(line);
            return;
        }
        LineProduct& product = lineProductOf(numbered);
        const int32_t record = engine_.lineCodes.productRecord(numbered.number);
        if (numberWithin(number_, 116, 120)) {
            engine_.journalProduct.salesPrice = product.salesPrice;
            const int32_t key = keyNumberOf(code, product, record);
            // The flow by the line's type is added from the line in hand.
            engine_.journalLogRecord = line;
            addToNumberedAggregateByRecordType(till_, key);
            return;
        }
        if (number_ == 88 || number_ == 92 || number_ == 103) {
            line.amount5 = line.amount1 = line.amount2 = Currency{};
            switch (platform::upperChar(line.recordType.view()[0])) {
                case 'I':
                    line.amount5 = Currency::fromUnits(1);
                    break;
                case 'H':
                    line.amount1 = Currency::fromUnits(1);
                    break;
                case 'M':
                    line.amount2 = Currency::fromUnits(1);
                    break;
                default:
                    break;
            }
        }
        // The stock values take their quantities and counts from the products alone.
        const int16_t weight = numberWithin(number_, 27, 30) ? 0 : 1;
        addLineToNumberedAggregate(till_, line, keyNumberOf(code, product, record), weight, {});
    }

    // Sales add to the sold quantity and net sales, purchases only to the purchase columns.
    void addCodePartLine(core::LogRecord& line) {
        const std::string key = codePartKey(line.itemCode.view());
        switch (platform::upperChar(line.recordType.view()[0])) {
            case 'M':
                addLineToAggregate(till_, line, key, 1, {});
                break;
            case 'H':
                engine_.pendingPurchaseQuantity = line.amount3;
                engine_.pendingPurchasePrice = line.amount2;
                line.amount3 = line.amount2 = Currency{};
                addLineToAggregate(till_, line, key, 0, {});
                break;
            default:
                break;
        }
    }

    // What the pass keeps of a code, at its first line: for a key or figures that take the
    // product, the product as the register has it now. A code the register lacks has no
    // supplier, group or class, so its lines go to the empty party and never to the keys of
    // another product; the code is told once in the run.
    // At the code's first line, what the pass keeps of the code is made: the product pass's
    // entry of its record kept where it keyed this very code.
    LineProduct& lineProductOf(const LineCodes::Numbered& numbered) {
        const auto at = static_cast<std::size_t>(numbered.number);
        if (lineProducts_.size() <= at)
            lineProducts_.resize(static_cast<std::size_t>(engine_.lineCodes.size()));
        LineProduct& product = lineProducts_[at];
        if (numbered.added) {
            const Key& code = engine_.lineCodes.code(numbered.number);
            LineProduct made = productOf(code, engine_.lineCodes.productRecord(numbered.number));
            if (product.aggregateNumber > 0 && product.keyedCode == code) {
                made.aggregateNumber = product.aggregateNumber;
            }
            product = made;
        }
        return product;
    }

    LineProduct productOf(const Key& code, int32_t record) {
        LineProduct product;
        if (!findsLineProducts()) return product;
        const auto bytes = record > 0 ? engine_.productSnapshot.recordBytes(record)
                                      : engine_.productSnapshot.storedBytes(code);
        if (bytes.empty()) {
            products::ProductRecord missing;
            useMissingProduct(till_, code.str(), missing);
        } else {
            product.supplierKeyRecord =
                platform::decodeField<&products::ProductRecord::supplierKeyRecord>(bytes);
            product.groupKeyRecord =
                platform::decodeField<&products::ProductRecord::groupKeyRecord>(bytes);
            product.classKeyRecord =
                platform::decodeField<&products::ProductRecord::classKeyRecord>(bytes);
            product.salesPrice = platform::decodeField<&products::ProductRecord::salesPrice>(bytes);
        }
        return product;
    }

    // The record number of the code's key. The key follows from the code alone: numbered at the
    // code's first line, its every other line adds by the number.
    int32_t keyNumberOf(const Key& code, LineProduct& product, int32_t record) {
        if (product.aggregateNumber == 0) {
            const Key key = keyOf(code, product);
            product.aggregateNumber = aggregateRecordNumber(till_, key);
            // The line's code is the one its record is found at.
            if (keyedByCode() && record > 0 && rowSearches(key, code))
                keepRowProduct(product.aggregateNumber, record);
        }
        return product.aggregateNumber;
    }

    int32_t supplierGroup(int32_t supplier) {
        if (supplier < 1) return 0;
        const auto [at, added] = supplierGroups_.try_emplace(supplier, 0);
        if (added) at->second = customers::getKeyInfoGroup(till_, supplier);
        return at->second;
    }

    // The key of a product by the report's key kind.
    Key keyOf(const Key& code, const LineProduct& product) {
        Key key;
        switch (keyKind_) {
            case FamilyKeyKind::supplier:
                writeAggregateNumberKey(product.supplierKeyRecord, key);
                break;
            case FamilyKeyKind::supplierGroup:
                writeAggregateNumberKey(supplierGroup(product.supplierKeyRecord), key);
                break;
            case FamilyKeyKind::productGroup:
                writeAggregateNumberKey(product.groupKeyRecord, key);
                break;
            case FamilyKeyKind::productClass:
                writeAggregateNumberKey(product.classKeyRecord, key);
                break;
            case FamilyKeyKind::sizeOrder:
                key = Key(core::convertCodeNotation(code.view(), 0));
                break;
            default:
                key = code;
                break;
        }
        return key;
    }

    // --- rows ---

    bool outputPass() {
        const int32_t count = engine_.aggregateKeyCount();
        startPass(count, kKeyPassRowsHelp);
        for (int32_t position = 1; position <= count; ++position) {
            readAggregateEntry(till_, position);
            AggregateRecord& row = engine_.currentAggregate;
            // The closing and opening stock values become their mean.
            if (numberWithin(number_, 27, 30)) row.quantity = scaled(row.quantity, 1, 2);
            run_.rowPrintFlag = 1;
            engine_.journalProduct.salesPrice = Currency{};
            engine_.journalProduct.averagePrice = Currency{};
            keyColumns(engine_.aggregateKeyEntry.key);
            rows_.composeRow(till_);
            if (run_.rowPrintFlag > 0) {
                writeReportLine(till_, run_.reportLine);
                addToPrintedTotals(till_);
            }
            if (!advanceProgress(till_)) return false;
        }
        closeAggregateFiles(till_);
        return true;
    }

    void keyColumns(const Key& key) {
        std::string& text = run_.lineText;
        if (isPartyKey(keyKind_)) {
            loadParty(static_cast<int32_t>(platform::leadingNumber(key.view())));
            text = formatPartyColumns(till_);
            if (numberWithin(number_, 116, 119)) text = platform::left(text, kMovementKeyWidth);
        } else if (keyKind_ == FamilyKeyKind::product) {
            const products::ProductRecord& product =
                loadKeyProduct(key, engine_.aggregateKeyEntry.recordNumber);
            // Laid into the text the run keeps: every product of a register may be a row.
            text.clear();
            core::appendPadded(text, product.code.view(), kKeyCodeWidth);
            text.append(number_ == 104 ? " " : "  ");
            core::appendPadded(text, product.name.view(), kKeyNameWidth);
            if (number_ == 120) text.resize(kMovementKeyWidth);
        } else if (keyKind_ == FamilyKeyKind::codePart) {
            text = core::padRight(key.view(), kKeyPartyWidth);
        } else if (keyKind_ == FamilyKeyKind::sizeOrder) {
            loadKeyProduct(key, engine_.aggregateKeyEntry.recordNumber);
            text.clear();
        } else {
            text.clear();
        }
    }

    // The party of a key into journalKeyRecord. Key 0 (no supplier, or a supplier without a
    // group), and a number the key file does not hold, name the empty party.
    void loadParty(int32_t party) {
        core::KeyRecord& record = engine_.journalKeyRecord;
        if (party > 0) {
            if (const auto read =
                    core::readRecord<core::KeyRecord>(till_.files.at(core::kKeySlot), party)) {
                record = *read;
                return;
            }
        }
        record = core::KeyRecord{};
    }

    // The product of a key into journalProduct; one gone from the register shows its code and a
    // name of dots with the figures its key gathered.
    const products::ProductRecord& loadKeyProduct(const Key& key, int32_t aggregate) {
        products::ProductRecord& product = engine_.journalProduct;
        const auto at = static_cast<std::size_t>(aggregate - 1);
        const int32_t record = aggregate > 0 && at < rowProducts_.size() ? rowProducts_[at] : 0;
        if (record > 0 && engine_.productSnapshot.readRecord(record, product)) return product;
        const Key code = rowCodeOf(key);
        if (!engine_.productSnapshot.read(code, product)) {
            product = products::ProductRecord{};
            product.code = code;
            product.name = std::string(kKeyNameWidth, '.');
        }
        return product;
    }

    core::Till& till_;
    ReportEngineState& engine_;
    ReportRunState& run_;
    KeyRows& rows_;
    const int16_t number_;
    const FamilyKeyKind keyKind_;
    std::optional<PeriodJournal> journal_;
    // By the number the engine's line codes gave the code; under a register's record the
    // product pass keeps its key there first.
    std::vector<LineProduct> lineProducts_;
    // The item file record of each key's row product, by the key's record number; 0 where the
    // row's product is searched by its code.
    std::vector<int32_t> rowProducts_;
    std::unordered_map<int32_t, int32_t> supplierGroups_;
    // Each product's stock at the period's end and start, by its item file record.
    StocksAtDay endStocks_;
    StocksAtDay startStocks_;
};

}  // namespace

bool runKeyAggregationPasses(core::Till& till, KeyRows& rows) {
    return KeyAggregationPasses(till, rows).run();
}

}  // namespace reports::engine
