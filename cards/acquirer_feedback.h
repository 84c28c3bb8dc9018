#pragma once
// The card acquirer's feedback, read at every login inside the login's write-mode bracket:
//  1. the batch files T<n>.0OK, T<n>.0TP and T<n>.0EI more than ten batches back are deleted;
//  2. on the till that reads feedback, the batch summaries waiting in DALMO.P15 are printed and the
//     file deleted;
//  3. each feedback file the bank settings name is printed as the report "MAKSUPÄÄTEPALAUTE",
//     deleted, and the batch report it answers renamed from T<n>.0TP to T<n>.0OK.
// Files are deleted and renamed at once, their content kept in the bracket's journal, so that a
// login cut short leaves them all as they were and prints them again at the next login.

#include <cstdint>
#include <optional>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace cards {

void readAcquirerFeedback(core::Till& till);

// The feedback setting as this till reads it, without trailing blanks; empty when this till reads
// no feedback: a blank setting, or a till prefix ("02-") of another till.
std::string feedbackSettingOfTill(const std::string& setting, const std::string& tillId);
// The batch number of a batch file "T" + five digits + the extension (any case); none for any
// other name, which the retention leaves alone.
std::optional<int32_t> retainedBatchNumber(const std::string& name, const std::string& extension);

}  // namespace cards
