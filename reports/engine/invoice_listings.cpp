/*
 * Writes the listing of open invoices and the listing of invoice postings as report lines. The
 * first goes through the invoice files, drops those outside the period or the customer limits,
 * writes one line for each invoice left and then the total, and has an outside program sort the
 * text. The second walks the journal selection and joins each posting with its invoice file and
 * its customer, keeping both in maps so that a repeated stem or customer costs no new read. Both
 * report their steps through the shared run state, and a cancelled run ends without its total.
 */
#include "reports/engine/invoice_listings.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/amount_format.h"
#include "core/companion_start.h"
#include "core/companion_wait.h"
#include "core/date_format.h"
#include "core/field_help.h"
#include "core/file_table.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "reports/engine/invoice_files.h"
#include "reports/engine/journal_pass.h"
#include "reports/engine/party_limits.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_progress.h"
#include "reports/engine/report_text.h"
#include "ui/message_box.h"

namespace reports::engine {

namespace {

using namespace platform::literals;
using platform::Currency;

constexpr int16_t kInvoiceRowsHelp = 95;  // "Rivien muodostus "
constexpr int32_t kInvoiceCountedFiles = 100;
constexpr const char* kInvoiceSorter = "DAL00.EXE";

// Signs and blanks fail here, which matters because std::stoi would accept "+5" or " 5". An empty
// text passes, so callers must hand in slices of a known length.
bool allDueDateDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The customer code as the line shows it: left-trimmed, "..." when a character sorts after "9".
std::string shownCustomerCode(std::string_view code) {
    std::string trimmed = platform::trimLeft(code);
    // The comparison is unsigned so that letters above the ASCII range count as sorting after "9";
    // as signed characters they would be negative and pass for digits. Blanks sort before "9", so
    // trailing padding does not turn a numeric code into "...".
    const bool lettered = std::any_of(trimmed.begin(), trimmed.end(), [](char c) {
        return static_cast<unsigned char>(c) > static_cast<unsigned char>('9');
    });
    return lettered ? "..." : trimmed;
}

// An old invoice of the old currency while the till counts in euros: the amount converted.
std::string totalTextInCurrency(const core::Till& till, std::string_view totalText) {
    // The first four characters stand before the amount and are kept in both results, so the
    // caller can cut them off with substr(4) whether or not the amount was converted.
    if (!totalText.starts_with("MK") || till.controlRecord.currencyName.trimmed() != "euro")
        return std::string(totalText);
    // Parsing starts right after "MK". A text that is no amount becomes zero and is then converted
    // and shown as zero.
    const Currency old = Currency::parse(std::string(totalText.substr(2))).value_or(Currency{});
    return std::string(totalText.substr(0, 4)) +
           core::formatAmount(old * till.controlRecord.oldCurrencyRate, 12);
}

class OpenInvoices {
  public:
    // The customer limits are looked up once here, so a run without them does no key search for
    // its invoices.
    explicit OpenInvoices(core::Till& till)
        : till_(till), run_(till.reportEngine.run), limited_(customerLimitsTicked(till)) {}

    void produce() {
        core::showFieldHelp(till_, kInvoiceRowsHelp);
        if (ReportRunView* view = till_.reportEngine.runView) view->redrawRun();
        run_.progressExpected = kInvoiceCountedFiles;
        run_.progressCount = 0;
        const InvoiceFolder folder(till_.dataFolder);
        int32_t counted = 0;
        for (const std::string& name : folder.names()) {
            // Cash-invoice and card documents carry a "-" in their names.
            if (name.find('-') != std::string::npos) continue;
            // The file is handled before its progress step, so the line of the file at which the
            // user cancels is already written.
            take(name, readInvoiceHeader(till_.dataFolder + name));
            // Progress is scaled to 100 files whatever the folder holds, so the count must stop
            // there. With 250 files the first 100 take a step each and the other 150 are read
            // without one. Names with a "-" are passed over earlier and take no step.
            if (counted < kInvoiceCountedFiles) {
                ++counted;
                // Cancelling leaves at once: no total, no sort and no message about due dates.
                if (!advanceProgress(till_)) return;
            }
        }
        writeReportLine(till_, run_.blankLine);
        writeReportLine(till_, run_.doubleRuleLine);
        writeReportLine(till_,
                        std::string(77, ' ') + "YHTEENSÄ"_w + core::formatAmount(total_, 13));
        writeReportLine(till_, run_.doubleRuleLine);
        sortLines();
        tellInvalidDueDates();
    }

  private:
    // Tests one invoice and writes its line. The due date comes first, so an invoice without a
    // proper one is named at the end even if the customer limits would have dropped it. A file
    // that cannot be read has blank records and therefore lands in the same list.
    void take(const std::string& name, const InvoiceHeader& header) {
        const std::string due = isoDueDate(header.record(8).substr(0, 10));
        if (due.empty()) {
            invalidDueDates_.push_back(name);
            return;
        }
        // The text is "yyyy-mm-dd" by now, with year, month and day at positions 0, 5 and 8, and
        // its digits are already checked, so std::stoi cannot throw.
        const double day = platform::dayNumber(
            std::stoi(due.substr(0, 4)), std::stoi(due.substr(5, 2)), std::stoi(due.substr(8, 2)));
        // Both ends of the period belong to it: an invoice due on periodLastDay is listed.
        if (day < run_.periodFirstDay || day > run_.periodLastDay) return;
        const std::string code = shownCustomerCode(header.record(13));
        if (!customerPasses(code)) return;
        const std::string totalText = totalTextInCurrency(till_, header.record(10));
        const std::string shownTotal = totalText.substr(4);
        // The line begins with the year so that plain text order is date order: "2024-03-05" sorts
        // before "2024-11-01", while "05.03.2024" would sort after "01.11.2024". The columns
        // before the amount take 16 + 9 + 13 + 15 + 1 + 30 = 84 characters.
        writeReportLine(till_,
                        core::padRight(due, 16) + core::padRight(header.record(2).substr(0, 9), 9) +
                            core::padRight(header.record(4).substr(0, 13), 13) +
                            core::padRight(code.substr(0, 15), 15) + " " +
                            core::padRight(header.record(14).substr(0, 30), 30) + shownTotal);
        // The sum is taken from the text just shown, after any conversion, so it agrees with the
        // printed lines. An amount that cannot be parsed adds zero, though its line is still
        // listed.
        total_ += Currency::parse(shownTotal).value_or(Currency{});
    }

    // Without a ticked customer or customer-group box every invoice passes; with one, a customer
    // the key index lacks fails, as nothing tells whom the invoice is for.
    bool customerPasses(const std::string& code) {
        if (!limited_) return true;
        // Keys of customers carry an "A" before the code; a position of zero or less means not
        // found.
        if (core::findKeyIndexPosition(till_, "A" + platform::trimRight(code)) <= 0) return false;
        // The record found is copied from keyProbe into the engine's journalKeyRecord before the
        // limits are applied, and the verdict is read back from that record's passiveFlag, where
        // "X" lets the invoice through.
        till_.reportEngine.journalKeyRecord = till_.keyProbe;
        applyCustomerLimits(till_);
        return till_.reportEngine.journalKeyRecord.passiveFlag.view() == "X";
    }

    // The invoice lines into due-date order by the sorter; the common end appends only after it.
    void sortLines() {
        // The text is closed while the other program works on it and reopened below on the failing
        // path too, since later lines are appended to it.
        closeReportText(till_);
        const bool started =
            core::tryStartCompanion(till_, kInvoiceSorter, "001025" + till_.workFolder,
                                    platform::WindowStyle::MinimisedNoFocus);
        // A program that did not start is not waited for. Either failure gives the same message
        // and the run goes on with the lines in the order of the file names.
        if (!started || core::waitForCompanion(till_, kInvoiceSorter) != core::CompanionEnd::done) {
            till_.boxes.show(
                "Laskujen lajittelu ei onnistunut: ohjelma DAL00.EXE ei päättynyt normaalisti. "
                "Laskut näkyvät lajittelemattomina."_w,
                ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        }
        reopenReportText(till_);
    }

    // One message names all the files left out, separated by commas, instead of stopping the run
    // at each of them.
    void tellInvalidDueDates() const {
        if (invalidDueDates_.empty()) return;
        std::string names;
        for (const std::string& name : invalidDueDates_)
            names += (names.empty() ? "" : ", ") + name;
        till_.boxes.show("Eräpäivä ei ole kelvollinen, laskut jätettiin pois: "_w + names,
                         ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    }

    core::Till& till_;
    ReportRunState& run_;
    const bool limited_;
    Currency total_;
    std::vector<std::string> invalidDueDates_;
};

// What a posting shows of its invoice file, read once a file.
struct InvoiceJoin {
    // True when the folder held a file for the stem as it was listed at the start of the run, even
    // if that file could not be read afterwards.
    bool open = false;
    // Ten characters as they stand in the file, not checked as a date; ten blanks without a file.
    std::string dueDate;
    std::string nameLine;
};

// The customer columns of a posting.
struct InvoiceCustomer {
    std::string keyName;
    std::string firstInfoLine;
};

// Joins each posting with its invoice file and customer. The folder is listed once, at
// construction, so all postings of a run are judged by the same set of open invoices.
class InvoicePostings {
  public:
    explicit InvoicePostings(core::Till& till)
        : till_(till),
          run_(till.reportEngine.run),
          onlyOpen_(till.reportEngine.run.reportNumber == 80),
          folder_(till.dataFolder),
          keyRecords_(till.files.at(core::kKeySlot)),
          infoRecords_(till.files.at(core::kKeyInfoSlot)) {
        // A period's postings name the invoices still open and about as many paid since: room
        // for both at once spares the table growing, which moves every entry each time.
        invoices_.reserve(2 * folder_.names().size());
    }

    void produce() {
        const int32_t count = selectedEntryCount(till_);
        if (count == 0) return;
        run_.progressExpected = count;
        run_.progressCount = 0;
        // The walk puts each line into the engine's journal buffer before calling take, and
        // returns false when the user cancelled.
        if (!forEachSelectedLine(till_, [this] { take(journalLine(till_)); })) return;
        writeReportLine(till_, run_.blankLine);
        writeReportLine(till_, run_.ruleLine);
        // The total begins in column 74, under the amounts: 65 blanks and the 8 letters here,
        // against 10 for the stem, 10 for the date, 2 blanks and 51 for the customer in a
        // posting's line.
        writeReportLine(till_, std::string(65, ' ') + "YHTEENSÄ"_w +
                                   core::formatIntegerOrGroupedAmount(total_, -13));
        writeReportLine(till_, run_.ruleLine);
    }

  private:
    void take(const core::LogRecord& record) {
        // An attribute of 0 is treated as 2. Postings of kinds other than 2, -2 and 6 are neither
        // shown nor summed.
        const int16_t kind = record.attribute == 0 ? int16_t{2} : record.attribute;
        if (kind != 2 && kind != -2 && kind != 6) return;
        const std::string stem = invoiceStemOf(record);
        const InvoiceJoin& invoice = joinOf(stem);
        // Tested before the customer is looked up, so no register records are read for a posting
        // that is not shown, and its amount stays out of the total.
        if (onlyOpen_ && !invoice.open) return;
        const InvoiceCustomer& party = customerOf(record.keyRecordNumber);
        composeReportLine(till_, [&](std::string& line) {
            core::appendPadded(line, stem, 10);
            core::appendDateLong(line, record.eventTime);
            line += "  ";
            // The customer text: key name, a blank and the name line, or the address block's
            // first line and 50 blanks; 51 columns.
            const std::size_t customerFrom = line.size();
            line += party.keyName;
            line += ' ';
            if (invoice.open) {
                line += invoice.nameLine;
            } else {
                line += party.firstInfoLine;
                line.append(50, ' ');
            }
            // Pads a short text and cuts a long one, so that the amount keeps its column. With an
            // open invoice the text is 15 + 1 + 84 = 100 characters, of which the first 35 of the
            // name line remain.
            line.resize(customerFrom + 51, ' ');
            core::appendIntegerOrGroupedAmount(line, record.amount4, -13);
            line += "  ";
            line += invoice.dueDate;
        });
        total_ += record.amount4;
    }

    const InvoiceJoin& joinOf(const std::string& stem) {
        // The key is in capitals because the folder ignores case: "a12" and "A12" share one entry.
        // An empty entry is placed first and filled below, so a stem without a file is also
        // remembered and not searched for again.
        const auto [at, added] = invoices_.try_emplace(platform::upperCase(stem));
        if (!added) return at->second;
        const std::string path = folder_.pathOf(stem);
        if (!path.empty()) {
            // Only the due date (record 8) and the name line (14) are shown.
            const InvoiceHeader header = readInvoiceHeader(path, 8);
            at->second = {true, std::string(header.record(8).substr(0, 10)),
                          std::string(header.record(14))};
        } else {
            at->second.dueDate = std::string(10, ' ');
        }
        return at->second;
    }

    // The first 15 characters of the key name and the first line of the address block, read once
    // a customer; blanks and "" for a number the register does not hold. The postings of a
    // period name customers near one another often enough that the records are read in blocks.
    const InvoiceCustomer& customerOf(int32_t keyRecordNumber) {
        // The returned reference stays valid as the map grows, since an unordered_map does not
        // move its elements.
        const auto [at, added] = customers_.try_emplace(keyRecordNumber);
        if (!added) return at->second;
        const auto key = keyRecords_.read(keyRecordNumber);
        at->second.keyName =
            key ? core::padRight(key->key.view().substr(1, 15), 15) : std::string(15, ' ');
        // The two files are read by the same record number but tested apart, so a customer without
        // an address block still shows its name.
        const auto info = infoRecords_.read(keyRecordNumber);
        at->second.firstInfoLine = info ? core::keyInfoFirstLine(*info) : std::string();
        return at->second;
    }

    core::Till& till_;
    ReportRunState& run_;
    const bool onlyOpen_;
    const InvoiceFolder folder_;
    core::RecordCache<core::KeyRecord> keyRecords_;
    core::RecordCache<customers::KeyInfoRecord> infoRecords_;
    std::unordered_map<std::string, InvoiceJoin> invoices_;
    std::unordered_map<int32_t, InvoiceCustomer> customers_;
    Currency total_;
};

}  // namespace

// Turns "05.03.2024" into "2024-03-05", while "31.04.2024" and "29.02.2023" give "". The parts are
// copied from the text and not formatted from the numbers, which keeps their leading zeros.
std::string isoDueDate(std::string_view dueDate) {
    // The length is tested first, as the indexing and the slices after it rely on ten characters.
    if (dueDate.size() != 10 || dueDate[2] != '.' || dueDate[5] != '.' ||
        !allDueDateDigits(dueDate.substr(0, 2)) || !allDueDateDigits(dueDate.substr(3, 2)) ||
        !allDueDateDigits(dueDate.substr(6, 4))) {
        return {};
    }
    const int day = std::stoi(std::string(dueDate.substr(0, 2)));
    const int month = std::stoi(std::string(dueDate.substr(3, 2)));
    const int year = std::stoi(std::string(dueDate.substr(6, 4)));
    // The month is checked before daysInMonth is called, so that function gets a month from 1 to
    // 12.
    if (year < 100 || month < 1 || month > 12 || day < 1 ||
        day > platform::daysInMonth(year, month))
        return {};
    return std::string(dueDate.substr(6, 4)) + "-" + std::string(dueDate.substr(3, 2)) + "-" +
           std::string(dueDate.substr(0, 2));
}

// The object lives for one run, so the total and the list of bad due dates start empty each time.
void runOpenInvoices(core::Till& till) {
    OpenInvoices(till).produce();
}

void runInvoicePostings(core::Till& till) {
    InvoicePostings(till).produce();
}

}  // namespace reports::engine
