// A cash sale printed on a receipt printer, with each kind of entry that is no file of the till's
// own (a FIFO, a socket, a device, a folder, a symbolic link, a hard link) laid beforehand at each
// work name the sale writes through: the owed receipt's mark in the work folder, the receipt
// spool and its hand-over record in the program folder. At till 01 as a first start lays it out
// (its work folder the data folder) and at a till with a work folder of its own, the sale is
// stored and printed once, the data set is byte for byte that of a sale with nothing laid, and
// what was laid is moved aside as it is and named in Finnish. Each sale runs in a child process
// waited for far longer than a sale takes, so that a till caught on a pipe fails its case alone.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "core/module_switch.h"
#include "core/program_exit.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "tests/support/bounded_child.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/fresh_start.h"
#include "tests/support/handover_record_file.h"
#include "tests/support/kill_table.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "tests/support/told_in_child.h"

namespace app::work_name_kinds_testing {

using testing_support::CashSaleRoad;
using testing_support::PlantedKind;

// A work name the sale writes through, in the till's work folder or in its program folder.
struct WorkName {
    const char* name;
    bool inProgramFolder;
};

// The owed receipt's mark of till 01, the receipt spool the sale's print goes into and its
// hand-over record.
const WorkName kWorkNames[] = {
    {"DALMO.01K~", false}, {"DALMO.KPA~", true}, {"DALMO.KPA.KESKEN~", true}};

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The data set's own files, without what the sale set aside.
testing_support::FolderBytes dataSetFiles(const std::string& folder) {
    testing_support::FolderBytes files = testing_support::folderBytes(folder);
    std::erase_if(files, [](const auto& file) {
        return !testing_support::isDataSetFile(file.first) ||
               file.first.find(".VIALLINEN") != std::string::npos ||
               (file.first == "DALMO.UND" && file.second.empty());
    });
    return files;
}

struct Sale {
    bool ended = false;
    // "paid" or "open", and the boxes shown.
    std::string said;
    testing_support::FolderBytes stored;
    std::size_t receipts = 0;
    // What stands at the work name after the sale, and at its first aside name.
    unsigned atWorkName = 0;
    unsigned aside = 0;
    std::string outside;
};

// Till 01 started as a user starts it, selling the two products for 50 in a child process, with
// `kind` laid at `work` before the payment (nothing without it); `ownFolder` gives the till a work
// folder of its own.
Sale sell(bool ownFolder, const WorkName& work, const PlantedKind* kind) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    CashSaleRoad road(*t, *t.folder);
    program.start();
    if (ownFolder) t->workFolder = t.folder->subfolder("kassa1");
    road.setSaleStart();
    road.addCountedProduct();
    testing_support::typeTheSale(t);

    // The hand-over record's work name lies with the record, in the user's state folder.
    const bool record = std::string(work.name).ends_with(".KESKEN~");
    if (record) platform::makeOwnFolder(testing_support::handOverRecordFolder(*t));
    const std::string path = (record                 ? testing_support::handOverRecordFolder(*t)
                              : work.inProgramFolder ? t->programFolder
                                                     : t->workFolder) +
                             work.name;
    const testing_support::TempFolder outside;
    testing_support::writeBytes(outside.file("arvokas.txt"), "arvokas");
    // A hard link stays on the file system of its name.
    const std::string linked = t.folder->file("arvokas.txt");
    testing_support::writeBytes(linked, "arvokas");
    if (kind != nullptr) {
        testing_support::plant(
            *kind, path, *kind == PlantedKind::HardLink ? linked : outside.file("arvokas.txt"));
    }
    t.boxes.clear();
    // The till that pays lives in the child: the parent holds none of its files.
    t->files.closeAll();
    t->instanceLock.reset();
    const testing_support::ChildOutcome outcome = testing_support::runInChild([&] {
        try {
            t.driver.typeText(std::string(CashSaleRoad::kPaid) + "\r");
        } catch (const core::ProgramExit&) {
            return testing_support::toldBy(t, "program ended");
        }
        const bool paid = t->sale.saleLineCount == 0 && t.driver.focusedName() == "mop(0)";
        t.driver.pressKey(ui::kKeyReturn);
        t->files.closeAll();
        return testing_support::toldBy(t, paid ? "paid" : "open");
    });
    Sale sale;
    sale.ended = outcome.ended;
    sale.said = outcome.said;
    sale.stored = dataSetFiles(t->dataFolder);
    sale.receipts = countOf(road.printed(), " Y=");
    sale.atWorkName = testing_support::kindAt(path);
    sale.aside = testing_support::kindAt(path + ".VIALLINEN");
    sale.outside = testing_support::readBytes(outside.file("arvokas.txt")) + "/" +
                   testing_support::readBytes(linked);
    return sale;
}

class WorkNameKinds : public testing::TestWithParam<WorkName> {};

TEST_P(WorkNameKinds, TheSaleIsStoredAndPrintedOnceAndWhatWasLaidGoesAsideNamed) {
    const WorkName& work = GetParam();
    for (const bool ownFolder : {false, true}) {
        SCOPED_TRACE(ownFolder ? "a work folder of its own" : "the work folder the data folder");
        const Sale untouched = sell(ownFolder, work, nullptr);
        ASSERT_TRUE(untouched.ended);
        ASSERT_EQ(untouched.said, "paid") << platform::toUtf8(untouched.said);
        ASSERT_EQ(untouched.receipts, 1u);
        for (const PlantedKind kind : testing_support::plantableKinds()) {
            SCOPED_TRACE(testing_support::describe(kind));
            const Sale sale = sell(ownFolder, work, &kind);
            ASSERT_TRUE(sale.ended) << "hung or died: " << platform::toUtf8(sale.said);
            const std::vector<std::string> boxes = testing_support::boxesOf(sale.said);
            SCOPED_TRACE("told:" + testing_support::boxesInUtf8(boxes));
            EXPECT_TRUE(sale.said.starts_with("paid"));
            EXPECT_EQ(sale.stored, untouched.stored);
            EXPECT_EQ(sale.receipts, 1u);
            EXPECT_EQ(sale.outside, "arvokas/arvokas");
            // Moved as it is, the name free again; named with what it is and where it went.
            EXPECT_EQ(sale.atWorkName, 0u);
            EXPECT_NE(sale.aside, 0u);
            bool named = false;
            for (const std::string& box : boxes) {
                EXPECT_EQ(box.find("ei tallennettu"), std::string::npos);
                named = named ||
                        (box.find(std::string(work.name) + ".VIALLINEN") != std::string::npos &&
                         box.find(testing_support::toldAs(kind)) != std::string::npos);
            }
            EXPECT_TRUE(named);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SaleWorkNames, WorkNameKinds, testing::ValuesIn(kWorkNames),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name;
                         });

}  // namespace app::work_name_kinds_testing
