// The purge of old data run from the settings page with the data folder's disk (which is also
// the till's work folder, as a fresh till has it) failing for good from any write, flush,
// truncation, rename or delete of the run on, until the first box, when room is made: the box
// says whether the old data is purged, and whether its table reached the printer; a purge told as
// not made is run again from the page, a table told as unprinted printed by the box's Retry. Every
// row leaves the folder as an uncut purge leaves it, file by file, the day's benefit table and
// print stamp too, and the table printed once.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "admin/old_data_purge.h"
#include "admin/settings_window.h"
#include "core/print_service.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/purge_data_till.h"
#include "tests/support/receipt_device.h"
#include "tests/support/temp_folder.h"
#include "ui/controls.h"
#include "ui/message_box.h"

namespace admin {
namespace {

using namespace platform::literals;
using testing_support::FailingDiskRow;

const std::string kTableUnprinted = "poiston taulukkoa ei tulostettu"_w;

bool toldNotPurged(const FailingDiskRow& row) {
    return !row.told.empty() &&
           row.told.back().prompt.find("Vanhoja tietoja ei poistettu"_w) != std::string::npos;
}

// The data set and the spools as the purge leaves them (the till's settings file names the
// printer's device, which lies in a folder of each row's own), an empty rollback journal no trace.
testing_support::FolderBytes folderLeft(const std::string& folder) {
    testing_support::FolderBytes files = testing_support::folderBytes(folder);
    std::erase_if(files, [](const auto& file) {
        const std::string name = platform::upperCase(file.first);
        return !name.starts_with("DALMO.") || (name == "DALMO.UND" && file.second.empty());
    });
    return files;
}

// No box of the printer's own beside the purge's: that one would tell the table to be printed
// some other way, while the purge's offers it again or says where it waits.
void expectNoPrinterBox(const FailingDiskRow& row) {
    for (const ui::ShownBox& box : row.told) {
        SCOPED_TRACE(platform::toUtf8(box.prompt));
        for (const std::string& words : {"Tulostetta ei"_w, "Tulostusta ei voitu"_w})
            EXPECT_EQ(box.prompt.find(words), std::string::npos);
    }
}

// The user asked whether a print cut short came out answers as the printer shows: a spool and
// its hand-over's record the failing disk would not let go are asked about at the next print.
void answerWhetherPrinted(testing_support::PurgeDataTill& a) {
    a.t.boxes.onShow = [&a, earlier = a.t.boxes.onShow](const ui::ShownBox& box) {
        if (earlier) earlier(box);
        if (box.prompt.find("tulostuiko"_w) == std::string::npos) return;
        const bool printed =
            testing_support::occurrences(a.printer->bytes(), "POISTOAJO TEHTY") > 0;
        a.t.boxes.queueAnswer(printed ? ui::kAnswerNo : ui::kAnswerYes);
    };
}

// The page's next two prints, one into each spool the printer takes in turn, as every row makes
// them: a table that waits in a spool goes out ahead of them, and the day's first print makes
// what the purge's print could not (the benefit table, the day's print stamp).
void printNextSlips(testing_support::PurgeDataTill& a) {
    ui::ListBox& list = a.w().mlylista;
    for (const char* slip : {"SEURAAVA 1", "SEURAAVA 2"}) {
        list.clear();
        list.addItem(slip);
        core::printService(*a.t).dispatchPrintList(*a.t, core::DocumentKind::settings, &list);
    }
    EXPECT_EQ(testing_support::occurrences(a.printer->bytes(), "SEURAAVA "), 2u);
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
    answerWhetherPrinted(a);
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
    printNextSlips(a);
    testing_support::seenByAnotherTill(a.t, [](core::Till&) { return true; });
    row.printed = testing_support::occurrences(a.printer->bytes(), "POISTOAJO TEHTY");
    // At least once, as room was made and the box's Retry pressed, or ahead of a next print when
    // it waited in its spool; never twice.
    EXPECT_EQ(row.printed, 1u);
    expectNoPrinterBox(row);
    a.t->files.closeAll();
    result.files = folderLeft(a.folder());
    return result;
}

class OldDataPurgeFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(OldDataPurgeFailingDisk, IsToldTrulyAndTheRepeatLeavesTheUncutPurge) {
    const PurgeRow uncut = purgeWithFault(std::nullopt, GetParam().error);
    ASSERT_TRUE(uncut.row.told.empty());
    ASSERT_EQ(uncut.row.printed, 1u);
    int rows = 0;
    int tableOffered = 0;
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
        for (const auto& [name, bytes] : uncut.files)
            EXPECT_TRUE(cut.files.contains(name) && cut.files.at(name) == bytes) << name;
        for (const auto& [name, bytes] : cut.files) EXPECT_TRUE(uncut.files.contains(name)) << name;
        for (const ui::ShownBox& box : cut.row.told)
            tableOffered += box.prompt.find(kTableUnprinted) != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(rows, 3);
    // Some of the rows met the disk at the table's own spool.
    EXPECT_GT(tableOffered, 0);
}

// What anyone may leave in the shared folder at the spools' work names keeps the table from no
// spool: it goes aside as it is, named, and the table prints once.
TEST(OldDataPurgeTable, WhatStandsAtASpoolsWorkNameGoesAsideNamedAndTheTablePrints) {
    testing_support::TempFolder outside;
    testing_support::PurgeDataTill a;
    a.printer = std::make_unique<testing_support::ReceiptDevice>(*a.t, outside.file("lp-01"));
    a.logIn(testing_support::kPurgeLimitDay, {12, 13, 15});
    const std::vector<std::string> planted = {a.folder() + "DALMO.KPA~", a.folder() + "DALMO.KPB~"};
    for (const std::string& path : planted) std::filesystem::create_directory(path);
    a.purge();
    ASSERT_FALSE(a.t.boxes.shown().empty());
    for (const ui::ShownBox& box : a.t.boxes.shown()) {
        EXPECT_EQ(box.prompt.find(kTableUnprinted), std::string::npos)
            << platform::toUtf8(box.prompt);
    }
    bool named = false;
    for (const std::string& path : planted) {
        if (!std::filesystem::is_directory(path + ".VIALLINEN")) continue;
        EXPECT_FALSE(std::filesystem::exists(path));
        for (const ui::ShownBox& box : a.t.boxes.shown())
            named = named || box.prompt.find(path + ".VIALLINEN") != std::string::npos;
    }
    EXPECT_TRUE(named);
    EXPECT_EQ(testing_support::occurrences(a.printer->bytes(), "POISTOAJO TEHTY"), 1u);
    EXPECT_EQ(a.w().mlylista.listCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Errors, OldDataPurgeFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace admin
