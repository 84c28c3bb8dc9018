// The purge of old data run from the settings page with the data folder's disk (which is also
// the till's work folder, as a fresh till has it) failing for good from any write, flush,
// truncation, rename or delete of the run on, until the first box, when room is made: the box
// says whether the old data is purged, and whether its table reached the printer; a purge told as
// not made is run again from the page. Every row leaves the data set as an uncut purge leaves it,
// file by file, and the table printed at most once.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "admin/old_data_purge.h"
#include "admin/settings_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/purge_data_till.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "ui/message_box.h"

namespace admin {
namespace {

using namespace platform::literals;
using testing_support::FailingDiskRow;

bool toldNotPurged(const FailingDiskRow& row) {
    return !row.told.empty() &&
           row.told.back().prompt.find("Vanhoja tietoja ei poistettu"_w) != std::string::npos;
}

// The data set as the purge leaves it, beside what the print of its table leaves (the benefit
// table the day's first print compiles, the day's print stamp, the spool): a print the disk
// stopped is the next print's to make again.
testing_support::FolderBytes dataSetBesidePrint(const std::string& folder) {
    testing_support::FolderBytes files = testing_support::folderBytes(folder);
    std::erase_if(files, [](const auto& file) {
        const std::string name = platform::upperCase(file.first);
        return !name.starts_with("DALMO.") || name.starts_with("DALMO.KPA") ||
               name.starts_with("DALMO.007") || (name == "DALMO.UND" && file.second.empty());
    });
    if (files.contains("DALMO.000")) {
        std::string& system = files["DALMO.000"];
        auto control = testing_support::recordsOf<core::ControlRecord>(system.substr(0, 192)).at(0);
        control.lastPrintDay = 0;
        system.replace(0, 192, testing_support::bytesOf(control));
    }
    return files;
}

struct PurgeRow {
    FailingDiskRow row;
    testing_support::FolderBytes files;
};

PurgeRow purgeWithFault(std::optional<int> call, int error) {
    testing_support::TempFolder outside;
    testing_support::PurgeDataTill a;
    a.printer = std::make_unique<testing_support::ReceiptDevice>(*a.t, outside.file("lp-01"));
    a.logIn(testing_support::kPurgeLimitDay, {12, 13, 15});
    a.t->files.closeAll();
    core::manageDataFiles(*a.t, 0);

    PurgeRow result;
    FailingDiskRow& row = result.row;
    row.armAt(a.t, call, error, a.folder());
    a.purge();
    row.end();
    EXPECT_EQ(a.depthAfterRun, 0);
    if (toldNotPurged(row)) {
        // The user runs it again from the page, its limit and boxes as they were.
        EXPECT_TRUE(a.printer->texts().empty());
        a.logIn(testing_support::kPurgeLimitDay, {12, 13, 15});
        a.purge();
    }
    const bool purged = !toldNotPurged(row);
    row.expectToldTruly(purged, "Vanhoja tietoja ei poistettu"_w, a.folder());
    testing_support::seenByAnotherTill(a.t, [](core::Till&) { return true; });
    row.printed = testing_support::occurrences(a.printer->bytes(), "POISTOAJO TEHTY");
    EXPECT_LE(row.printed, 1u);
    if (row.printed == 0) {
        // A table that did not reach the printer is told so.
        bool told = false;
        for (const ui::ShownBox& box : row.told) {
            for (const std::string& words : {"Tulostetta ei voitu"_w, "Tuloste odottaa"_w,
                                             "taulukkoa ei tulostettu"_w, "Tulostusta ei voitu"_w})
                told = told || box.prompt.find(words) != std::string::npos;
        }
        EXPECT_TRUE(told);
    }
    a.t->files.closeAll();
    result.files = dataSetBesidePrint(a.folder());
    return result;
}

class OldDataPurgeFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(OldDataPurgeFailingDisk, IsToldTrulyAndTheRepeatLeavesTheUncutPurge) {
    const PurgeRow uncut = purgeWithFault(std::nullopt, GetParam().error);
    ASSERT_TRUE(uncut.row.told.empty());
    ASSERT_EQ(uncut.row.printed, 1u);
    int rows = 0;
    for (int call = 1;; ++call) {
        SCOPED_TRACE("the disk failing from call " + std::to_string(call));
        ASSERT_LT(call, 400);
        const PurgeRow cut = purgeWithFault(call, GetParam().error);
        if (!cut.row.met) break;
        ++rows;
        std::string told = "told:";
        for (const ui::ShownBox& box : cut.row.told) told += "\n" + platform::toUtf8(box.prompt);
        SCOPED_TRACE(told);
        EXPECT_FALSE(cut.row.told.empty());
        EXPECT_EQ(cut.files, uncut.files);
    }
    EXPECT_GT(rows, 3);
}

INSTANTIATE_TEST_SUITE_P(Errors, OldDataPurgeFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace admin
