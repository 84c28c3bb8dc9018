// A new campaign saved in the campaign window of a started till, as the user keys it, with the
// data folder's disk (the work folder's too, as a fresh installation has them) failing for good
// from any write, flush, truncation, rename or delete of the save on, until the first box, when
// room is made: the box says whether the campaign is stored, the window stays on its last limit
// box when it is not, and the user's next Enter there leaves what an uncut save leaves, file by
// file: the campaign's number taken once, its file with its limits, the benefit table, and the
// campaign printed once.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/key_register.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/benefit_window.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/file_calls.h"
#include "tests/support/started_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace app::campaign_save_failing_disk_testing {

using namespace platform::literals;
using testing_support::FailingDiskRow;

// The fault armed for the saving Enter under the data folder given; none when it is empty.
using Fault = std::function<std::function<bool()>(const std::string& dataFolder)>;

// Campaign SYKSY at 10 % for the customer group VAKIOT, typed in up to its last limit box, whose
// Enter saves it with `fault` armed. A campaign told as not stored is saved by the next Enter on
// the last box, where the window leaves the user.
FailingDiskRow saveWithFault(const Fault& fault) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    testing_support::CashSaleRoad road(*t, *t.folder);
    program.start();
    {
        core::WriteModeScope bracket(*t);
        core::findOrCreateKeyRecord(*t, "CVAKIOT");
    }
    core::switchModule(*t, core::kBenefitsJob);
    customers::BenefitWindow& w = t.app.form<customers::BenefitWindow>(*t);
    EXPECT_EQ(t.driver.focusedName(), "akoodi4");
    // Name, the two dates as proposed, 10 %, no price, the group box ticked with VAKIOT typed in
    // its search field, back to the box and on to the last one.
    t.driver.typeText("SYKSY\r\r\r10\r\r");
    EXPECT_EQ(t.driver.focusedName(), "pvc(10)");
    t.driver.pressKey(ui::kKeySpace);
    t.driver.typeText("vakiot\r");
    t.driver.pressKey(ui::kKeyDown);
    t.driver.typeText("\r\r\r");
    EXPECT_EQ(t.driver.focusedName(), "pvc(13)");

    FailingDiskRow row;
    const std::string disk = std::filesystem::canonical(t->dataFolder).string() + "/";
    row.armWith(t, fault ? [&] { return fault(disk); } : std::function<std::function<bool()>()>());
    t.driver.pressKey(ui::kKeyReturn);
    row.end();
    const bool stored = testing_support::seenByAnotherTill(
        t, [](core::Till& other) { return platform::fileExists(other.dataFolder + "a0001.0ET"); });
    if (!row.told.empty()) {
        row.expectToldTruly(stored, "Kampanjaa ei tallennettu"_w, t->dataFolder);
        if (!stored) {
            // Still open on the last box, the campaign as typed and not yet numbered.
            EXPECT_EQ(t.driver.focusedName(), "pvc(13)");
            EXPECT_EQ(w.akoodi4.text(), "SYKSY");
            EXPECT_EQ(w.campaignNumber(), "");
            const std::size_t boxes = row.told.size();
            t.driver.pressKey(ui::kKeyReturn);
            EXPECT_EQ(row.told.size(), boxes);
        }
    }
    EXPECT_EQ(t.driver.focusedName(), "akoodi4");
    EXPECT_EQ(w.akoodi4.text(), "");
    // The till's next change finishes what a box said the disk did not confirm.
    {
        core::WriteModeScope next(*t);
        next.leave();
    }
    // The campaign keeps its limit: customer group VAKIOT only.
    EXPECT_NE(testing_support::readBytes(t->dataFolder + "a0001.0ET").find("\r\n*\r\nC0"),
              std::string::npos);
    row.printed = testing_support::occurrences(road.printed(), "KAMPANJA : SYKSY");
    EXPECT_EQ(row.printed, 1u);
    row.keep(t);
    return row;
}

class CampaignSaveFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(CampaignSaveFailingDisk, IsToldTrulyAndTheNextEnterStoresAndPrintsTheCampaignOnce) {
    testing_support::runFailingDiskTable([](std::optional<int> call) {
        if (!call) return saveWithFault(nullptr);
        return saveWithFault([&](const std::string& disk) {
            return testing_support::armFailingDisk(*call, GetParam().error, disk);
        });
    });
}

// One flush in the data folder failing once, anywhere in the save (the benefit table's rebuild
// too), and the disk well again: the campaign is stored with its table or told as not stored,
// never stored beside the table it had before.
TEST(CampaignSaveFailingFlush, IsToldTrulyAndTheNextEnterStoresTheCampaignWithItsTable) {
    testing_support::runFailingDiskTable([](std::optional<int> flush) {
        if (!flush) return saveWithFault(nullptr);
        return saveWithFault([&](const std::string& disk) {
            return testing_support::armFailingFlush(*flush, disk);
        });
    });
}

INSTANTIATE_TEST_SUITE_P(Errors, CampaignSaveFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::campaign_save_failing_disk_testing
