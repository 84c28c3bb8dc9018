/*
 * Turns sorted card records into batch, copy and report lines, passing them to the sinks as they
 * arise. The calls have to come as start, then add for each record, then finish; a change of group
 * key between records closes one group and opens the next.
 */
#include "cards/settlement_batch_composer.h"

#include <utility>

namespace cards {

SettlementBatchComposer::SettlementBatchComposer(
    SettlementBatchHead head, SettlementBatchSinks sinks,
    std::function<std::string(std::string_view cardTypeCode)> groupName,
    SettlementBatchLimits limits)
    : head_(std::move(head)),
      sinks_(std::move(sinks)),
      limits_(limits),
      groupName_(std::move(groupName)) {}

void SettlementBatchComposer::start(const SummaryShopHeaders& headers, double created) {
    for (const std::string& line : batchReportHead(headers, head_.batchNumber, created)) {
        sinks_.report(line);
    }
    summary_ = batchSummaryHead(headers);
    const std::string header = batchHeaderLine(head_);
    writeBatchLine(header);
    sinks_.copy(header);
}

bool SettlementBatchComposer::add(std::string_view record) {
    // The key is compared with the previous record's alone, so unsorted records would split a
    // group in several.
    const bool newGroup = groupNumber_ == 0 || settlementGroupKey(record) != groupKey_;
    // Checked before anything is written, so a refused record leaves the open group intact.
    if (batch_.lines >= limits_.lines || (newGroup && groupNumber_ >= limits_.groups)) {
        return false;
    }
    if (newGroup) {
        // Has to precede startGroup, which resets the totals and number that the trailer needs.
        if (groupNumber_ > 0) endGroup();
        startGroup(record);
    }
    writeBatchLine(batchDataLine(record));
    const std::string copyLine = copyDataLine(record);
    if (!copyLine.empty()) sinks_.copy(copyLine);
    group_.add(record);
    batch_.add(record);
    return true;
}

void SettlementBatchComposer::finish(std::string_view settlementBankName, double created) {
    // Without records there is no group to close, and the batch is just header and trailer.
    if (groupNumber_ > 0) endGroup();
    writeBatchLine(batchTrailerLine(batch_));
    sinks_.copy(copyBatchTrailerLine(batch_));
    for (std::string& line : batchSummaryEnd(head_, settlementBankName, created, batch_)) {
        summary_.push_back(std::move(line));
    }
    // The receipt prints the summary, so the summary's end must be in place first.
    for (const std::string& line : batchReportReceipt(summary_)) sinks_.report(line);
}

void SettlementBatchComposer::writeBatchLine(const std::string& line) {
    sinks_.batchFile(line);
    sinks_.report(batchReportLine(line));
}

void SettlementBatchComposer::startGroup(std::string_view record) {
    ++groupNumber_;
    groupKey_ = std::string(settlementGroupKey(record));
    // The key's first two characters are the card type, which names the group in the summary.
    groupType_ = groupKey_.substr(0, 2);
    group_ = SettlementTotals{};
    writeBatchLine(groupHeaderLine(head_, record, groupNumber_));
    sinks_.copy(copyGroupHeaderLine(head_, record, groupNumber_));
}

void SettlementBatchComposer::endGroup() {
    writeBatchLine(groupTrailerLine(head_, group_, groupNumber_));
    sinks_.copy(copyGroupTrailerLine(head_, group_, groupNumber_));
    for (std::string& line :
         batchSummaryGroupLines(head_, groupNumber_, groupName_(groupType_), group_)) {
        summary_.push_back(std::move(line));
    }
}

}  // namespace cards
