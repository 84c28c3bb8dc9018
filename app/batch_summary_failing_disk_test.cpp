// The last card batch's summary DALMO.015 moved on into DALMO.P15, where it waits for the feedback
// reading, at the first login of a till that settles cards, in the layout a fresh installation has
// (till 01, its work folder the data folder), with the data folder's disk failing for good from
// any write, flush, truncation, rename or delete of the login on, room made at the first box and
// the code typed again: the summary stands once at the end of DALMO.P15, after what waited there,
// DALMO.015 is gone, and every file is as an uncut login leaves it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "tests/support/failing_first_login.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"

namespace app::batch_summary_failing_disk_testing {

using namespace platform::literals;
using testing_support::FailingDiskRow;

const std::string kSummary = "ERÄ 01001 LIIKEPANKKI\r\nYHTEENSÄ          10,00\r\n"_w;
const std::string kWaiting = "ERÄ 01000 LIIKEPANKKI\r\n"_w;

FailingDiskRow loginMovingSummary(std::optional<int> call, int error) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    testing_support::ReceiptDevice printer(*t, program.executable.file("lpt1.prn"));
    FailingDiskRow row = testing_support::firstLoginWithFault(
        t, program, call, error, [&](const std::string& folder) {
            // A settlement bank chosen, and no batch file named, so none waits unsent.
            core::manageDataFiles(*t, 0);
            core::WriteModeScope bracket(*t);
            t->bankSettings.settlementBank = "12";
            core::writeRecord(t->files.at(core::kSystemSlot), 4, t->bankSettings);
            bracket.commit();
            t->files.closeAll();
            testing_support::writeBytes(folder + "DALMO.015", kSummary);
            testing_support::writeBytes(folder + "DALMO.P15", kWaiting);
        });
    // What any till finds once the login has ended: a change it left to finish is finished.
    testing_support::seenByAnotherTill(t, [](core::Till&) { return true; });
    row.keep(t);
    return row;
}

class BatchSummaryFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(BatchSummaryFailingDisk, MovesOnceAndTheCodeTypedAgainLogsIn) {
    const FailingDiskRow uncut = loginMovingSummary(std::nullopt, 0);
    ASSERT_TRUE(uncut.files.contains("DALMO.P15"));
    EXPECT_EQ(uncut.files.at("DALMO.P15"), kWaiting + kSummary);
    EXPECT_FALSE(uncut.files.contains("DALMO.015"));
    testing_support::runFailingDiskTable(
        [](std::optional<int> call) { return loginMovingSummary(call, GetParam().error); });
}

INSTANTIATE_TEST_SUITE_P(Errors, BatchSummaryFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::batch_summary_failing_disk_testing
