/*
 * Steps the till's period dates and checks that the report window's fields follow in both text and
 * tag, then that a tag set by hand finds its way back into the dates.
 */
#include "reports/report_window.h"

#include <gtest/gtest.h>

#include "core/period_dates.h"
#include "tests/support/till_fixture.h"
#include "ui/headless.h"

namespace reports {
namespace {

TEST(ReportWindow, ShowsTheReportDatesInItsFields) {
    testing_support::TestTill t;
    ui::HeadlessUi ui;
    t->app = &ui.app;
    auto& window = ui.app.form<ReportWindow>();
    t->periodDates = {.reportFrom = 40300,
                      .reportTo = 40300,
                      .reportAsOfDate = 40300,
                      .firstJournalDate = 40000,
                      .lastJournalDate = 40300};
    struct Case {
        int16_t operation;
        int16_t days;
        int field;
        const char* text;
        const char* tag;
    };
    // All dates start at 40300, so a step of -1 gives 40299. A step of -3000 would reach 37300,
    // but stops at firstJournalDate, 40000.
    for (const Case& c :
         {Case{0, -1, 0, "01.05.2010", " 40299"}, Case{1, -1, 1, "01.05.2010", " 40299"},
          Case{4, -3000, 4, "06.07.2009", " 40000"}}) {
        EXPECT_EQ(core::stepPeriodDate(*t, c.operation, c.days), c.text);
        EXPECT_EQ(window.pvmin[c.field].text(), c.text) << c.field;
        EXPECT_EQ(window.pvmin[c.field].tag(), c.tag) << c.field;
    }
    // A step of 0 days takes reportFrom from the field's tag.
    window.pvmin[0].setTag(" 40100");
    core::stepPeriodDate(*t, -5, 0);
    EXPECT_EQ(t->periodDates.reportFrom, 40100);
}

}  // namespace
}  // namespace reports
