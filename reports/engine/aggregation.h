#pragma once
// Totals by key on disk. A report, or a breakdown of the day close, first adds every journal line
// or product to the record of its key in DALMOtuo.tmp (#12 of the work folder), then reads the
// keys back in ascending order through the index DALMOtuo.key (#13) and writes one row per key.
// A single line added is ReportEngineState::journalLogRecord, the product journalProduct; a pass
// over many lines adds them a batch at a time.
//
// The index and the records are kept in memory while keys are added and written whole before
// they are read back, so a line added costs no disk access and a run with many keys costs no
// more per line than one with few. Whatever an interrupted run left in the two files is
// overwritten from record 1 on: the run reset empties the index.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/log_record.h"
#include "platform/currency.h"
#include "platform/fixed_string.h"
#include "reports/engine/report_engine_state.h"

namespace core {
struct Till;
}

namespace reports::engine {

struct ReportEngineState;

// File slots of the two work files during a report run.
inline constexpr int kAggregateDataSlot = 12;   // DALMOtuo.tmp, AggregateRecords
inline constexpr int kAggregateIndexSlot = 13;  // DALMOtuo.key, IndexEntryRecords

// A numeric key (a key record number) as the 13 digits it is totalled under, zero-filled, so that
// numbers sort as they count; the second form writes it into the key field.
std::string aggregateNumberKey(int32_t number);
void writeAggregateNumberKey(int32_t number, platform::FixedString<13>& key);

// A journal line with the key it is totalled under; a line not keyed adds nothing.
struct KeyedLine {
    core::LogRecord line;
    platform::FixedString<13> key;
    bool keyed = false;
    // The line's number in the journal (from 1), 0 where not known.
    int32_t record = 0;
};

// Empties the totals that the engine state holds, the index, the records and the run's totals,
// with the values waiting to be added; the tables keep their room.
void clearAggregate(ReportEngineState& engine);

// Opens both files of the work folder, creating them when missing. The adds open them when a
// write-mode bracket has closed them meanwhile.
void openAggregateFiles(core::Till& till);
// Closes both files and deletes them.
void closeAggregateFiles(core::Till& till);

// Adds the journal line under `key` (blank-padded to 13 characters): weight x quantity and one
// row per weight, the values without VAT (to four decimals), the purchase, list and sales values,
// `extraValue` and the pending stock values, which it then clears. A voucher is counted once, on
// the key of its first line added.
void addToAggregate(core::Till& till, std::string_view key, int16_t weight,
                    platform::Currency extraValue);
// The same for `line` in place of journalLogRecord.
void addLineToAggregate(core::Till& till, const core::LogRecord& line, std::string_view key,
                        int16_t weight, platform::Currency extraValue);
// The same, to the record aggregateRecordNumber gave.
void addLineToNumberedAggregate(core::Till& till, const core::LogRecord& line, int32_t recordNumber,
                                int16_t weight, platform::Currency extraValue);
// Adds each keyed line as addToAggregate adds it with weight 1 and no extra value, a batch at a
// time, so that the key of a line ahead is looked for while the lines before it are added.
void addLinesToAggregate(core::Till& till, std::span<const KeyedLine> lines);
// The same, each keyed line to the record `numbers[i]` that aggregateRecordNumber gave its key: a
// pass that keeps its keys' numbers adds a line without a search of the run's keys.
void addNumberedLinesToAggregate(core::Till& till, std::span<const KeyedLine> lines,
                                 std::span<const int32_t> numbers);
// Moves the totals of every key onto the key `rowKeyOf` gives it, the new keys numbered in the
// order their first lines were added: totalled by item code first, a run keyed by the product's
// group, say, finds each product once rather than once a line. The run's totals stay.
void rekeyAggregate(
    core::Till& till,
    const std::function<platform::FixedString<13>(const platform::FixedString<13>&)>& rowKeyOf);
// Adds the stock-value flow of the journal line by its type, valued at the product's sales
// price: "I" inventory, "H"/"h" goods in, "M"/"m" sale, "Z" the product's stock; no counts.
void addToAggregateByRecordType(core::Till& till, std::string_view key);
// The number of the key's record in the run, the key added from zero when the run has not met
// it: a pass that meets one key on many lines finds its number once and adds by the number.
int32_t aggregateRecordNumber(core::Till& till, const platform::FixedString<13>& key);
// As addToAggregateByRecordType, to the record aggregateRecordNumber gave.
void addToNumberedAggregateByRecordType(core::Till& till, int32_t recordNumber);
// Adds the product's stock (nothing when both its stock and alert limit are 0) under the key the
// report number totals by: supplier, product group or class, supplier group, product code or the
// code in size order; other numbers add nothing.
void aggregateByReportKey(core::Till& till, int16_t reportNumber);
// After a key's row is written: its counts and quantity to grossValue into printedTotals.
void addToPrintedTotals(core::Till& till);

// Reading back in key order: entry `position` (1 to aggregateKeyCount) of DALMOtuo.key into
// aggregateKeyEntry and its record into currentAggregate; false beyond the last entry.
bool readAggregateEntry(core::Till& till, int32_t position);

}  // namespace reports::engine
