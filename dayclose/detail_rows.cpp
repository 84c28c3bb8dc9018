/*
 * Composes the texts of the day close's detail file: the start and end of the period, and one
 * fixed-width row for each kind of sale line listing. The row functions take no line as a
 * parameter; they read the sale line and its product from the report engine's journal buffers, so
 * the caller must have loaded both for the same line first. Linked texts and customer notes are
 * fetched from the open record files as a row is built. The commission functions work on plain
 * values, and their result is passed in to the commission row.
 */
#include "dayclose/detail_rows.h"

#include <cctype>
#include <cmath>
#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/file_table.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "dayclose/dayclose_state.h"
#include "invoicing/invoice_print_mode.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_window.h"
#include "ui/application.h"

namespace dayclose {

using platform::Currency;

namespace {

// A whole number right-aligned in `width` columns.
std::string wholeNumber(long number, int16_t width) {
    return core::formatIntegerOrGroupedAmount(Currency::fromUnits(number), width);
}

// A record number in exactly `width` digits, zero-padded; the rightmost digits of a longer one,
// so that the columns after it stay where the detail pages read them.
std::string digits(int32_t number, int width) {
    // A negative number counts as 0, which keeps a minus sign out of the column. In six columns 42
    // gives "000042" and 1234567 gives "234567".
    std::string text = std::to_string(number < 0 ? 0 : number);
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    }
    return platform::right(text, width);
}

std::string row(const std::string& text) {
    return core::padRight(text, static_cast<int16_t>(kDetailRowWidth));
}

// The value column of all three row kinds comes from this product, so the same line shows the same
// value in each listing.
Currency lineValue(const core::LogRecord& line) {
    return line.amount3 * line.amount2;
}

// The text of the sale line's "T" record; blank when the link leads outside the journal.
std::string linkedText(core::Till& till, int32_t link) {
    // A link of 0 or below means no text, and a closed journal is treated the same way, so the row
    // is still written with a blank text column.
    if (link <= 0 || !till.files.isOpen(core::kJournalSlot)) return "";
    const auto text =
        core::readRecord<core::LogTextRecord>(till.files.at(core::kJournalSlot), link);
    return text ? platform::trim(text->lineText.view()) : "";
}

// The customer's free text, read into the journal's key information buffer; empty when the line
// has no customer or the customer has no information record.
std::string customerNotes(core::Till& till, int32_t keyRecordNumber) {
    // The buffer is shared with the rest of the report engine. It is cleared before the read so
    // that a line without a customer, or with an unreadable record, does not get the notes of the
    // customer before it.
    auto& info = till.reportEngine.journalKeyInfo;
    info = {};
    if (keyRecordNumber > 0 && till.files.isOpen(core::kKeyInfoSlot)) {
        if (const auto read = core::readRecord<customers::KeyInfoRecord>(
                till.files.at(core::kKeyInfoSlot), keyRecordNumber)) {
            info = *read;
        }
    }
    return platform::trimRight(info.notesText.view());
}

// The report window's date field as shown, with the day number of its tag.
struct ShownDate {
    std::string text;
    double day = 0;
};

ShownDate reportDate(core::Till& till, int index) {
    // Without an application there is no report window to read; the text is then empty and the day
    // 0.
    if (till.app == nullptr) return {};
    const auto& window = till.app->form<reports::ReportWindow>(till);
    return {window.pvmin[index].text(), window.chosenDay(index)};
}

}  // namespace

std::optional<Currency> commissionPercent(std::string_view className) {
    std::string text(className);
    // "12,5%" becomes "12.5 " here and "12.5" after the trim.
    if (const auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';
    if (const auto percent = text.find('%'); percent != std::string::npos) text[percent] = ' ';
    // The first character decides whether this is a number, so a name with a leading minus sign is
    // refused as well. The cast below is needed because isdigit is undefined for negative char
    // values, which letters such as "Ä" can have.
    text = platform::trim(text);
    // A name such as "TARVIKKEET" reads as no number at all.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) {
        return std::nullopt;
    }
    const auto percent = Currency::parse(text);
    // "0%" gives nothing, the same as a class without a percent.
    if (!percent || *percent <= Currency()) return std::nullopt;
    return percent;
}

Currency commissionOf(Currency value, Currency percent) {
    // The percent's raw value carries the currency scale, so the divisor is 100 times that scale.
    // 12.40 at 12.5 % gives 1.55; 0.20 at 12.5 % gives 0.025, which goes to the even cent, 0.02.
    return roundToCents(scaled(value, percent.raw(), 100 * Currency::kScale));
}

std::string detailPeriodStart(core::Till& till) {
    // A filled start time is what tells a day close from a reprint; detailPeriodEnd makes the same
    // choice, so both header rows describe the same run.
    const std::string& start = till.dayclose.settlementStartTime;
    if (!start.empty()) return start;
    return reportDate(till, 0).text + " 00:00:00";
}

std::string detailPeriodEnd(core::Till& till) {
    const double now = till.transactionTime;
    if (!till.dayclose.settlementStartTime.empty()) {
        return core::formatDateShort(now) + " " + core::formatTime(now);
    }
    const ShownDate end = reportDate(till, 1);
    // The whole part of a time value is its day, so rounding both down compares the dates without
    // the time of day.
    const bool today = std::floor(end.day) == std::floor(now);
    return end.text + " " + (today ? core::formatTime(now) : "24:00:00");
}

std::string journalDetailRow(core::Till& till) {
    const auto& line = till.reportEngine.journalLogRecord;
    const auto& product = till.reportEngine.journalProduct;
    return row(digits(product.groupKeyRecord, 6) + line.userCode.str() + "  M" +
               line.voucherNumber.str() + "-" + line.lineNumber.str() + "  " +
               core::formatDateShort(line.eventTime) + " " + core::formatTime(line.eventTime) +
               "  " + product.code.str() + core::formatAmount(lineValue(line), 21) +
               core::padRight(linkedText(till, line.link), 21));
}

std::string productDetailRow(core::Till& till) {
    const auto& line = till.reportEngine.journalLogRecord;
    const auto& product = till.reportEngine.journalProduct;
    // The print mode is read from the notes of the customer on this line, so this call also
    // refills the shared key information buffer.
    const std::string mode =
        invoicing::getInvoicePrintMode(till, customerNotes(till, line.keyRecordNumber));
    // The mode letter and five digits of the class fill the same six columns as the group or
    // supplier number in the other rows, which keeps the seller and voucher in place for the sort.
    return row(mode.substr(0, 1) + digits(product.classKeyRecord, 5) + line.userCode.str() + "M" +
               line.voucherNumber.str() + "-" + line.lineNumber.str() +
               core::formatDateShort(line.eventTime) + core::formatTime(line.eventTime) +
               product.code.str() + product.name.str() + wholeNumber(product.vatPercent, 2) + "%" +
               core::formatAmount(line.amount3, -9) + core::formatAmount(lineValue(line), 12));
}

std::string commissionDetailRow(core::Till& till, Currency commission) {
    const auto& line = till.reportEngine.journalLogRecord;
    const auto& product = till.reportEngine.journalProduct;
    // This row leaves out the time of day and narrows the value from 12 to 10 columns; those 8 + 2
    // columns hold the commission.
    return row(digits(product.supplierKeyRecord, 6) + line.userCode.str() + "M" +
               line.voucherNumber.str() + "-" + line.lineNumber.str() +
               core::formatDateShort(line.eventTime) + product.code.str() + product.name.str() +
               wholeNumber(product.vatPercent, 2) + "%" + core::formatAmount(line.amount3, -9) +
               core::formatAmount(lineValue(line), 10) + core::formatAmount(commission, 10));
}

}  // namespace dayclose
