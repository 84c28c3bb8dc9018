/*
 * Turns the bytes of a feedback file into the text lines of a printed report. The bytes are first
 * cut into records of equal width, which compose then walks in file order, choosing the section to
 * print by the character in column 1. The sections share state: an origin record leaves its
 * currency suffix, contract and account behind, and the accepted and totals records after it print
 * them, so the order of the records matters. Nothing here touches the disk or the printer; the
 * caller takes the finished lines and uses the batch reference to find the report that the
 * feedback answers.
 */
#include "cards/acquirer_feedback_report.h"

#include <utility>

#include "core/amount_format.h"
#include "platform/currency.h"
#include "platform/text.h"

namespace cards {

using namespace platform::literals;
using platform::Currency;

namespace {

const std::string kFeedbackStarRule = " ************************************ ";
const std::string kFeedbackDashRule = " ------------------------------------ ";

// Columns from..to (counted from 1) of a record.
std::string feedbackColumns(std::string_view record, long from, long to) {
    return platform::mid(record, from, to - from + 1);
}

// A count or an amount in cents read leniently: blanks ignored, up to the first character that
// cannot continue the number; nothing there reads 0.
long feedbackNumber(std::string_view record, long from, long to) {
    return platform::leadingNumber(feedbackColumns(record, from, to));
}

// The cents are scaled up to Currency's raw unit in whole numbers, so no rounding enters: 12345 in
// the columns becomes 123.45. Blank columns give zero.
Currency feedbackCents(std::string_view record, long from, long to) {
    return Currency::fromRaw(feedbackNumber(record, from, to) * (Currency::kScale / 100));
}

std::string feedbackColumnCount(long count) {
    return core::formatIntegerOrGroupedAmount(Currency::fromUnits(count), 9);
}

std::string feedbackColumnAmount(Currency amount) {
    return core::formatAmount(amount, 14);
}

// For an amount within running text, where the left padding that lines up the table columns would
// leave a gap.
std::string feedbackPlainAmount(Currency amount) {
    return platform::trimLeft(core::formatAmount(amount, 15));
}

std::string feedbackUsageText(char usage) {
    switch (usage) {
        case '1':
            return "1 Pankkikortti";
        case '2':
            return "2 Pankkiluotto";
        case '3':
            return "3 Luottokortti";
        default:
            // An unknown usage is shown as the acquirer wrote it.
            return std::string(1, usage);
    }
}

}  // namespace

// The count is rounded to the nearest whole record: a last record cut short by less than half,
// such as one without its line end, still counts, while a shorter scrap at the end is dropped.
// Empty input gives no records, so a caller must check the size before it takes the first one.
std::vector<std::string> feedbackRecords(std::string_view bytes) {
    const std::size_t count = (bytes.size() + kFeedbackRecordLength / 2) / kFeedbackRecordLength;
    std::vector<std::string> records;
    records.reserve(count);
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t at = n * kFeedbackRecordLength;
        std::string record(bytes.substr(std::min(at, bytes.size()), kFeedbackRecordColumns));
        // Padding a short last record with blanks lets the fixed columns be read without a length
        // check; missing numbers then read 0.
        record.resize(kFeedbackRecordColumns, ' ');
        records.push_back(std::move(record));
    }
    return records;
}

bool isFeedbackHeader(std::string_view record) {
    return platform::left(record, 1) == "0" && feedbackColumns(record, 2, 3) == "MP";
}

// The result has no extension, because the caller looks for both the .0OK and the .0TP report
// under it. Columns 46 to 50 holding 00123 give T00123.
std::string feedbackBatchReference(std::string_view origin) {
    return "T" + feedbackColumns(origin, 46, 50);
}

// Two-digit years 91 to 99 fall in the 1900s and 00 to 90 in the 2000s: 2403151230 becomes
// "15.03.2024 klo 12:30".
std::string feedbackDateTime(std::string_view yymmddhhmm) {
    const std::string year = platform::mid(yymmddhhmm, 1, 2);
    const std::string century = platform::leadingNumber(year) > 90 ? "19" : "20";
    return platform::mid(yymmddhhmm, 5, 2) + "." + platform::mid(yymmddhhmm, 3, 2) + "." + century +
           year + " klo " + platform::mid(yymmddhhmm, 7, 2) + ":" + platform::mid(yymmddhhmm, 9, 2);
}

// On false the lines composed so far remain, so they are of use only after true. The report object
// can serve file after file, since the lines are cleared first.
bool AcquirerFeedbackReport::compose(const std::vector<std::string>& records) {
    lines_.clear();
    for (const std::string& record : records) {
        if (!addRecord(record)) return false;
        lines_.emplace_back();
    }
    return true;
}

bool AcquirerFeedbackReport::addRecord(std::string_view record) {
    switch (record.empty() ? ' ' : record.front()) {
        case '0':
            if (!isFeedbackHeader(record)) return false;
            addHeader(record);
            break;
        case '1':
            addOrigin(record);
            break;
        case '2':
            addRejected(record);
            break;
        case '7':
            addAccepted(record);
            break;
        case '8':
            addTotals(record, false);
            break;
        case '9':
            addTotals(record, true);
            break;
        // An unknown record type does not fail the file: it adds no text, only the blank line that
        // compose puts after each record.
        default:
            break;
    }
    return true;
}

void AcquirerFeedbackReport::addHeader(std::string_view record) {
    lines_.push_back(" ********* MAKSUPÄÄTEPALAUTE ********"_w);
    lines_.emplace_back();
    for (std::string& line : summaryShopHeaderLines(headers_)) lines_.push_back(std::move(line));
    lines_.push_back(kFeedbackStarRule);
    const std::string bank = feedbackColumns(record, 28, 29);
    // The lookup is optional: without one the bank's code stands alone.
    lines_.push_back(" Lähettäjä  : "_w + bank + " " +
                     platform::left(bankName_ ? bankName_(bank) : std::string(), 20));
    lines_.push_back(" Luontipvm  : " + feedbackDateTime(feedbackColumns(record, 6, 15)));
    lines_.push_back(kFeedbackStarRule);
}

void AcquirerFeedbackReport::addOrigin(std::string_view record) {
    // Only "1" in column 24 means euros; any other character, a blank included, gives MK.
    suffix_ = feedbackColumns(record, 24, 24) == "1" ? " EUR" : " MK";
    contract_ = feedbackColumns(record, 24, 32);
    account_ = feedbackColumns(record, 53, 66);
    lines_.push_back(" >------------ ALKUPERÄ ------------<"_w);
    lines_.emplace_back();
    lines_.push_back(" TILITYS .. : " + feedbackColumns(record, 46, 52));
    lines_.push_back(" TEHTY .... : " + feedbackDateTime(feedbackColumns(record, 2, 11)));
}

// Corrections are subtracted from the amount but added to the count: 10 purchases of 500.00 and 2
// corrections of 30.00 total 12 and 470.00.
void AcquirerFeedbackReport::addAccepted(std::string_view record) {
    const Currency purchases = feedbackCents(record, 22, 32);
    const long purchaseCount = feedbackNumber(record, 33, 38);
    const Currency corrections = feedbackCents(record, 39, 49);
    const long correctionCount = feedbackNumber(record, 50, 55);
    lines_.push_back(" >----------- HYVÄKSYTTY -----------<"_w);
    lines_.emplace_back();
    // The spacing ends KPL at column 23 and SUMMAT at column 37, where the counts and amounts
    // below end: a label of 14, a count of 9 and an amount of 14. Change these widths together.
    lines_.push_back(" " + platform::upperCase(feedbackColumns(record, 2, 16)) + "    KPL" +
                     std::string(8, ' ') + "SUMMAT");
    lines_.push_back(kFeedbackDashRule);
    lines_.push_back(" Korttiostot  " + feedbackColumnCount(purchaseCount) +
                     feedbackColumnAmount(purchases));
    lines_.push_back(" Oikaisuerät  "_w + feedbackColumnCount(correctionCount) +
                     feedbackColumnAmount(corrections));
    lines_.push_back(kFeedbackDashRule);
    lines_.push_back(" Yhteensä     "_w + feedbackColumnCount(purchaseCount + correctionCount) +
                     feedbackColumnAmount(purchases - corrections));
    lines_.emplace_back();
    lines_.push_back(" Sopimus .. : " + contract_);
    lines_.push_back(" Maksetaan  : " + feedbackPlainAmount(purchases - corrections) + suffix_);
    lines_.push_back(" Tilille .. : " + account_);
}

// Nets two pairs of amount and count as the accepted section does: amounts subtracted, counts
// added.
std::string AcquirerFeedbackReport::totalsText(std::string_view record) const {
    const long count = feedbackNumber(record, 13, 18) + feedbackNumber(record, 30, 35);
    const Currency amount = feedbackCents(record, 2, 12) - feedbackCents(record, 19, 29);
    return std::to_string(count) + " / " + feedbackPlainAmount(amount) + suffix_;
}

void AcquirerFeedbackReport::addTotals(std::string_view record, bool settled) {
    if (settled) {
        lines_.push_back(kFeedbackStarRule);
        lines_.push_back(" TILITETTY  : " + totalsText(record));
        lines_.push_back(kFeedbackStarRule);
        return;
    }
    lines_.push_back(" >------------ TARKISTUS -----------<");
    lines_.emplace_back();
    lines_.push_back(" Tilitetty  : " + totalsText(record));
}

void AcquirerFeedbackReport::addRejected(std::string_view record) {
    Currency amount = feedbackCents(record, 23, 33);
    // A "1" in column 2 turns the sign, so the rejected sum prints as negative.
    if (feedbackColumns(record, 2, 2) == "1") amount = -amount;
    lines_.push_back(" >------------ HYLÄTTY -------------<"_w);
    lines_.push_back(" Kortti nro : " + feedbackColumns(record, 3, 21));
    // Index 21 is column 22, as the other columns are counted from 1.
    lines_.push_back(" Käyttötapa : "_w +
                     feedbackUsageText(record.size() >= 22 ? record[21] : ' '));
    lines_.push_back(" Maksusumma : " + feedbackPlainAmount(amount));
    lines_.push_back(" Ark.-viite : " + feedbackColumns(record, 34, 47) + " / " +
                     feedbackColumns(record, 50, 55));
    lines_.push_back(" Hylkäyssyy : "_w + feedbackColumns(record, 56, 70));
}

}  // namespace cards
