/*
 * Feeds the passes of the day close: record numbers come from the selection in blocks, each is
 * looked up in the journal, and the record found lands in the till's one journal buffer, where its
 * type is read. The next lookup overwrites that buffer, so a caller must finish with a record
 * first.
 */
#include "dayclose/selection_pass.h"

#include <array>
#include <cstdio>
#include <span>

#include "core/file_table.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_run.h"
#include "reports/log_selection_record.h"

namespace dayclose {

namespace {
constexpr std::size_t kBlockRecords = 4096;
}  // namespace

SelectionReader::SelectionReader(const std::string& path) {
    if (platform::fileExists(path)) file_.emplace(platform::File::openSharedRead(path));
}

int32_t SelectionReader::count() const {
    return file_ ? core::recordCount(*file_, reports::LogSelectionRecord::kSize) : 0;
}

bool SelectionReader::next(int32_t& logRecord) {
    // An empty or used-up block is refilled; if it is still empty after that, the selection has
    // ended.
    if (at_ == block_.size()) fill();
    if (at_ == block_.size()) return false;
    logRecord = block_[at_++];
    return true;
}

void SelectionReader::fill() {
    block_.clear();
    at_ = 0;
    if (!file_) return;
    std::vector<char> bytes(kBlockRecords * reports::LogSelectionRecord::kSize);
    const auto read = file_->readAt(offset_, bytes);
    // A cut-off entry at the end of the file is dropped, and the offset stays on an entry
    // boundary.
    const auto whole = read - read % reports::LogSelectionRecord::kSize;
    offset_ += static_cast<int64_t>(whole);
    for (std::size_t i = 0; i < whole; i += reports::LogSelectionRecord::kSize) {
        block_.push_back(platform::decodeRecord<reports::LogSelectionRecord>(
                             std::span(bytes.data() + i, reports::LogSelectionRecord::kSize))
                             .logRecord);
    }
}

bool readSelectedLogRecord(core::Till& till, int32_t logRecord) {
    if (logRecord <= 0) return false;
    const auto record =
        core::readRecord<core::LogRecord>(till.files.at(core::kJournalSlot), logRecord);
    // The buffer keeps the previous record on failure, so its type means nothing after a false.
    if (!record) return false;
    till.reportEngine.journalLogRecord = *record;
    return true;
}

char selectedRecordType(const core::Till& till) {
    return platform::upperChar(till.reportEngine.journalLogRecord.recordType.view()[0]);
}

std::string selectionFile(const core::Till& till) {
    return till.workFolder + "DALMOTAP.TMP";
}

AggregationScope::AggregationScope(core::Till& till) : till_(till) {
    // The reset comes before the files are opened.
    reports::engine::resetReportRun(till);
    reports::engine::openAggregateFiles(till);
}

AggregationScope::~AggregationScope() {
    reports::engine::closeAggregateFiles(till_);
}

std::string aggregateKeyOf(int32_t keyRecordNumber) {
    std::array<char, 16> text{};
    // 42 becomes 0000000000042; the equal length makes text order match number order for keys from
    // 0 up.
    std::snprintf(text.data(), text.size(), "%013d", keyRecordNumber);
    return text.data();
}

}  // namespace dayclose
