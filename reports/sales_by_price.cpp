#include "reports/sales_by_price.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/index_entry.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "platform/huge_page_memory.h"
#include "platform/record_codec.h"
#include "products/product_record.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/fixed_key_map.h"
#include "reports/engine/journal_pass.h"
#include "reports/engine/journal_products.h"
#include "reports/engine/kept_apart.h"
#include "reports/engine/line_codes.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_progress.h"
#include "reports/engine/report_text.h"
#include "reports/engine/selected_lines.h"
#include "reports/engine/summary_blocks.h"
#include "reports/reports_state.h"

namespace reports {

namespace {

using namespace platform::literals;
using platform::Currency;

constexpr int16_t kCashPayment = 1;
constexpr int16_t kCardPayments[] = {0, 7, 8, 9, 10};
constexpr std::size_t kPositionDigits = 7;
constexpr std::size_t kPriceDigits = 6;
constexpr std::size_t kMostKeyedPositions = 9'999'999;
constexpr int16_t kPartTotalWidth = 72;
constexpr int16_t kGrandTotalWidth = 75;
constexpr int16_t kQuantityWidth = 9;
constexpr int16_t kFigureWidth = 10;
const std::string kNoDiscount = "       0.0";

// The part a line's payment code puts it in; `none` for the other payments.
enum Part : std::size_t { cash, card, none };

Part partOf(int16_t paymentCode) {
    if (paymentCode == kCashPayment) return cash;
    for (const int16_t each : kCardPayments) {
        if (each == paymentCode) return card;
    }
    return none;
}

// Both parts are totalled in one pass into one set of keys: a card key's leading position digit
// is shifted from '0'-'9' to 'A'-'J', so that every card key sorts after every cash key and the
// card keys among themselves as their digits do.
constexpr char kCardShift = 'A' - '0';

bool isCardKey(const platform::FixedString<13>& key) {
    return key.view()[0] > '9';
}

platform::FixedString<13> cashFormOf(platform::FixedString<13> key) {
    if (isCardKey(key)) key.data()[0] = static_cast<char>(key.data()[0] - kCardShift);
    return key;
}

// `value` as `digits` digits with leading zeros into `at`; false when it does not fit.
bool putDigits(char* at, std::size_t digits, int64_t value) {
    if (value < 0) return false;
    for (std::size_t i = digits; i-- > 0; value /= 10) at[i] = static_cast<char>('0' + value % 10);
    return value == 0;
}

// The item index position a key begins with, in either part.
int32_t positionOfKey(const platform::FixedString<13>& partKey) {
    const platform::FixedString<13> key = cashFormOf(partKey);
    int32_t position = 0;
    for (const char digit : key.view().substr(0, kPositionDigits)) {
        if (digit < '0' || digit > '9') return 0;
        position = position * 10 + (digit - '0');
    }
    return position;
}

class SalesByPrice {
  public:
    explicit SalesByPrice(core::Till& till)
        : till_(till),
          engine_(till.reportEngine),
          run_(till.reportEngine.run),
          products_(till),
          codes_(till.reportEngine.lineCodes) {
        readItemIndex();
        // The products' snapshot is loaded with `products_`.
        codes_.start(1,
                     core::recordCount(till.files.at(core::kJournalSlot), core::LogRecord::kSize),
                     till.reportEngine.productSnapshot);
        rowOfCode_.resize(static_cast<std::size_t>(codes_.size()));
    }

    void produce() {
        run_.progressExpected = engine::selectedEntryCount(till_);
        run_.progressCount = 0;
        engine::clearAggregate(engine_);
        engine::closeAggregateFiles(till_);
        engine::openAggregateFiles(till_);
        if (!pass()) return;
        const int32_t firstCardEntry = writeRows(1, cash);
        writePartTotal("YHTEENSÄ      KÄTEISMAKSUT"_w, cashTotal_);
        writeRows(firstCardEntry, card);
        writePartTotal("YHTEENSÄ      KORTTIMAKSUT"_w, cardTotal_);
        const Currency grandTotal = cashTotal_ + cardTotal_;
        engine::closeAggregateFiles(till_);
        engine::writeReportLine(till_, run_.doubleRuleLine);
        engine::writeReportLine(
            till_, "MYYNTITILASTO YHTEENSÄ "_w + core::formatAmount(grandTotal, kGrandTotalWidth));
        engine::writeReportLine(till_, run_.doubleRuleLine);
        engine::writeReportLine(till_, run_.blankLine);
        engine::writeReportLine(till_, run_.blankLine);
        engine::writeSummaryBlock(till_, static_cast<int16_t>(engine::SummaryBlock::salesVat));
    }

  private:
    // The item index read once: the entry at every position, and the first position naming each
    // record of the item file.
    void readItemIndex() {
        const platform::File& index = till_.files.at(core::kItemIndexSlot);
        const int32_t entryCount = core::recordCount(index, core::IndexEntryRecord::kSize);
        const int32_t itemRecords = engine_.productSnapshot.recordCount();
        firstPositionOfRecord_.assign(static_cast<std::size_t>(itemRecords) + 1, 0);
        core::RecordReader<core::IndexEntryRecord> reader(index, 1, entryCount);
        core::IndexEntryRecord entry;
        int32_t position = 0;
        while (reader.next(entry, position)) {
            const int32_t record = entry.recordNumber;
            if (record >= 1 && record <= itemRecords &&
                firstPositionOfRecord_[static_cast<std::size_t>(record)] == 0)
                firstPositionOfRecord_[static_cast<std::size_t>(record)] = position;
            entries_.push_back(entry);
        }
    }

    // The first item index position of `code`, numbered `number` by the run's code numbering; 0
    // when the index lacks it. A code numbered by its product's record is mostly found by that
    // record; any other (a code whose record the item file lacks, two codes naming one record)
    // by a table of every code, made at the first such code.
    int32_t positionOfCode(int32_t number, const platform::FixedString<13>& code) {
        const int32_t record = codes_.productRecord(number);
        if (record > 0) {
            const int32_t position = firstPositionOfRecord_[static_cast<std::size_t>(record)];
            if (position > 0 && entries_[static_cast<std::size_t>(position - 1)].key == code)
                return position;
        }
        if (!codeTableMade_) {
            codeTableMade_ = true;
            positionOfCode_.reserve(entries_.size());
            for (std::size_t at = 0; at < entries_.size(); ++at)
                positionOfCode_.emplace(entries_[at].key, static_cast<int32_t>(at + 1));
        }
        const int32_t* const found = positionOfCode_.find(code);
        return found == nullptr ? 0 : *found;
    }

    // Adds the cash and the card lines, each to its part's keys, a batch at a time. Each code is
    // numbered once in the run, its index position found at its first line; each code keeps, for
    // each part, the record its last line was added to, so that a line at the same price adds
    // without a search of the run's keys.
    bool pass() {
        const int32_t count = engine::selectedEntryCount(till_);
        if (count == 0) return true;
        engine::SelectedLines selected(till_.files.at(engine::kSelectionSlot),
                                       till_.files.at(core::kJournalSlot), 1, count);
        bool cardSeen = false;
        for (auto batch = selected.next(); !batch.lines.empty(); batch = selected.next()) {
            numbers_.resize(batch.lines.size());
            // The batch's last line of each part, by its place; none when it is the batch's size.
            std::size_t lastOfPart[2] = {batch.lines.size(), batch.lines.size()};
            for (std::size_t at = 0; at < batch.lines.size(); ++at) {
                engine::KeyedLine& keyed = batch.lines[at];
                const Part part = partOf(keyed.line.accountEventKind);
                keyed.keyed = keyed.keyed && part != none;
                if (!keyed.keyed) continue;
                numbers_[at] = rowNumberOf(keyed, part);
                addToPartTotal(keyed.line, part);
                lastOfPart[part] = at;
            }
            engine::addNumberedLinesToAggregate(till_, batch.lines, numbers_);
            // The line a listing's closing reads is the last one added: the card part's last,
            // or the cash part's while no card line has been met.
            cardSeen = cardSeen || lastOfPart[card] < batch.lines.size();
            const std::size_t last = lastOfPart[cardSeen ? card : cash];
            if (last < batch.lines.size())
                till_.reportEngine.listing.listingLogRecord = batch.lines[last].line;
            if (!engine::advanceProgress(till_, static_cast<int32_t>(batch.lines.size())))
                return false;
        }
        return true;
    }

    void addToPartTotal(const core::LogRecord& line, Part part) {
        const Currency gross = line.amount2 * line.amount3;
        (part == cash ? cashTotal_ : cardTotal_) += gross;
    }

    // The record of the line's product and price in its part.
    int32_t rowNumberOf(const engine::KeyedLine& keyed, Part part) {
        const core::LogRecord& line = keyed.line;
        const engine::LineCodes::Numbered numbered = codes_.number(keyed.record, line);
        const auto code = static_cast<std::size_t>(numbered.number);
        if (rowOfCode_.size() <= code) rowOfCode_.resize(code + 1);
        KeptRow& kept = rowOfCode_[code];
        if (kept.position < 0) kept.position = positionOfCode(numbered.number, line.itemCode);
        const int64_t cents = line.amount2.rounded(2).raw() / 100;
        KeptRow::Priced& priced = kept.part[part];
        if (priced.record == 0 || priced.cents != cents) {
            priced.cents = cents;
            priced.record = engine::aggregateRecordNumber(till_, keyOf(kept.position, cents, part));
        }
        return priced.record;
    }

    // The item index position of the line's product ("0000000" when the register lacks it) and
    // the unit price in cents, shifted into the card keys for the card part.
    static platform::FixedString<13> keyOf(int32_t position, int64_t cents, Part part) {
        platform::FixedString<13> key;
        if (!putDigits(key.data(), kPositionDigits, position) ||
            !putDigits(key.data() + kPositionDigits, kPriceDigits, cents)) {
            char text[48];
            std::snprintf(text, sizeof text, "%07d%06lld", position, static_cast<long long>(cents));
            key = std::string_view(text);
        }
        if (part == card) key.data()[0] = static_cast<char>(key.data()[0] + kCardShift);
        return key;
    }

    // Writes the part's rows from key entry `first` on; returns the entry after its last key.
    int32_t writeRows(int32_t first, Part part) {
        int32_t at = first;
        for (; engine::readAggregateEntry(till_, at); ++at) {
            const engine::AggregateRecord& row = engine_.currentAggregate;
            if ((isCardKey(row.aggregateKey) ? card : cash) != part) break;
            if (row.quantity == Currency{}) continue;
            engine::writeReportLine(till_, rowLine(row));
        }
        return at;
    }

    // The current name of the product of `code`, whose first index position is `position`: read
    // from the record that entry names, as every row's position is its code's first, so that a
    // year's rows search no code. Only a key too long for its position's digits (an index of ten
    // million entries) is read back as another position, whose code is then searched.
    void currentName(int32_t position, const platform::FixedString<13>& code,
                     platform::FixedString<25>& name) const {
        if (entries_.size() > kMostKeyedPositions) {
            products_.currentName(code, name);
            return;
        }
        const std::span<const char> bytes = engine_.productSnapshot.recordBytes(
            entries_[static_cast<std::size_t>(position - 1)].recordNumber);
        if (!bytes.empty()) name = platform::decodeField<&products::ProductRecord::name>(bytes);
    }

    // Laid into the one row kept for the run: a year's products and prices make many rows.
    const std::string& rowLine(const engine::AggregateRecord& row) {
        platform::FixedString<13> code;
        platform::FixedString<25> name;
        const int32_t position = positionOfKey(row.aggregateKey);
        if (position >= 1 && static_cast<std::size_t>(position) <= entries_.size()) {
            code = entries_[static_cast<std::size_t>(position - 1)].key;
            currentName(position, code, name);
        }
        const Currency quantity = row.quantity;
        std::string& text = row_;
        text.assign(code.view());
        text += ' ';
        text += name.view();
        engine::appendShortestKeptApart(text, quantity, kQuantityWidth);
        text += row.listValue == Currency{}
                    ? kNoDiscount
                    : engine::keptApart(core::formatGroupedOrOneDecimal(
                                            platform::percentOfShown(row.listValue - row.grossValue,
                                                                     row.listValue, 1),
                                            -kFigureWidth),
                                        kFigureWidth);
        engine::appendAmountKeptApart(text, platform::quotient(row.netValue, quantity),
                                      kFigureWidth);
        engine::appendAmountKeptApart(
            text, platform::quotient(row.grossValue - row.netValue, quantity), kFigureWidth);
        engine::appendAmountKeptApart(text, platform::quotient(row.grossValue, quantity),
                                      kFigureWidth);
        engine::appendAmountKeptApart(text, row.grossValue, kFigureWidth);
        return text;
    }

    void writePartTotal(const std::string& words, Currency total) {
        engine::writeReportLine(till_, words + core::formatAmount(total, kPartTotalWidth));
        engine::writeReportLine(till_, std::string(engine::kReportLineWidth, ' '));
    }

    core::Till& till_;
    engine::ReportEngineState& engine_;
    engine::ReportRunState& run_;
    engine::JournalProducts products_;
    engine::LineCodes& codes_;
    platform::HugePageVector<core::IndexEntryRecord> entries_;
    std::vector<int32_t> firstPositionOfRecord_;
    engine::FixedKeyMap<int32_t> positionOfCode_;
    bool codeTableMade_ = false;
    // By code number: the code's index position (-1 not yet found), and for each part the record
    // its last line went to, with that line's price in cents (record 0: none yet).
    struct KeptRow {
        struct Priced {
            int32_t record = 0;
            int64_t cents = 0;
        };
        int32_t position = -1;
        Priced part[2];
    };
    std::vector<KeptRow> rowOfCode_;
    // Each part's value, its lines summed in their order.
    Currency cashTotal_;
    Currency cardTotal_;
    std::vector<int32_t> numbers_;
    std::string row_;
};

}  // namespace

void runSalesByPrice(core::Till& till) {
    SalesByPrice(till).produce();
}

}  // namespace reports
