// The drawer on a raw queue whose print system takes each job but answers after the till's limit,
// as the cashier meets it from the keyboard on the started program: a cash sale (its receipt, then
// its drawer kick), then the drawer key on the next sale's code field. The print system took every
// job, so the drawer opened for the sale; the key's own kick must reach the queue too, once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "devices/devices_state.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/recording_printers.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace app {
namespace {

using testing_support::CashSaleRoad;
using testing_support::kKick;

// How many times the kick's bytes stand in what the queue took from its job `first` on.
int kicksIn(const std::vector<testing_support::RawJob>& jobs, std::size_t first) {
    int kicks = 0;
    for (std::size_t n = first; n < jobs.size(); ++n) {
        const testing_support::RawJob& job = jobs[n];
        for (std::size_t at = job.bytes.find(kKick); at != std::string::npos;
             at = job.bytes.find(kKick, at + kKick.size()))
            ++kicks;
    }
    return kicks;
}

TEST(LateKickRoad, TheDrawerKeyAfterASaleWhoseKickWasAnsweredLateSendsItsOwnKick) {
    for (const char* kickFirst : {"Off", "On"}) {
        SCOPED_TRACE(std::string("the kick before the receipt: ") + kickFirst);
        testing_support::TestTill t;
        testing_support::StartedProgram program(t);
        CashSaleRoad road(*t, *t.folder);
        testing_support::FakePrintQueues queues;
        queues.queues = {"kuitti"};
        t->registry.set("Kuitit", "Portti", "RAW");
        t->registry.set("Kuitit", "Kirjoitin", "kuitti");
        t->registry.set("Kuitit", "LaatikkoEnsin", kickFirst);
        t->registry.set("Kuitit", "Avain", "L");
        t->devices.printQueues = &queues;
        program.start();
        road.addCountedProduct();
        t.app.form<admin::SettingsWindow>(*t).Chk[0].setValue(ui::kChecked);
        core::switchModule(*t, core::kSaleJob);
        // The queue numbers its jobs by their order: those of the start stay.
        const std::size_t first = queues.jobs.size();

        queues.answersLate = true;
        t.driver.typeText(std::string(CashSaleRoad::kCountedCode) + "\r");
        ASSERT_EQ(t.driver.focusedName(), "Mkpl");
        t.driver.pressKey(ui::kKeyReturn);
        t.driver.pressKey(ui::kKeyReturn);
        ASSERT_EQ(t.driver.focusedName(), "Annettu(0)");
        t.driver.typeText(std::string(CashSaleRoad::kPaid) + "\r");
        ASSERT_EQ(t.driver.focusedName(), "mop(0)");
        EXPECT_EQ(kicksIn(queues.jobs, first), 1);

        queues.answersLate = false;
        t.driver.pressKey(ui::kKeyReturn);
        ASSERT_EQ(t.driver.focusedName(), "Tkoodi0");
        t.driver.pressKey('L', ui::kShiftMask | ui::kCtrlMask);
        EXPECT_EQ(kicksIn(queues.jobs, first), 2);
        ASSERT_FALSE(queues.jobs.empty());
        EXPECT_EQ(queues.jobs.back().bytes, kKick);
        EXPECT_FALSE(std::filesystem::exists(program.program.file("DALMO.KPX")));
    }
}

}  // namespace
}  // namespace app
