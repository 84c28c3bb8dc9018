#pragma once
// The file statistics of the settings page "Tiedostojen koko": how many entries the registers and
// files of the data folder hold, active and passive, so that the user can judge the size of the
// data set and what a purge did. The count fills the page's labels phase by phase, redrawing the
// window in between, and keeps the figures as numbers beside them, which the purge reads.

#include <array>
#include <cstdint>

namespace core {
struct Till;
}  // namespace core

namespace admin {

class SettingsWindow;

// The rows of the statistics (index of the labels tilo, tila, tilp, tily).
enum class FileStatisticsRow : int {
    Customers = 0,       // "A" keys
    CustomerGroups = 1,  // "C" keys
    Persons = 2,         // persons of DALMO.002; passive without any right
    Journal = 3,         // records of DALMO.004
    Products = 4,        // passive with alert limit plus absolute stock 0
    ProductGroups = 5,   // "R" keys
    ProductClasses = 6,  // "S" keys
    Suppliers = 7,       // "H" keys
    SupplierGroups = 8,  // "G" keys
    Campaigns = 9,       // "*.0et" files, and every "D" key as passive
    Invoices = 10,       // "*.0kl" files, and "*.lku" files as passive
    OtherKeys = 11,      // keys of any other type; never shown
};
inline constexpr int kFileStatisticsRows = 12;

struct FileStatistics {
    struct Row {
        int32_t passive = 0;
        int32_t total = 0;
        int32_t active() const { return total - passive; }
        bool operator==(const Row&) const = default;
    };
    std::array<Row, kFileStatisticsRows> rows{};

    const Row& operator[](FileStatisticsRow row) const { return rows[static_cast<int>(row)]; }
    Row& operator[](FileStatisticsRow row) { return rows[static_cast<int>(row)]; }
};

// A row's figures as the statistics page shows them in tila, tilp and tily.
struct ShownFileFigures {
    int32_t active = 0;
    int32_t passive = 0;
    int32_t total = 0;
};

// Counts the statistics into the window's shown figures of rows 0 to 10 and into
// SettingsWindow::fileStatistics, redrawing the window four times: rows 0 to 9 show "lasketaan"
// until the phase that counts them is done (the keys of DALMO.006 with the journal's length, then
// the files of the data folder, then the items of DALMO.002); row 10 keeps what it showed until
// it is counted. Reads without the writer lock, through the data files the till holds open (a file
// whose slot is closed is opened for the count), whole records only. A file that cannot be read
// ends the count: the rows counted so far stay, the others show "0", and a notice names the file.
void countFileStatistics(core::Till& till, SettingsWindow& window);

}  // namespace admin
