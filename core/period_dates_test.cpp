/*
 * Drives stepPeriodDate by its operation numbers and checks three places after it: the dates in
 * the till, the text in the fields and the day kept beside each text. Three small forms stand in
 * for the windows and are found through the PeriodDateFields interface. The fixture fills a
 * journal with chosen times and sets the clock, which together fix the limits. A test writes its
 * journal first and then runs operation -1, since the dates are taken from the journal at that
 * moment.
 */
#include "core/period_dates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/journal.h"
#include "core/period_fields.h"
#include "core/record_files.h"
#include "tests/support/till_fixture.h"
#include "ui/controls.h"
#include "ui/headless.h"

namespace core {
namespace {

// The windows' date fields as the date code finds them, through PeriodDateFields.
class ReportFields : public ui::Form, public PeriodDateFields {
  public:
    // The indexes are the operation numbers of the report dates, which lets the fixture look a
    // field up by its operation.
    explicit ReportFields(ui::Application& app) : Form(app, "cfrap") {
        for (int i : {0, 1, 4}) pvmin.add(i);
    }
    ui::ControlArray<ui::TextBox> pvmin{*this, "pvmin"};

    // Null for a date this form lacks makes the search go on to the next window.
    ui::TextBox* periodDateField(PeriodField field) override {
        switch (field) {
            case PeriodField::ReportFrom:
                return &pvmin[0];
            case PeriodField::ReportTo:
                return &pvmin[1];
            case PeriodField::ReportAsOfDate:
                return &pvmin[4];
            default:
                return nullptr;
        }
    }
    ShownPeriodDays& shownPeriodDays() override { return days; }
    // Null makes setEarliestPurgeLimit pass this form over, so the limit ends up in PurgeFields.
    std::optional<double>* earliestPurgeLimit() override { return nullptr; }
    ShownPeriodDays days;
};

// Holds only the benefit dates, at indexes 2 for the end and 3 for the start, again the operation
// numbers.
class BenefitFields : public ui::Form, public PeriodDateFields {
  public:
    explicit BenefitFields(ui::Application& app) : Form(app, "cfase") {
        for (int i : {2, 3}) pvmin.add(i);
    }
    ui::ControlArray<ui::TextBox> pvmin{*this, "pvmin"};

    ui::TextBox* periodDateField(PeriodField field) override {
        if (field == PeriodField::BenefitEnd) return &pvmin[2];
        return field == PeriodField::BenefitStart ? &pvmin[3] : nullptr;
    }
    ShownPeriodDays& shownPeriodDays() override { return days; }
    std::optional<double>* earliestPurgeLimit() override { return nullptr; }
    ShownPeriodDays days;
};

// The one form here with a place for the earliest purge limit, which is kept apart from the day
// the field shows.
class PurgeFields : public ui::Form, public PeriodDateFields {
  public:
    explicit PurgeFields(ui::Application& app) : Form(app, "kassa2") {}
    ui::TextBox pvmix{*this, "pvmix"};

    ui::TextBox* periodDateField(PeriodField field) override {
        return field == PeriodField::PurgeLimitDate ? &pvmix : nullptr;
    }
    ShownPeriodDays& shownPeriodDays() override { return days; }
    std::optional<double>* earliestPurgeLimit() override { return &earliestLimit; }
    ShownPeriodDays days;
    std::optional<double> earliestLimit;
};

// The journal spans 300 days and ends ten days before today, so that a stop at the journal's end
// and a stop at today give different dates.
constexpr double kFirstDay = 40000;  // 06.07.2009
constexpr double kLastDay = 40300;   // 02.05.2010
constexpr double kToday = 40310;     // 12.05.2010

class PeriodDatesTest : public ::testing::Test {
  protected:
    // The forms are made before any test body runs, so the date code finds them once the till has
    // its app. The clock stands at 40310.4 to show that the time of day is dropped.
    PeriodDatesTest()
        : report(ui.app.form<ReportFields>()),
          benefit(ui.app.form<BenefitFields>()),
          purge(ui.app.form<PurgeFields>()) {
        t->app = &ui.app;
        t.clock->set(kToday + 0.4);
        manageDataFiles(*t, 0);
    }

    // Only the first and last times matter to the limits. The write mode is left before the dates
    // are read, because journalDays goes by the count of committed records.
    void journalOf(const std::vector<double>& times) {
        enterWriteMode(*t);
        for (double time : times) {
            LogRecord record;
            record.setType(LogRecordType::SaleLine);
            record.eventTime = time;
            appendLogRecord(*t, record);
        }
        leaveWriteMode(*t);
    }

    // Operations 0, 1 and 4 fall to the default and index the report form directly; another number
    // without a field must not be passed.
    ui::TextBox& field(int operation) {
        switch (operation) {
            case 2:
            case 3:
                return benefit.pvmin[operation];
            case 6:
                return purge.pvmix;
            default:
                return report.pvmin[operation];
        }
    }

    // The day the field of `operation` shows, in the text form the last report file keeps.
    std::string shownTag(int operation) {
        switch (operation) {
            case 2:
                return tagOf(benefit.days.day(PeriodField::BenefitEnd));
            case 3:
                return tagOf(benefit.days.day(PeriodField::BenefitStart));
            case 6:
                return tagOf(purge.days.day(PeriodField::PurgeLimitDate));
            case 0:
                return tagOf(report.days.day(PeriodField::ReportFrom));
            case 1:
                return tagOf(report.days.day(PeriodField::ReportTo));
            default:
                return tagOf(report.days.day(PeriodField::ReportAsOfDate));
        }
    }
    static std::string tagOf(std::optional<double> day) { return day ? dayNumberTag(*day) : ""; }

    testing_support::TestTill t;
    // Must stay declared before the three references below, which are bound to forms made by its
    // app; members are initialised in the order of declaration.
    ui::HeadlessUi ui;
    ReportFields& report;
    BenefitFields& benefit;
    PurgeFields& purge;
};

TEST_F(PeriodDatesTest, InitialisingSetsEveryDateFromTheJournal) {
    // The fractions must vanish, and the middle record must leave no trace in the dates.
    journalOf({kFirstDay + 0.9, 40100.5, kLastDay + 0.75});
    EXPECT_EQ(stepPeriodDate(*t, -1, 0), "");
    for (int operation : {0, 1, 2, 3, 4}) {
        EXPECT_EQ(field(operation).text(), "02.05.2010") << operation;
        EXPECT_EQ(shownTag(operation), " 40300") << operation;
    }
    EXPECT_EQ(purge.pvmix.text(), "05.07.2009");
    EXPECT_EQ(shownTag(6), " 39999");
    EXPECT_EQ(tagOf(purge.earliestLimit), " 39999");
    const PeriodDates& p = t->periodDates;
    EXPECT_EQ(p.firstJournalDate, kFirstDay);
    EXPECT_EQ(p.lastJournalDate, kLastDay);
    EXPECT_EQ(p.purgeLimitDate, kFirstDay - 1);

    // A second run starts again from the journal, so the limits become 39990 and 40310.
    stepPeriodDate(*t, -1, 10);
    EXPECT_EQ(t->periodDates.firstJournalDate, kFirstDay - 10);
    EXPECT_EQ(t->periodDates.lastJournalDate, kLastDay + 10);
    EXPECT_EQ(tagOf(purge.earliestLimit), " 39999");  // the widening is not the purge page's limit
}

TEST_F(PeriodDatesTest, StepsStayWithinTheirLimits) {
    journalOf({kFirstDay + 0.9, kLastDay + 0.75});
    // `help` is the last help number shown: 39 for a free step, 46 when a limit stopped it.
    struct Case {
        const char* name;
        int16_t operation;
        int16_t days;
        const char* date;
        const char* tag;
        int16_t help;
    };
    // Each case starts with the report and benefit dates at 40300 and the purge limit at 39999. So
    // -300 lands exactly on 40000 and 311 exactly on today, 40310, both with help 39, while 30000
    // would give a benefit end of 70300 and is cut to 65380.
    const std::vector<Case> cases = {
        {"report start stops at the first journal day", 0, -3000, "06.07.2009", " 40000", 46},
        {"report start lands on the first journal day", 0, -300, "06.07.2009", " 40000", 39},
        {"report start cannot pass the report end", 0, 1, "02.05.2010", " 40300", 46},
        {"report start steps freely", 0, -30, "02.04.2010", " 40270", 39},
        {"report end stops at the last journal day", 1, 365, "02.05.2010", " 40300", 46},
        {"report end cannot go below report start", 1, -1, "02.05.2010", " 40300", 46},
        {"single date stops at the first journal day", 4, -3000, "06.07.2009", " 40000", 46},
        {"single date stops at the last journal day", 4, 1, "02.05.2010", " 40300", 46},
        {"benefit start stops at 13.09.1996", 3, -30000, "13.09.1996", " 35321", 46},
        {"benefit start may leave the journal", 3, 3000, "19.07.2018", " 43300", 39},
        {"benefit end below 13.09.1996 takes the start", 2, -30000, "02.05.2010", " 40300", 46},
        {"benefit end stops at 31.12.2078", 2, 30000, "31.12.2078", " 65380", 46},
        {"purge limit stops at today", 6, 3000, "12.05.2010", " 40310", 46},
        {"purge limit lands on today", 6, 311, "12.05.2010", " 40310", 39},
        {"purge limit stops the day before the journal", 6, -1, "05.07.2009", " 39999", 46},
    };
    for (const Case& c : cases) {
        // Sets the dates back, so that no case depends on the one before it, and clears the help
        // number, so that the one checked comes from this step.
        stepPeriodDate(*t, -1, 0);
        t->lastFieldHelp = 0;
        EXPECT_EQ(stepPeriodDate(*t, c.operation, c.days), c.date) << c.name;
        EXPECT_EQ(field(c.operation).text(), c.date) << c.name;
        EXPECT_EQ(shownTag(c.operation), c.tag) << c.name;
        EXPECT_EQ(t->lastFieldHelp, c.help) << c.name;
    }
}

TEST_F(PeriodDatesTest, ReportEndCannotGoBelowReportStart) {
    journalOf({kFirstDay + 0.9, kLastDay + 0.75});
    stepPeriodDate(*t, -1, 0);
    // Moves the start to 40200 first, so that the end's lower limit differs from both journal
    // days. The end then goes to 37300 and is raised to 40200.
    EXPECT_EQ(stepPeriodDate(*t, 0, -100), "22.01.2010");
    EXPECT_EQ(stepPeriodDate(*t, 1, -3000), "22.01.2010");
    EXPECT_EQ(t->lastFieldHelp, 46);
    EXPECT_EQ(t->periodDates.reportTo, t->periodDates.reportFrom);
}

TEST_F(PeriodDatesTest, UpperLimitDecidesWhenBothAreCrossed) {
    // Another till's clock ran ahead: the journal starts after this till's today.
    journalOf({kFirstDay + 0.9, kLastDay + 0.75});
    // Today becomes 39500, below the purge date's lower limit of 39999. The step to 39998 is
    // raised to 39999 by the lower check and then cut to 39500 by the upper one.
    t.clock->set(kFirstDay - 500);
    stepPeriodDate(*t, -1, 0);
    EXPECT_EQ(stepPeriodDate(*t, 6, -1), "22.02.2008");
    EXPECT_EQ(t->periodDates.purgeLimitDate, kFirstDay - 500);
}

TEST_F(PeriodDatesTest, FixingAtTheLastDayHoldsEveryReportDateThere) {
    journalOf({kFirstDay + 0.9, kLastDay + 0.75});
    stepPeriodDate(*t, -1, 0);
    // Takes the purge limit from 39999 to 40029, a value that shows below whether operation -2
    // touched it.
    stepPeriodDate(*t, 6, 30);
    EXPECT_EQ(stepPeriodDate(*t, -2, 0), "");
    EXPECT_EQ(t->periodDates.firstJournalDate, kLastDay);
    // Both limits are now 40300, so a step down is brought straight back.
    EXPECT_EQ(stepPeriodDate(*t, 0, -3000), "02.05.2010");
    EXPECT_EQ(t->lastFieldHelp, 46);
    EXPECT_EQ(stepPeriodDate(*t, 4, -1), "02.05.2010");
    EXPECT_EQ(shownTag(6), " 40029");  // the purge limit is not the report window's

    // Some reports may look 1800 days past the journal.
    EXPECT_EQ(stepPeriodDate(*t, -4, 0), "");
    // The upper limit is 40300 + 1800 = 42100, and the step to 43300 is cut to it.
    EXPECT_EQ(stepPeriodDate(*t, 1, 3000), "06.04.2015");
    EXPECT_EQ(shownTag(1), " 42100");
}

TEST_F(PeriodDatesTest, ReloadingTakesTheDayTheFieldShows) {
    journalOf({kFirstDay + 0.9, kLastDay + 0.75});
    stepPeriodDate(*t, -1, 0);
    // Sets the kept day without the text, so the two disagree and the result shows which one is
    // read.
    benefit.days.set(PeriodField::BenefitEnd, 41000);
    benefit.days.set(PeriodField::BenefitStart, std::nullopt);
    EXPECT_EQ(stepPeriodDate(*t, -3, 2), "01.04.2012");
    EXPECT_EQ(t->periodDates.benefitEnd, 41000);
    EXPECT_EQ(stepPeriodDate(*t, -3, 3), "30.12.1899");  // a day never shown reads as 0
    EXPECT_EQ(t->periodDates.benefitStart, 0);
    EXPECT_EQ(benefit.pvmin[2].text(), "02.05.2010");  // the text is the caller's to set

    // Operation -5 returns no text, so the stored date is the only sign that it worked.
    report.days.set(PeriodField::ReportFrom, 40100);
    EXPECT_EQ(stepPeriodDate(*t, -5, 0), "");
    EXPECT_EQ(t->periodDates.reportFrom, 40100);

    const PeriodDates before = t->periodDates;
    // None of these pairs names anything to do: -3 knows only 2 and 3 as `days`, and the other
    // numbers lie in the gap at 5 or outside the range.
    for (auto [operation, days] : {std::pair{-3, 4}, {5, 10}, {7, 10}, {-6, 0}, {100, 1}})
        EXPECT_EQ(stepPeriodDate(*t, operation, days), "") << operation << " " << days;
    EXPECT_EQ(t->periodDates.reportFrom, before.reportFrom);
    EXPECT_EQ(t->periodDates.benefitStart, before.benefitStart);
    EXPECT_EQ(t->periodDates.lastJournalDate, before.lastJournalDate);
}

// With first and last day both today, 40310, the purge limit is 40309 and the report end cannot
// move on.
TEST_F(PeriodDatesTest, EmptyJournalCountsAsToday) {
    stepPeriodDate(*t, -1, 0);
    EXPECT_EQ(field(0).text(), "12.05.2010");
    EXPECT_EQ(tagOf(purge.earliestLimit), " 40309");
    EXPECT_EQ(stepPeriodDate(*t, 1, 1), "12.05.2010");
}

// No app is set here, so there is no field to write or read. The step still changes the stored
// date, 40000 + 7 = 40007, but a reload finds no day and puts 0 in its place. The benefit limits
// are fixed days, so operation -1 is not needed first.
TEST(PeriodDatesWithoutWindows, StepsAndReloadsWithoutFields) {
    testing_support::TestTill t;
    t->periodDates.benefitEnd = 40000;
    EXPECT_EQ(stepPeriodDate(*t, 2, 7), "13.07.2009");
    EXPECT_EQ(stepPeriodDate(*t, -3, 2), "30.12.1899");
    EXPECT_EQ(dayNumberTag(40300), " 40300");
    EXPECT_EQ(dayNumberTag(0), " 0");
    // The minus sign stands where the blank would.
    EXPECT_EQ(dayNumberTag(-5), "-5");
}

}  // namespace
}  // namespace core
