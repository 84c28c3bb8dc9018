/*
 * Turns the debit and credit rows of the settlement list into TAB-separated entries and brings
 * them into the entry file. The content is built row by row from the displayed text, so the layout
 * of those rows is the input format here. It reaches the file in one of two ways: written whole,
 * or appended from the day close plan. In a day close the old file is cleared before kept entries
 * go in, and the day's own entries follow them. Planned appends are recognised as belonging to
 * this file by comparing their path with bookkeepingEntryPath.
 */
#include "dayclose/bookkeeping_entry_file.h"

#include <algorithm>
#include <iterator>

#include "core/amount_format.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "dayclose/day_close_plan.h"
#include "dayclose/export_batch.h"
#include "dayclose/settlement_list.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/list_box.h"

namespace dayclose {

using namespace platform::literals;

namespace {

// Also the number of TABs the account text is filled up to, which puts the amount of an account
// with up to five fields in the sixth column.
constexpr std::size_t kAccountFields = 5;
constexpr char kNonBreakingSpace = '\xa0';
constexpr const char* kEntryText = "Julkaisujen myynnin tilitys";

// The amount as the outside program reads a number: no thousands separator, no trailing zeros.
std::string generalNumber(std::string text, char decimalSeparator) {
    // The thousands separators have to go before parsing: "1 000.10" written with one becomes
    // 1000.10 and is shown as "1000,1" with a decimal comma. Text that does not parse counts as 0.
    std::erase(text, kNonBreakingSpace);
    const platform::Currency value = platform::Currency::parse(text).value_or(platform::Currency());
    std::string shown = core::formatAmount(value, 100);
    std::replace(shown.begin(), shown.end(), '.', decimalSeparator);
    return shown;
}

}  // namespace

std::optional<std::string> bookkeepingEntryLine(std::string_view settlementLine,
                                                char decimalSeparator) {
    const std::string line = platform::trim(settlementLine);
    std::string sign;
    // The number of blanks tells the rows apart: an account's posting text has one blank fewer
    // after "An" or "Per" and yields no entry. The row itself shows the amount without a sign, so
    // a credit gets its "-" here.
    if (line.starts_with("An   ")) {
        sign = "-";
    } else if (!line.starts_with("Per  ")) {
        return std::nullopt;
    }
    // Four characters are dropped from either prefix of five, so the text still starts with a
    // blank and the search for the last blank always finds one.
    std::string text = line.substr(4);
    std::replace(text.begin(), text.end(), '-', '\t');
    const auto lastBlank = text.rfind(' ');
    std::string account = platform::trim(std::string_view(text).substr(0, lastBlank));
    const auto tabs = static_cast<std::size_t>(std::count(account.begin(), account.end(), '\t'));
    // "3008-1234-567" has two TABs and gets three more; "Alv24%" has none and gets five.
    if (tabs < kAccountFields) account.append(kAccountFields - tabs, '\t');
    return account + generalNumber(sign + text.substr(lastBlank + 1), decimalSeparator) + "\t" +
           kEntryText + "\r\n";
}

std::string bookkeepingEntryPath(const core::Till& till) {
    return platform::resolvePath(till.dataFolder + "AdeEko.txt");
}

std::string bookkeepingEntries(core::Till& till) {
    const auto& list = settlementList(till);
    std::string content;
    for (int row = 0; row < list.listCount(); ++row) {
        if (const auto entry = bookkeepingEntryLine(list.list(row), till.systemDecimalSeparator)) {
            // Headings, rules and other rows give no entry and are passed over.
            content += *entry;
        }
    }
    return content;
}

void writeBookkeepingEntryFile(core::Till& till) {
    core::replaceTextFile(till, bookkeepingEntryPath(till), bookkeepingEntries(till));
}

bool wroteCarriedBookkeepingEntries(const core::Till& till, const DayClosePlan& plan) {
    const std::string path = bookkeepingEntryPath(till);
    return std::any_of(plan.carried.begin(), plan.carried.end(),
                       [&](const PlannedAppend& a) { return a.path == path && a.done; });
}

std::vector<PlannedAppend> writtenCarriedBookkeepingEntries(
    const core::Till& till, const std::vector<PlannedAppend>& carried) {
    const std::string path = bookkeepingEntryPath(till);
    std::vector<PlannedAppend> written;
    std::copy_if(carried.begin(), carried.end(), std::back_inserter(written),
                 [&](const PlannedAppend& a) { return a.path == path && a.done; });
    return written;
}

// Pending entries whose append has already begun do not cause a deletion, because the file may
// hold part of them.
void renewBookkeepingEntryFileForCarried(core::Till& till, const DayClosePlan& plan) {
    const std::string path = bookkeepingEntryPath(till);
    const bool notBegun =
        std::any_of(plan.carried.begin(), plan.carried.end(), [&](const PlannedAppend& a) {
            return a.path == path && !a.done && a.lengthBefore == kNotBegun;
        });
    if (notBegun) platform::deleteFile(path);
}

// An empty path means that the plan has no entries for this file, and an existing file is then
// left alone.
void appendBookkeepingEntries(core::Till& till, const DayClosePlan& plan, bool carriedWritten,
                              ExportAppender& appender) {
    const ExportBatch& batch = plan.bookkeepingEntries;
    if (batch.path.empty()) return;
    // Must come before the append. The file stays when kept entries went into it ahead of these,
    // or when this batch was already begun, since deleting it would lose what was written.
    if (!carriedWritten && !appender.begun(batch.path)) platform::deleteFile(batch.path);
    // Called with the write error; kept decides whether the user reads that the entries wait for
    // the next day close or that they are found in the printed settlement.
    appendExportBatch(till, batch, appender, [&](const platform::FileError& error, bool kept) {
        std::string text = std::string(error.what()) +
                           ".\r\nPäivän kirjanpitovientejä ei voitu kirjoittaa tiedostoon "_w +
                           batch.path + ".";
        return kept ? text + " " + keptForNextDayClose(till, batch.path)
                    : text + " Viennit ovat kassatilityksen tulosteessa."_w;
    });
}

}  // namespace dayclose
