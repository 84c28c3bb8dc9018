#pragma once
// The texts for people beside the settlement batch: the 38-column batch summary that a later
// login prints, and the 74-column batch report T<n>.0TP that lists every batch line and ends
// with the summary. Pure: the forming run collects and writes them.

#include <string>
#include <string_view>
#include <vector>

#include "cards/settlement_batch_lines.h"

namespace cards {

inline constexpr std::size_t kBatchReportWidth = 74;

// The shop's three header lines; the second and third may be empty.
struct SummaryShopHeaders {
    std::string first;
    std::string second;
    std::string third;
};

// The centred shop header lines (the second and third only when not empty) and a blank line:
// the part of the summary head that the scratch receipt also receives.
std::vector<std::string> summaryShopHeaderLines(const SummaryShopHeaders& headers);
// The title, a blank line, then the shop header lines.
std::vector<std::string> batchSummaryHead(const SummaryShopHeaders& headers);

// The name after " / " in a group's settlement line: "PANKKIKORTIT" for the blank card type,
// else the first 12 characters of the type's bank name ("" when the table does not know it).
std::string summaryGroupName(std::string_view cardTypeCode, std::string_view bankName);
// A group's lines, written after its trailer.
std::vector<std::string> batchSummaryGroupLines(const SettlementBatchHead& head, int group,
                                                std::string_view groupName,
                                                const SettlementTotals& totals);
// The end lines: the batch number with the first 14 characters of the settlement bank's name,
// the moment of forming (a day number with its time) and the batch's totals.
std::vector<std::string> batchSummaryEnd(const SettlementBatchHead& head,
                                         std::string_view settlementBankName, double created,
                                         const SettlementTotals& batch);

// Report lines 1 to 8, each 74 characters without the line end.
std::vector<std::string> batchReportHead(const SummaryShopHeaders& headers, int32_t batchNumber,
                                         double created);
// A batch file line as the report lists it.
std::string batchReportLine(std::string_view batchLine);
// The four lines before the receipt, then every summary line indented.
std::vector<std::string> batchReportReceipt(const std::vector<std::string>& summary);

// "T01001.0TP", "T01001.0EI": a batch's report and copy names by its five-digit number.
std::string batchReportName(int32_t batchNumber);
std::string batchCopyName(int32_t batchNumber);

}  // namespace cards
