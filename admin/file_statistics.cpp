/*
 * Counts the entries of the till's data files in three phases and puts the figures into the
 * settings window. countFileStatistics runs the phases over one local FileStatistics: the key
 * index with the journal's length, then folder listings, then the item file. After each phase it
 * raises a marker and redraws the page; countedBy ties each row to the phase that completes it, so
 * the progress display and the failure path agree on which figures are final. A data file that
 * fails to open or read surfaces as UnreadableFile, which ends the count with a notice. The
 * window's fileStatistics is emptied first and filled only at the end.
 */
#include "admin/file_statistics.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "admin/settings_window.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/record_codec.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "ui/message_box.h"
#include "users/person_record.h"

namespace admin {

namespace {

using namespace platform::literals;
using Row = FileStatisticsRow;

const std::string kCounting = "lasketaan";
// Row 11, OtherKeys, is counted but has no place on the page, so loops that write labels stop at
// row 10.
constexpr int kShownRows = 11;
constexpr std::size_t kItemCodeLength = 13;

// How far the count has come: the phases in their order, each filling its rows.
enum class Phase { None, Keys, Files, Items };

// Relies on the phases being declared in running order: at Phase::Files the campaigns, invoices
// and key rows are done, while persons and products still wait. A new row falls to the default and
// counts as done after the key phase.
bool countedBy(Row row, Phase counted) {
    switch (row) {
        case Row::Persons:
        case Row::Products:
            return counted >= Phase::Items;
        case Row::Campaigns:
        case Row::Invoices:
            return counted >= Phase::Files;
        default:
            return counted >= Phase::Keys;
    }
}

// A file the count could not read, by the name the notice gives.
struct UnreadableFile {
    std::string path;
};

// The count's own copy of a data file when the till does not hold it open.
class StatisticsSource {
  public:
    // The path is composed even when the till holds the file open, because a later read error
    // needs it for the notice. Throws UnreadableFile when a closed slot's file cannot be opened.
    StatisticsSource(core::Till& till, int slot) {
        path_ = platform::resolvePath(till.dataFolder + core::coreFileName(till, slot));
        if (till.files.isOpen(slot)) {
            // Borrowed from the till: the slot has to stay open for as long as this source is
            // used.
            file_ = &till.files.at(slot);
            return;
        }
        try {
            own_.emplace(platform::File::openSharedRead(path_));
        } catch (const platform::FileError&) {
            throw UnreadableFile{path_};
        }
        // Points into this very object, so a source must stay where it was built; a copy would
        // still point at the first one's member.
        file_ = &*own_;
    }
    const platform::File& file() const { return *file_; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::optional<platform::File> own_;
    const platform::File* file_ = nullptr;
};

// The row of each key type letter; other letters count in the unseen row.
constexpr std::pair<core::KeyType, Row> kKeyRows[] = {
    {core::KeyType::Customer, Row::Customers},
    {core::KeyType::CustomerGroup, Row::CustomerGroups},
    {core::KeyType::ProductGroup, Row::ProductGroups},
    {core::KeyType::ProductClass, Row::ProductClasses},
    {core::KeyType::Supplier, Row::Suppliers},
    {core::KeyType::SupplierGroup, Row::SupplierGroups},
    {core::KeyType::CustomerBenefit, Row::Campaigns},
};

// For example 'D' gives Campaigns, while 'Z' is not in the table and ends in OtherKeys.
Row keyRow(char type) {
    for (const auto& [keyType, row] : kKeyRows) {
        if (static_cast<char>(keyType) == type) return row;
    }
    return Row::OtherKeys;
}

// Reads a whole file's records, a stretch at a time; a read error names the file.
template <platform::Record T, class Count>
void readEvery(const StatisticsSource& source, Count count) {
    try {
        // Only whole records count, so a tail shorter than kSize at the end of the file is left
        // out.
        const int32_t records = core::recordCount(source.file(), T::kSize);
        core::RecordReader<T> reader(source.file(), 1, records);
        std::span<const char> bytes;
        int32_t number = 0;
        while (reader.nextStored(bytes, number)) count(bytes);
    } catch (const platform::FileError&) {
        // countFileStatistics catches UnreadableFile alone, so the platform's error is exchanged
        // here for one that carries the path.
        throw UnreadableFile{source.path()};
    }
}

// Tallies straight from the stored bytes without decoding each record. The "D" keys land in the
// Campaigns row only for the moment; countFileStatistics takes them out again.
void countKeys(core::Till& till, FileStatistics& counts) {
    const StatisticsSource keys(till, core::kKeyIndexSlot);
    // Byte offsets in a stored key record, of the key's first letter and of the passive flag; they
    // must follow the layout of KeyRecord.
    static const std::size_t typeAt = 4;
    static const std::size_t passiveAt = 30;
    readEvery<core::KeyRecord>(keys, [&](std::span<const char> bytes) {
        FileStatistics::Row& row = counts[keyRow(bytes[typeAt])];
        // A passive key is counted in the total too, since active() subtracts: three keys with one
        // flagged give 2 active.
        ++row.total;
        // The flag's numeric value above 0: a digit 1 to 9.
        if (bytes[passiveAt] >= '1' && bytes[passiveAt] <= '9') ++row.passive;
    });
}

void countJournal(core::Till& till, FileStatistics& counts) {
    const StatisticsSource journal(till, core::kJournalSlot);
    try {
        // Taken from the file's length, no record is read. Passive stays 0, so every journal
        // record shows as active.
        counts[Row::Journal].total = core::recordCount(journal.file(), core::LogRecord::kSize);
    } catch (const platform::FileError&) {
        throw UnreadableFile{journal.path()};
    }
}

int32_t filesMatching(const core::Till& till, const char* pattern) {
    return static_cast<int32_t>(platform::listFolder(till.dataFolder, pattern).size());
}

// Passive entries go into both fields, so that active() leaves the others: 2 campaign files and 2
// benefit keys give passive 2, total 4, active 2.
void countFiles(core::Till& till, FileStatistics& counts, int32_t benefitKeys) {
    FileStatistics::Row& invoices = counts[Row::Invoices];
    const int32_t invoiceFiles = filesMatching(till, "*.lku");
    invoices.passive = invoiceFiles;
    invoices.total = invoiceFiles + filesMatching(till, "*.0kl");
    FileStatistics::Row& campaigns = counts[Row::Campaigns];
    campaigns.passive = benefitKeys;
    campaigns.total = filesMatching(till, "*.0et") + benefitKeys;
}

// Compares the first 13 stored bytes as unsigned values, and needs at least that many. Twelve
// bytes of 2 followed by a 3 make a product; thirteen bytes of 2 are equal to the bound and still
// a person.
bool isProduct(std::span<const char> bytes) {
    // Persons' keys begin with characters of code 1; products' codes compare above code 2.
    static const std::array<char, kItemCodeLength> kPersonBound = [] {
        std::array<char, kItemCodeLength> bound{};
        bound.fill('\x02');
        return bound;
    }();
    return std::memcmp(bytes.data(), kPersonBound.data(), kItemCodeLength) > 0;
}

// Persons and products lie in one file with one record size, so a single pass serves both and the
// code decides which fields are decoded.
void countItems(core::Till& till, FileStatistics& counts) {
    const StatisticsSource items(till, core::kItemSlot);
    readEvery<products::ProductRecord>(items, [&](std::span<const char> bytes) {
        if (isProduct(bytes)) {
            FileStatistics::Row& row = counts[Row::Products];
            ++row.total;
            const int64_t alert =
                platform::decodeField<&products::ProductRecord::alertLimit>(bytes);
            const int64_t stock =
                platform::decodeField<&products::ProductRecord::stockQuantity>(bytes).raw();
            // The limit is scaled to the raw units of the stock before adding. The absolute value
            // keeps a limit of 3 and a stock of -3 from cancelling out to 0, which would make the
            // product passive.
            if (alert * platform::Currency::kScale + (stock < 0 ? -stock : stock) == 0) {
                ++row.passive;
            }
        } else {
            FileStatistics::Row& row = counts[Row::Persons];
            ++row.total;
            const users::AccessRights rights =
                platform::decodeField<&users::PersonRecord::rights>(bytes);
            // Only a flag of exactly 1 is a right; a person whose flags hold other values alone is
            // passive.
            if (std::none_of(rights.flags.begin(), rights.flags.end(),
                             [](int16_t flag) { return flag == 1; })) {
                ++row.passive;
            }
        }
    });
}

void showRow(SettingsWindow& window, int row, const FileStatistics::Row& figures) {
    window.showFigures(row, {figures.active(), figures.passive, figures.total});
}

// Rows whose phase is done show their figures, the others "lasketaan"; the invoices, never
// waited for, show theirs once counted.
void showProgress(SettingsWindow& window, const FileStatistics& counts, Phase counted) {
    for (int row = 0; row < kShownRows; ++row) {
        const auto which = static_cast<Row>(row);
        if (countedBy(which, counted)) {
            showRow(window, row, counts.rows[static_cast<std::size_t>(row)]);
        } else if (which != Row::Invoices) {
            window.showFiguresCounting(row);
        }
    }
    // Redrawn here because the next phase starts at once, in the same call.
    window.refresh();
}

// The rows of the phases not done are shown as counting nothing.
void showCountedSoFar(SettingsWindow& window, FileStatistics& counts, Phase counted) {
    // Covers the hidden row too. A phase that broke off may have left partial tallies, such as the
    // products read before the error, and these must not pass for results.
    for (int row = 0; row < kFileStatisticsRows; ++row) {
        if (!countedBy(static_cast<Row>(row), counted)) {
            counts.rows[static_cast<std::size_t>(row)] = {};
        }
    }
    for (int row = 0; row < kShownRows; ++row) {
        showRow(window, row, counts.rows[static_cast<std::size_t>(row)]);
    }
    window.refresh();
}

}  // namespace

// Keeps the numbers and the captions in step; a row out of range throws from at() before any
// caption changes.
void SettingsWindow::showFigures(int row, const ShownFileFigures& figures) {
    shownFigures_.at(static_cast<std::size_t>(row)) = figures;
    tila[row].setCaption(std::to_string(figures.active));
    tilp[row].setCaption(std::to_string(figures.passive));
    tily[row].setCaption(std::to_string(figures.total));
}

void SettingsWindow::showFiguresCounting(int row) {
    // The numbers behind the captions go to 0 while the text says the row is being counted.
    shownFigures_.at(static_cast<std::size_t>(row)) = {};
    tila[row].setCaption(kCounting);
    tilp[row].setCaption(kCounting);
    tily[row].setCaption(kCounting);
}

void countFileStatistics(core::Till& till, SettingsWindow& window) {
    FileStatistics counts;
    // Clears the figures of an earlier count before the first redraw.
    window.fileStatistics = counts;
    Phase counted = Phase::None;
    try {
        showProgress(window, counts, counted);
        countKeys(till, counts);
        countJournal(till, counts);
        // The benefit keys count as passive campaigns once the campaign files are counted.
        const int32_t benefitKeys = counts[Row::Campaigns].total;
        counts[Row::Campaigns] = {};
        // Raised only after the phase's functions have returned, so that on an exception the
        // marker still names the last complete phase.
        counted = Phase::Keys;
        showProgress(window, counts, counted);
        countFiles(till, counts, benefitKeys);
        counted = Phase::Files;
        showProgress(window, counts, counted);
        countItems(till, counts);
        counted = Phase::Items;
        showProgress(window, counts, counted);
    } catch (const UnreadableFile& unreadable) {
        showCountedSoFar(window, counts, counted);
        // Must follow showCountedSoFar, which zeroes the unfinished rows in counts itself; the
        // stored numbers then match the page.
        window.fileStatistics = counts;
        till.boxes.show("Tiedostoa "_w + unreadable.path +
                            " ei voitu lukea. Tiedostojen koko jäi siltä osin laskematta."_w,
                        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
        return;
    }
    window.fileStatistics = counts;
}

}  // namespace admin
