// The count-file import on a disk that fails for good from any write, flush, truncation, rename or
// delete of the import on, until the first box, when room is made; then the import run again as
// the products window runs it while count files or a receipt so far are left. Every failure is
// told, and after the run again the folder and the printer hold what one uncut import leaves,
// file by file: every count booked once, the receipt printed once.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "products/inventory_count_files.h"
#include "products/product_window.h"
#include "tests/support/added_violations.h"
#include "tests/support/count_file_till.h"
#include "tests/support/every_document_prints.h"
#include "tests/support/file_calls.h"
#include "tests/support/handover_record_file.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/owed_work_retries.h"
#include "tests/support/product_data_set.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using testing_support::countLine;
using testing_support::writeBytes;

class CountImportFailingDisk : public testing::TestWithParam<std::pair<const char*, int>> {
  protected:
    void SetUp() override {
        // The program and its spools on a disk of their own: the data folder is the one that
        // fails, the work folder with it, as till 01 works in it.
        t->programFolder = program.path();
        testing_support::prepareCountedProducts(t, data);
        t.app.form<testing_support::EveryDocumentPrints>();
        // Two files, an unknown code among the counts: brackets of one line each.
        writeBytes(t->workFolder + "1.inv",
                   countLine("A", "3") + countLine("X", "1") + countLine("B", "4"));
        writeBytes(t->workFolder + "2.inv", countLine("C", "2") + countLine("A", "5"));
        t->files.closeAll();
        before = testing_support::folderBytes(folder(), true);
        dataSetBefore.emplace(t->dataFolder);
    }

    std::string folder() const { return t.folder->path(); }

    // What an import leaves: every file of the folder, the journals only when they hold
    // something.
    testing_support::FolderBytes left() const {
        testing_support::FolderBytes found = testing_support::folderBytes(folder(), true);
        std::erase_if(found, [](const auto& file) {
            return ((file.first.ends_with("DALMO.UND") || file.first.ends_with("DALMO.UNK")) &&
                    file.second.empty());
        });
        // The records of the receipt's hand-over lie in the user's state folder, which the fixture
        // keeps inside the data folder's: like the spools in the program folder, they are the
        // printing's, whose failing disk its own tests cover, and no part of the import.
        const std::string records =
            testing_support::handOverRecordFolder(*t.till).substr(folder().size());
        std::erase_if(found, [&](const auto& file) { return file.first.starts_with(records); });
        return found;
    }

    // The import as the products window runs it: a failure that leaves the import is told by
    // the box of an error no road expected, as the program's last stop tells it.
    void import() {
        try {
            importInventoryCountFiles(*t, 1);
        } catch (const platform::FileError& error) {
            t.boxes.show(error.what(), 0, " VIRHETILANNE");
        }
        t->files.closeAll();
    }

    // The folder as before the import, and the import run with the disk failing from `call`
    // on until the first box; then room made and, while the import has left anything to do,
    // the import run again, and the till's next bracket. Whether the fault was met, and the
    // boxes shown while it held.
    bool importWithFailingDisk(int call, std::vector<std::string>& told) {
        testing_support::restoreFolder(folder(), before, true);
        t.boxes.clear();
        core::manageDataFiles(*t, 0);
        std::function<bool()> endFault = testing_support::armFailingDisk(
            call, GetParam().second, platform::resolvePath(folder()));
        bool met = false;
        const auto end = [&] {
            if (endFault && endFault()) met = true;
            endFault = nullptr;
        };
        t.boxes.onShow = [&](const ui::ShownBox& box) {
            if (endFault) told.push_back(box.prompt);
            end();
        };
        import();
        end();
        t.boxes.onShow = nullptr;
        core::manageDataFiles(*t, 0);
        if (!platform::listFolder(t->workFolder, "*.inv").empty() || inventoryReceiptLeft(*t)) {
            import();
            core::manageDataFiles(*t, 0);
        }
        // The till's next bracket, which finishes what a told failure left it.
        testing_support::owedWorkRetries().front().run(*t);
        t->files.closeAll();
        return met;
    }

    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
    testing_support::TempFolder program;
    testing_support::ReceiptDevice printer{*t, program.file("kuittilaite")};
    testing_support::FolderBytes before;
    std::optional<testing_support::DataSetBefore> dataSetBefore;
};

// What a count import may change of the data set as it stood before: the control record, the
// three counted products' stock with their old records kept as versions, the journal records
// appended, the group and supplier header keys that chain the products' events, and the till's
// pointer to its last journal record.
std::vector<testing_support::MayChange> countImportRecords(
    const testing_support::DataSetBefore& before) {
    using testing_support::MayChange;
    std::vector<MayChange> import = {MayChange::record("DALMO.000", 1),
                                     {"DALMO.002", 1, 3},
                                     before.appendedTo("DALMO.003"),
                                     before.appendedTo("DALMO.004"),
                                     MayChange::record("DALMO.01H", 1)};
    for (const char* header : {"R*", "S*"}) {
        for (const MayChange& key : before.keyRecords(header)) import.push_back(key);
    }
    return import;
}

TEST_P(CountImportFailingDisk, EveryFailureIsToldAndTheRunAgainEndsAsAnUncutImport) {
    core::manageDataFiles(*t, 0);
    import();
    ASSERT_TRUE(t.boxes.shown().empty());
    ASSERT_EQ(printer.texts().size(), 1u);
    const std::string uncutReceipt = printer.bytes();
    const testing_support::FolderBytes uncut = left();
    EXPECT_EQ(dataSetBefore->wrongAfter(t->dataFolder, countImportRecords(*dataSetBefore)), "");
    int points = 0;
    for (int call = 1;; ++call) {
        SCOPED_TRACE("the disk failing from call " + std::to_string(call));
        ASSERT_LT(call, 400);
        writeBytes(program.file("kuittilaite"), "");
        std::vector<std::string> told;
        if (!importWithFailingDisk(call, told)) break;
        ++points;
        EXPECT_FALSE(told.empty()) << "no box";
        EXPECT_EQ(printer.bytes(), uncutReceipt);
        const testing_support::FolderBytes found = left();
        for (const auto& [name, bytes] : uncut) {
            EXPECT_TRUE(found.contains(name) && found.at(name) == bytes) << name;
        }
        for (const auto& [name, bytes] : found) EXPECT_TRUE(uncut.contains(name)) << name;
        EXPECT_EQ(dataSetBefore->wrongAfter(t->dataFolder, countImportRecords(*dataSetBefore)), "");
    }
    EXPECT_GT(points, 20);
}

INSTANTIATE_TEST_SUITE_P(Errors, CountImportFailingDisk,
                         testing::Values(std::pair{"EIO", EIO}, std::pair{"ENOSPC", ENOSPC},
                                         std::pair{"EROFS", EROFS}, std::pair{"EDQUOT", EDQUOT}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace products
