#pragma once
// The sorted card records of one forming run turned into the lines of the batch file, its copy
// and the report, group by group, with the summary collected on the way. Lines go out through
// sinks as they are made, so a batch is not held in memory; only the summary is kept.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/settlement_batch_lines.h"
#include "cards/settlement_batch_summary.h"

namespace cards {

// The most a batch can hold: six-digit counts and two-digit group numbers.
inline constexpr int32_t kMaxBatchLines = 999'999;
inline constexpr int kMaxBatchGroups = 99;

struct SettlementBatchLimits {
    int32_t lines = kMaxBatchLines;
    int groups = kMaxBatchGroups;
};

using BatchLineSink = std::function<void(const std::string& line)>;

struct SettlementBatchSinks {
    BatchLineSink batchFile;
    BatchLineSink copy;
    BatchLineSink report;
};

class SettlementBatchComposer {
  public:
    // groupName gives the summary's name of a card type code (summaryGroupName).
    SettlementBatchComposer(SettlementBatchHead head, SettlementBatchSinks sinks,
                            std::function<std::string(std::string_view cardTypeCode)> groupName,
                            SettlementBatchLimits limits = {});

    // Report lines 1 to 8, the summary head and the batch header.
    void start(const SummaryShopHeaders& headers, double created);
    // One record, in sorted order. False, writing nothing, when it would take the batch past its
    // limits (lines or groups): the run must not form this batch.
    bool add(std::string_view record);
    // The last group's trailer, the batch trailers, the summary's end and the report's receipt.
    void finish(std::string_view settlementBankName, double created);

    const std::vector<std::string>& summary() const { return summary_; }
    const SettlementTotals& batchTotals() const { return batch_; }

  private:
    void writeBatchLine(const std::string& line);
    void startGroup(std::string_view record);
    void endGroup();

    SettlementBatchHead head_;
    SettlementBatchSinks sinks_;
    SettlementBatchLimits limits_;
    std::function<std::string(std::string_view)> groupName_;
    std::vector<std::string> summary_;
    SettlementTotals batch_;
    SettlementTotals group_;
    std::string groupKey_;
    std::string groupType_;
    int groupNumber_ = 0;
};

}  // namespace cards
