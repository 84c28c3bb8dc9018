/*
 * Prints the detail pages of a finished rows file, one print job for each run of rows with the
 * same party key. printRows moves the rows aside, reads them into memory and feeds them to
 * DetailPages, which collects a party's lines until the key changes, then writes the page file and
 * starts the print program. All parties share that one page file, so each job is waited for before
 * the next party's pages are begun. Rows must come grouped by party, or a party that returns gets
 * a second set of pages.
 */
#include "reports/detail_pages.h"

#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/companion_start.h"
#include "core/companion_wait.h"
#include "core/file_table.h"
#include "core/key_record.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/detail_page_lines.h"
#include "reports/pass_progress.h"
#include "ui/message_box.h"

namespace reports {

using platform::Currency;
using namespace platform::literals;

namespace {

constexpr int16_t kPrintingHelp = 162;  // "Erittelyjen tulostus "
constexpr std::size_t kRecordBytes = 100;
// Records 1 and 2 hold the two ends of the period; detail rows begin at record 7.
constexpr int64_t kHeaderRecords = 6;
constexpr const char* kSorter = "DAL00.EXE";
constexpr const char* kPrinter = "DAL01.EXE";

bool isDayClose(const core::Till& till) {
    return till.currentModule == 'A' || till.currentModule == 'B';
}

void writeLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += core::fittedLine(line, kPageLineWidth) + "\r\n";
    platform::File file = platform::File::open(
        path, platform::Access::ReadWrite, platform::Share::DenyWrite, platform::Create::IfMissing);
    // Opening keeps the contents of an existing file, so without this the tail of a longer earlier
    // page would remain after the new text.
    file.truncate(0);
    file.writeAt(0, std::span(text.data(), text.size()));
}

// The name part of a key record (25 characters after the type letter); full stops for a number
// the register does not hold, never the key read before.
std::string partyKeyName(core::Till& till, int32_t number) {
    if (number > 0 && till.files.isOpen(core::kKeySlot)) {
        if (const auto key =
                core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), number)) {
            return key->key.str().substr(1);
        }
    }
    return std::string(25, '.');
}

// The party's address block; empty when it has no information record.
std::string partyAddress(core::Till& till, int32_t number) {
    if (number > 0 && till.files.isOpen(core::kKeyInfoSlot)) {
        if (const auto info = core::readRecord<customers::KeyInfoRecord>(
                till.files.at(core::kKeyInfoSlot), number)) {
            return info->infoText.str();
        }
    }
    return "";
}

// Collects and prints one party at a time. Call addRow for the rows in order, then either finish
// or abandon.
class DetailPages {
  public:
    DetailPages(core::Till& till, int16_t level, std::string period)
        : till_(till), level_(level), period_(std::move(period)) {}

    bool printing() const { return printing_; }

    void addRow(const std::string& row) {
        if (!party_ || row.substr(0, 6) != party_->groupKey) startParty(row);
        // startParty may just have learned that the previous job failed; no page head was built
        // then, so the row is dropped.
        if (!printing_) return;
        lines_.push_back(pageLine(level_, row, till_.storeRecord.tillId.str(), party_->totals));
    }

    // The last party's pages, and the end of their print job.
    void finish() {
        if (party_ && printing_) finishParty();
        waitForPrintJob();
    }

    // A cancelled run: what the previous job prints stays, the page file goes.
    void abandon() {
        waitForPrintJob();
        platform::deleteFile(pageFile());
    }

  private:
    struct Party {
        std::string groupKey;
        std::string label;
        std::string accountText;
        PartyTotals totals;
    };

    std::string pageFile() const { return till_.programFolder + "DALMO.txt"; }

    void startParty(const std::string& row) {
        // The previous party must be finished before emplace() clears the totals, label and
        // account text its pages need.
        if (party_ && printing_) finishParty();
        party_.emplace();
        party_->groupKey = row.substr(0, 6);
        const bool products = level_ == 7 || level_ == 8;
        // Product levels have a letter and five digits in the key, the others six digits: "V00012"
        // is number 12 with the export label.
        const auto number = static_cast<int32_t>(
            platform::leadingNumber(products ? row.substr(1, 5) : row.substr(0, 6)));
        if (products && row[0] == 'V') party_->label = "VIENTI";
        std::string name = partyKeyName(till_, number);
        if (products) {
            const std::string address = platform::trim(partyAddress(till_, number));
            const std::string cut = platform::left(address, 15);
            // The first address line, at most 15 characters. When the cut text has no carriage
            // return, find gives npos and substr keeps it all.
            party_->accountText = address.empty() ? "TILILLE" : cut.substr(0, cut.find('\r'));
        } else if (level_ >= 9) {
            // These levels head the page with the first address line instead of the register name;
            // without an information record the name is blank.
            const std::string address = partyAddress(till_, number);
            name = platform::left(platform::upperCase(address.substr(0, address.find("\r\n"))), 25);
        }
        waitForPrintJob();
        if (!printing_) return;
        lines_ =
            pageHead(level_, till_.shopHeader1, till_.shopHeader2, period_, name, party_->label);
    }

    void finishParty() {
        // The totals go in before merging, because their blank line marks where the products end.
        // The settlement block goes in afterwards, so neither the sorter nor the merge sees it.
        // The sums come from the rows and do not change with merging.
        const auto totals = pageTotals(level_, party_->totals);
        lines_.insert(lines_.end(), totals.begin(), totals.end());
        if (level_ == 7 || level_ == 9) mergeEqualProducts();
        if (level_ >= 7) {
            const auto block =
                settlementBlock(level_, party_->totals, commissionPercent(), party_->accountText);
            lines_.insert(lines_.end(), block.begin(), block.end());
        }
        writeLines(pageFile(), lines_);
        lines_.clear();
        // A failed start turns printing off, and printStarted_ stays false so that nobody waits
        // for a program that is not running.
        printing_ = core::startCompanion(till_, kPrinter, "0000000" + till_.programFolder,
                                         platform::WindowStyle::MinimisedNoFocus);
        printStarted_ = printing_;
    }

    // The page file sorted by product code, then its equal lines merged.
    void mergeEqualProducts() {
        writeLines(pageFile(), lines_);
        const bool started = core::startCompanion(till_, kSorter, "001013" + till_.programFolder,
                                                  platform::WindowStyle::MinimisedNoFocus);
        if (started && core::waitForCompanion(till_, kSorter) == core::CompanionEnd::done) {
            // If the sorted file cannot be read back, the unsorted lines in memory are used, and
            // only neighbouring equal products merge.
            lines_ = core::readTextLines(till_, pageFile()).value_or(lines_);
        } else {
            till_.boxes.show(
                "Erittelysivun lajittelu ei onnistunut: samat tuotteet yhdistetään "
                "lajittelemattomina."_w,
                ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        }
        lines_ = mergedPageLines(level_, lines_);
        const std::string merged = till_.programFolder + "DALMO.TMX";
        writeLines(merged, lines_);
        platform::deleteFile(pageFile());
        platform::renameFile(merged, pageFile());
    }

    // The intermediary's percent: for exports "v-pros", otherwise "k-pros".
    float commissionPercent() const {
        const bool exported = party_->label == "VIENTI";
        // Levels 9 and 10 fetch the percent too, but settlementBlock uses it only up to level 8.
        const std::string value =
            till_.registry.get("Asiakas", exported ? "v-pros" : "k-pros", exported ? "5" : "17.5");
        return static_cast<float>(platform::leadingDecimal(value));
    }

    // The previous party's print job must end before its file is written again.
    void waitForPrintJob() {
        if (!printStarted_) return;
        // Cleared before the wait, so one job is waited for, and its failure reported, only once.
        printStarted_ = false;
        if (core::waitForCompanion(till_, kPrinter) != core::CompanionEnd::done) {
            till_.boxes.show(
                "Erittelysivujen tulostus ei onnistunut (DAL01.EXE). Loppuja "
                "erittelysivuja ei tulosteta."_w,
                ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
            printing_ = false;
        }
    }

    core::Till& till_;
    int16_t level_;
    std::string period_;
    std::optional<Party> party_;
    std::vector<std::string> lines_;
    // Once false it stays false, since finishParty runs only while it is true; printRows then
    // stops feeding rows.
    bool printing_ = true;
    bool printStarted_ = false;
};

void printRows(core::Till& till, int16_t level, const std::string& rowsFile) {
    // The rows file and the page file differ only in the case of their extension, which is the
    // same file on Windows. The rows must be moved away before the first page is written.
    const std::string moved = till.programFolder + "DALMO.TMP";
    // A file error during printing leaves this file behind, so an old one is removed to free the
    // name.
    platform::deleteFile(moved);
    platform::renameFile(rowsFile, moved);
    std::string text;
    {
        // The inner block closes the file before it is deleted further down.
        const platform::File input = platform::File::openSharedRead(moved);
        text = input.readAll();
    }
    const auto record = [&text](int64_t number) {
        const auto offset = static_cast<std::size_t>((number - 1) * kRecordBytes);
        return offset < text.size()
                   ? core::fittedLine(std::string_view(text).substr(offset, 98), kPageLineWidth)
                   : std::string(kPageLineWidth, ' ');
    };
    // An incomplete last record is not counted: 750 bytes make 7 records, hence one detail row.
    // With six or fewer the loop does not run and nothing is printed.
    const int64_t records = static_cast<int64_t>(text.size() / kRecordBytes);
    const std::string period = record(1).substr(0, 19) + " - " + record(2).substr(0, 19);

    PassProgress progress(till, true, kPrintingHelp, records - kHeaderRecords,
                          isDayClose(till) ? PassEvents::withheld : PassEvents::letThrough);
    DetailPages pages(till, level, period);
    for (int64_t number = kHeaderRecords + 1; number <= records && pages.printing(); ++number) {
        if (!progress.step()) {
            pages.abandon();
            platform::deleteFile(moved);
            leaveCancelledPass(till);
            return;
        }
        pages.addRow(record(number));
    }
    // The rows are in memory, so the file can go before the last party is printed.
    platform::deleteFile(moved);
    pages.finish();
}

}  // namespace

void printDetailPages(core::Till& till, int16_t level) {
    if (level < 6 || level > 10) return;
    const std::string rowsFile = till.programFolder + "DALMO.TXT";
    if (!platform::fileExists(rowsFile)) return;
    try {
        printRows(till, level, rowsFile);
    } catch (const platform::FileError& error) {
        // A page that cannot be written stops the pages; the settlement itself goes on.
        till.boxes.show("Erittelysivuja ei voitu kirjoittaa. "_w + error.what(),
                        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    }
}

}  // namespace reports
