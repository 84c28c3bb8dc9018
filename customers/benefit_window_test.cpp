#include "customers/benefit_window.h"

#include <gtest/gtest.h>

#include "core/period_dates.h"
#include "tests/support/till_fixture.h"
#include "ui/headless.h"

namespace customers {
namespace {

TEST(BenefitWindow, ShowsAndReloadsTheBenefitPeriod) {
    testing_support::TestTill t;
    ui::HeadlessUi ui;
    t->app = &ui.app;
    auto& window = ui.app.form<BenefitWindow>();
    t->periodDates.benefitStart = 40000;
    t->periodDates.benefitEnd = 40000;
    EXPECT_EQ(core::stepPeriodDate(*t, 2, 1), "07.07.2009");
    EXPECT_EQ(core::stepPeriodDate(*t, 3, 30000), "31.12.2078");
    EXPECT_EQ(window.pvmin[2].text(), "07.07.2009");
    EXPECT_EQ(window.pvmin[2].tag(), " 40001");
    EXPECT_EQ(window.pvmin[3].tag(), " 65380");

    // A benefit shown from its file: the window's tags are the period of record.
    window.pvmin[2].setTag(" 41000");
    window.pvmin[3].setTag(" 41030");
    EXPECT_EQ(core::stepPeriodDate(*t, -3, 2), "01.04.2012");
    EXPECT_EQ(core::stepPeriodDate(*t, -3, 3), "01.05.2012");
}

}  // namespace
}  // namespace customers
