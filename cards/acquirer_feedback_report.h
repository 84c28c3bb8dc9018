#pragma once
// The feedback report "MAKSUPÄÄTEPALAUTE": the receipt-printer lines of the acquirer's answer to a
// settlement batch, one block of lines for each 70-column record and an empty line after each.
// Pure: the login step reads the files and prints what this composes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/settlement_batch_summary.h"

namespace cards {

inline constexpr std::size_t kFeedbackRecordLength = 72;  // 70 columns, CR LF
inline constexpr std::size_t kFeedbackRecordColumns = 70;
// Four records: a file shorter than this is no feedback.
inline constexpr std::size_t kShortestFeedbackFile = 4 * kFeedbackRecordLength;

// Records 1 to the length divided by 72, rounded to the nearest whole number (a half up), each as
// its 70 columns; a torn last record reads blanks past the end.
std::vector<std::string> feedbackRecords(std::string_view bytes);
// Whether the record is a header "0" with the file identifier "MP" in columns 2-3.
bool isFeedbackHeader(std::string_view record);
// The batch report a feedback answers: "T" and columns 46-50 of its origin record, as they stand.
std::string feedbackBatchReference(std::string_view origin);
// A time YYMMDDHHMM as "DD.MM.YYYY klo hh:mm"; a two-digit year above 90 is of the 1900s.
std::string feedbackDateTime(std::string_view yymmddhhmm);

// Composes the reports of one reading of the feedback files. The origin record's currency suffix,
// contract and account carry on to the later records, also into the next file of the reading.
class AcquirerFeedbackReport {
  public:
    using BankName = std::function<std::string(const std::string& code)>;

    AcquirerFeedbackReport(SummaryShopHeaders headers, BankName bankName)
        : headers_(std::move(headers)), bankName_(std::move(bankName)) {}

    // The report of one file's records; false, with the lines left unfinished, at a header record
    // without "MP", which is no feedback to print.
    bool compose(const std::vector<std::string>& records);
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    bool addRecord(std::string_view record);
    void addHeader(std::string_view record);
    void addOrigin(std::string_view record);
    void addAccepted(std::string_view record);
    void addTotals(std::string_view record, bool settled);
    void addRejected(std::string_view record);
    // "count / amount" and the suffix of the check and settled totals.
    std::string totalsText(std::string_view record) const;

    SummaryShopHeaders headers_;
    BankName bankName_;
    std::vector<std::string> lines_;
    std::string suffix_;
    std::string contract_;
    std::string account_;
};

}  // namespace cards
