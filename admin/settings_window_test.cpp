/*
 * Runs the settings window headless against a test till and checks two values it keeps for other
 * modules: the purge limit date and the centred receipt end text. The date is driven through
 * core::stepPeriodDate and read back three ways, as the earliest limit, the shown text and the day
 * number behind it. The end text goes from the receipt settings through luesivut into tekstilista.
 */
#include "admin/settings_window.h"

#include <gtest/gtest.h>

#include "core/journal.h"
#include "core/period_dates.h"
#include "core/period_fields.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "tests/support/period_day_tag.h"
#include "tests/support/till_fixture.h"
#include "ui/headless.h"

namespace admin {
namespace {

TEST(SettingsWindow, PurgePageShowsTheEarliestPurgeLimit) {
    testing_support::TestTill t;
    ui::HeadlessUi ui;
    t->app = &ui.app;
    auto& window = ui.app.form<SettingsWindow>(*t);
    t.clock->set(40310.5);
    core::manageDataFiles(*t, 0);
    core::enterWriteMode(*t);
    core::LogRecord record;
    record.setType(core::LogRecordType::SaleLine);
    // The fraction puts the sale late on day 40000 (06.07.2009). The limit must come from the
    // whole day: 40000 - 1 = 39999, while rounding 40000.9 up would give 40000.
    record.eventTime = 40000.9;
    core::appendLogRecord(*t, record);
    core::leaveWriteMode(*t);

    core::stepPeriodDate(*t, -1, 0);
    EXPECT_EQ(testing_support::periodDayTag(*window.earliestPurgeLimit()), " 39999");
    EXPECT_EQ(window.pvmix.text(), "05.07.2009");
    EXPECT_EQ(testing_support::periodDayTag(
                  window.shownPeriodDays().day(core::PeriodField::PurgeLimitDate)),
              " 39999");
    // 3000 days on from 39999 would be 42999, but the step stops at the clock's day, 40310
    // (12.05.2010).
    EXPECT_EQ(core::stepPeriodDate(*t, 6, 3000), "12.05.2010");
    EXPECT_EQ(testing_support::periodDayTag(
                  window.shownPeriodDays().day(core::PeriodField::PurgeLimitDate)),
              " 40310");
}

TEST(SettingsWindow, ReceiptEndTextIsCentredWithTheSellerInPlaceOfTheAt) {
    using namespace platform::literals;
    testing_support::TestTill t;
    ui::HeadlessUi ui;
    t->app = &ui.app;
    auto& window = ui.app.form<SettingsWindow>(*t);
    t->signIn.sellerName = "ANNA AHO";
    const auto endText = [&] {
        std::vector<std::string> lines;
        for (int row = 0; row < window.tekstilista.listCount(); ++row)
            lines.push_back(window.tekstilista.list(row));
        return lines;
    };

    // " @" is not exactly "@", so it stays a sign; its blank is dropped before centring, and the
    // odd one of the 37 blanks goes to the right (18 and 19).
    t->receiptSettings.receiptTextLines = "KIITOS\r\n@\r\n\r\n @\r\n" + std::string(40, 'X');
    window.luesivut(*t);
    EXPECT_EQ(endText(), (std::vector<std::string>{
                             std::string(16, ' ') + "KIITOS" + std::string(16, ' '),
                             std::string(15, ' ') + "ANNA AHO" + std::string(15, ' '),
                             std::string(38, ' '),
                             std::string(18, ' ') + "@" + std::string(19, ' '),
                             " " + std::string(36, 'X') + " ",
                         }));

    // An empty line inside a text gives a row of blanks, but an empty text gives no row.
    window.Tekstirivit.setText("");
    window.lopputeksti(*t);
    EXPECT_TRUE(endText().empty());
}

}  // namespace
}  // namespace admin
