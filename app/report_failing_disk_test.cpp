// A report of the shipped catalogue run from the report window of a started till, picked by name
// and taken by Enter through its fields to the run, with the disk failing for good from any write,
// flush, truncation, rename or delete of the run on, until the first box, when room is made. The
// disk is the data folder's, where the report text and its journal selection are written (the
// work folder is the data folder, as a fresh installation has it), or the program folder's, where
// the last run is kept for the next. The box names the file and says what is lost and what to do;
// the window stays usable, and the report chosen and run again there shows and leaves what an
// uncut run does, file by file.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/module_switch.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/report_window.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace app::report_failing_disk_testing {

using namespace platform::literals;
using testing_support::FailingDiskRow;

enum class Disk { Data, Program };

// The report's name typed and taken from the pick list; the focus on its first date.
void chooseReport(testing_support::TestTill& t) {
    EXPECT_EQ(t.driver.focusedName(), "akoodi3");
    t.driver.typeText("myynti tuote");
    t.driver.whenModal("cfhae", [&] {
        t.driver.pressKey(ui::kKeyDown);
        t.driver.pressKey(ui::kKeyReturn);
    });
    t.driver.pressKey(62);
    EXPECT_EQ(t.driver.focusedName(), "pvmin(0)");
}

// Enter through the fields until the report is in view or a box has stopped the run.
void enterToTheRun(testing_support::TestTill& t, const FailingDiskRow& row) {
    const std::size_t boxes = row.told.size();
    for (int step = 0;
         step < 12 && t.driver.focusedName() != "Picture2" && row.told.size() == boxes; ++step) {
        t.driver.pressKey(ui::kKeyReturn);
    }
}

FailingDiskRow runReportWithFault(std::optional<int> call, int error, Disk disk) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t, {"DALMO.MSG", "DALMO.rpt"});
    testing_support::CashSaleRoad road(*t, *t.folder);
    program.start();
    road.addCountedProduct();
    // The day's sale: one of the counted product paid in cash.
    core::switchModule(*t, core::kSaleJob);
    t.driver.typeText(std::string(testing_support::CashSaleRoad::kCountedCode) + "\r\r\r");
    EXPECT_EQ(t.driver.focusedName(), "Annettu(0)");
    t.driver.typeText(std::string(testing_support::CashSaleRoad::kPaid) + "\r\r");
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi0");
    core::switchModule(*t, core::kReportsJob);
    reports::ReportWindow& w = reports::reportWindow(*t);
    chooseReport(t);

    const std::string folder = disk == Disk::Data ? t->dataFolder : program.program.path();
    FailingDiskRow row;
    row.armAt(t, call, error, folder);
    enterToTheRun(t, row);
    row.end();
    // The report text is the one file the view reads: without it in view, the run was cut.
    const bool shown = t.driver.focusedName() == "Picture2";
    row.expectToldTruly(shown, "Raporttia ei voitu tehdä"_w, folder);
    if (!shown) {
        EXPECT_EQ(t.driver.focusedName(), "akoodi3");
        EXPECT_FALSE(w.Picture2.visible());
        chooseReport(t);
        const std::size_t boxes = row.told.size();
        enterToTheRun(t, row);
        EXPECT_EQ(row.told.size(), boxes);
    }
    EXPECT_EQ(t.driver.focusedName(), "Picture2");
    row.shown = w.Picture2.lines();
    t.driver.pressKey(ui::kKeyEscape);
    EXPECT_EQ(t.driver.focusedName(), "akoodi3");
    row.keep(t);
    return row;
}

struct ReportDiskCase {
    testing_support::DiskError error;
    Disk disk;
};

void PrintTo(const ReportDiskCase& c, std::ostream* out) {
    *out << c.error.name << (c.disk == Disk::Data ? " data" : " program");
}

class ReportFailingDisk : public testing::TestWithParam<ReportDiskCase> {};

TEST_P(ReportFailingDisk, IsToldAndTheReportRunAgainFromTheWindowIsTheUncutOne) {
    testing_support::runFailingDiskTable([](std::optional<int> call) {
        return runReportWithFault(call, GetParam().error.error, GetParam().disk);
    });
}

std::vector<ReportDiskCase> reportDiskCases() {
    std::vector<ReportDiskCase> cases;
    for (const Disk disk : {Disk::Data, Disk::Program}) {
        for (const testing_support::DiskError& error : testing_support::kDiskErrors)
            cases.push_back({error, disk});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Errors, ReportFailingDisk, testing::ValuesIn(reportDiskCases()),
                         [](const auto& info) {
                             return std::string(info.param.error.name) +
                                    (info.param.disk == Disk::Data ? "Data" : "Program");
                         });

}  // namespace app::report_failing_disk_testing
