#include "reports/engine/receivables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_limits.h"
#include "tests/support/journal_listing_fixture.h"
#include "tests/support/money.h"

namespace reports::engine {
namespace {

using namespace platform::literals;
using platform::Currency;
using testing_support::kListingBlank;
using testing_support::kListingRule;
using testing_support::money;

// Customers added after the fixture's suppliers, in key order.
enum : int32_t {
    kReceivableHeader = 5,  // A*
    kReceivableAalto,       // A000001: events before, in and after the period
    kReceivableBerg,        // A000002: passive, one event before the period
    kReceivableCeder,       // A000003: an event after the period only
    kReceivableDahl,        // A000004: an event after the period from a balance of 0
    kReceivableFors,        // A000005: a balance without events
    kReceivableGran,        // A000006: a chain whose link points at its own record
    kReceivableRegulars,    // CKANTA: the group of Aalto and Berg
};

class ReceivablesTest : public testing_support::JournalListingTest {
  protected:
    void addCustomers() {
        data.key("A*");
        data.key("A000001", "AALTO ANNA\r\nKATU 1");
        data.key("A000002", "BERG BO").passiveFlag = "1";
        data.key("A000003", "CEDER CARL");
        data.key("A000004", "DAHL DAN");
        data.key("A000005", "FORS FIA");
        data.key("A000006", "GRAN GUN");
        data.key("CKANTA");
        for (const int32_t n : {kReceivableAalto, kReceivableBerg})
            data.info(n).groupRecordNumber = kReceivableRegulars;
        // The journal in time order; the period runs from 44990 to 44995, records 3 to 8.
        event(44985, kReceivableAalto, 1, 0, "100", "0", 0);                             // 1
        event(44986, kReceivableBerg, 1, 0, "30", "0", 0);                               // 2
        event(44992, kReceivableAalto, 2, 0, "40", "-100", 1).amount2 = money("40");     // 3
        collectiveInvoice(44992.5, kReceivableAalto, "75", 3);                           // 4
        event(44993, kReceivableAalto, 1, 0, "90", "-60", 4);                            // 5
        event(44993.5, kReceivableAalto, 3, 14, "10", "-150", 5).amount2 = money("10");  // 6
        event(44994, kReceivableAalto, 1, 2, "-5", "-140", 6);                           // 7
        event(44994.5, kReceivableGran, 1, 0, "12", "0", 8);                             // 8
        event(44997, kReceivableAalto, 1, 0, "-20", "-135", 7);                          // 9
        event(44997.5, kReceivableCeder, 1, 0, "25", "-10", 0);                          // 10
        event(44998, kReceivableDahl, 2, 0, "3", "0", 0).amount2 = money("3");           // 11
        chain(kReceivableAalto, "-115", 9);
        chain(kReceivableBerg, "-30", 2);
        chain(kReceivableCeder, "-35", 10);
        chain(kReceivableDahl, "3", 11);
        chain(kReceivableFors, "-50", 0);
        chain(kReceivableGran, "-12", 8);
    }

    core::LogRecord& event(double time, int32_t customer, int16_t kind, int16_t attribute,
                           const char* amount4, const char* balanceBefore, int32_t link) {
        core::LogRecord& r = line('A', "", time);
        r.voucherNumber = std::to_string(100000 + journal.size());
        r.keyRecordNumber = customer;
        r.accountEventKind = kind;
        r.attribute = attribute;
        r.amount4 = money(amount4);
        r.amount1 = money(balanceBefore);
        r.link = link;
        return r;
    }

    void collectiveInvoice(double time, int32_t customer, const char* amount, int32_t link) {
        event(time, customer, 0, 0, "0", "0", link).amount2 = money(amount);
    }

    void chain(int32_t customer, const char* balance, int32_t last) {
        data.keyRecord(customer).amount = money(balance);
        data.keyRecord(customer).lastEventRecord = last;
    }

    // An event line: voucher of journal record n, its day, text and figures.
    std::string eventLine(int32_t n, const char* text, const char* amount, const char* balance) {
        const core::LogRecord& r = journal.at(static_cast<std::size_t>(n - 1));
        return core::padRight(std::string(39, ' ') + " M" + r.voucherNumber.str() + "   " +
                                  core::formatDateShort(r.eventTime) + "   " +
                                  core::padRight(text, 15) + core::formatAmount(money(amount), 11) +
                                  core::formatAmount(money(balance), 11),
                              98);
    }

    // Columns 41 to 98 of an opening line: the start balance, and for a customer without
    // events in the period the same again.
    static std::string openingFigures(const char* start, const char* unmoved = nullptr) {
        return core::padRight(std::string(21, ' ') + "ALKUSALDO      " +
                                  core::formatAmount(money(start), 11) +
                                  (unmoved ? core::formatAmount(money(unmoved), 11) : ""),
                              58);
    }

    // The customers' code columns of the opening lines, in order.
    static std::vector<std::string> listedCodes(const std::vector<std::string>& body) {
        std::vector<std::string> codes;
        for (const std::string& line : body) {
            if (line.substr(61, 10) == "ALKUSALDO ")
                codes.push_back(platform::trim(line.substr(0, 7)));
        }
        return codes;
    }

    static std::vector<std::string> totalLines(const char* opening, const char* events) {
        return {kListingBlank, kListingRule,
                core::padRight("SAATAVAT" + std::string(53, ' ') + "ALKUSALDOT     " +
                                   core::formatAmount(money(opening), 11),
                               98),
                core::padRight("YHTEENSÄ"_w + std::string(53, ' ') + "TAPAHTUMAT     " +
                                   core::formatAmount(money(events), 11) +
                                   core::formatAmount(money(opening) + money(events), 11),
                               98),
                kListingRule};
    }
};

TEST_F(ReceivablesTest, EachCustomersOpeningBalanceAndTheEventsOfThePeriodInDateOrder) {
    addCustomers();
    const std::vector<std::string> body = run(34, "00000000");
    ASSERT_EQ(body.size(), 19u);
    // Aalto: back from 115.00 over the return after the period to 135.00 at its close, and over
    // the period's events to 100.00 at its start.
    EXPECT_EQ(body[0].substr(0, 6), "000001");
    EXPECT_EQ(body[0].substr(40), openingFigures("100"));
    EXPECT_EQ(body[1], eventLine(3, "LYHENNYS", "-40", "60"));
    EXPECT_EQ(body[2], eventLine(4, "KOKOOMALASKU", "75", "60"));
    EXPECT_EQ(body[3], eventLine(5, "TOIMITETTU", "90", "150"));
    EXPECT_EQ(body[4], eventLine(6, "VIITEMAKSU", "-10", "140"));
    EXPECT_EQ(body[5], eventLine(7, "LASKUTETTU", "-5", "135"));
    EXPECT_EQ(body[6], kListingBlank);
    // Berg, passive, with an earlier event only: the balance in both columns.
    EXPECT_EQ(body[7].substr(0, 6), "000002");
    EXPECT_EQ(body[7].substr(40), openingFigures("30", "30"));
    EXPECT_EQ(body[8], kListingBlank);
    // Ceder's only event lies after the period: the balance before it, in the start column.
    EXPECT_EQ(body[9].substr(0, 6), "000003");
    EXPECT_EQ(body[9].substr(40), openingFigures("10"));
    EXPECT_EQ(body[10], kListingBlank);
    // Dahl (0 before its later event) and Fors (no chain) are not listed; Gran's walk ends at
    // the link that does not lead back.
    EXPECT_EQ(body[11].substr(0, 6), "000006");
    EXPECT_EQ(body[11].substr(40), openingFigures("0"));
    EXPECT_EQ(body[12], eventLine(8, "TOIMITETTU", "12", "12"));
    EXPECT_EQ(body[13], kListingBlank);
    // The totals the test sums itself: the opening lines' start column, and the events of the
    // period's account events (not the collective invoice).
    Currency opening;
    Currency events;
    for (const std::string& line : body) {
        const Currency figure = Currency::parse(line.substr(76, 11)).value_or(Currency{});
        if (line.substr(61, 10) == "ALKUSALDO ") opening += figure;
        if (line.substr(39, 2) == " M" && line.substr(61, 12) != "KOKOOMALASKU") events += figure;
    }
    EXPECT_EQ(opening, money("140"));
    EXPECT_EQ(events, money("47"));
    EXPECT_EQ(std::vector<std::string>(body.begin() + 14, body.end()), totalLines("140", "47"));
}

// The one Long whose sign cannot be dropped, as the link of Gran's event, ends the walk there
// as the link to its own record does.
TEST_F(ReceivablesTest, TheLowestLongAsALinkEndsTheWalkAsADamagedOne) {
    addCustomers();
    journal.at(7).link = std::numeric_limits<int32_t>::min();
    const std::vector<std::string> body = run(34, "00000000");
    ASSERT_EQ(body.size(), 19u);
    EXPECT_EQ(body[11].substr(0, 6), "000006");
    EXPECT_EQ(body[11].substr(40), openingFigures("0"));
    EXPECT_EQ(body[12], eventLine(8, "TOIMITETTU", "12", "12"));
}

// Without a report window (a run of the body alone) the lines go straight into the text, in
// the order the window's hidden list gives them.
TEST_F(ReceivablesTest, WithoutAReportWindowTheSameLines) {
    addCustomers();
    const std::vector<std::string> throughList = run(34, "00000000");
    t->reportEngine.runView = nullptr;
    EXPECT_EQ(run(34, "00000000"), throughList);
    EXPECT_EQ(window().raplistb.listCount(), 0);
}

TEST_F(ReceivablesTest, ReturnsAndCorrectionsReadByTheirSign) {
    data.key("A*");
    data.key("A000001", "AALTO ANNA");
    event(44991, kReceivableAalto, 1, 0, "-25", "-100", 0);                       // 1 return
    event(44992, kReceivableAalto, 2, 0, "-8", "-75", 1).amount2 = money("-8");   // 2 correction
    event(44993, kReceivableAalto, 2, -2, "12", "-83", 2).amount2 = money("12");  // 3 invoiced
    chain(kReceivableAalto, "-71", 3);
    const std::vector<std::string> body = run(34, "00000000");
    ASSERT_EQ(body.size(), 10u);
    EXPECT_EQ(body[0].substr(40), openingFigures("100"));
    EXPECT_EQ(body[1], eventLine(1, "HYVITETTY", "-25", "75"));
    EXPECT_EQ(body[2], eventLine(2, "OIKAISTU", "8", "83"));
    EXPECT_EQ(body[3], eventLine(3, "LASKUTETTU", "-12", "71"));
    EXPECT_EQ(std::vector<std::string>(body.begin() + 5, body.end()), totalLines("100", "-29"));
}

// Only the customer and customer-group boxes limit the customers; any other box passes them.
TEST_F(ReceivablesTest, CustomerLimitsChooseTheCustomersListed) {
    addCustomers();
    struct Case {
        const char* name;
        std::set<int> boxes;
        std::set<std::string> chosen;
        std::vector<std::string> codes;
    };
    const std::vector<Case> cases = {
        {"no limits", {}, {}, {"000001", "000002", "000003", "000006"}},
        {"another box only", {3}, {}, {"000001", "000002", "000003", "000006"}},
        {"customer", {1}, {limitKey('A', kReceivableCeder)}, {"000003"}},
        {"passive customer", {1}, {limitKey('A', kReceivableBerg)}, {"000002"}},
        {"group without the passive one", {7}, {limitKey('C', kReceivableRegulars)}, {"000001"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(listedCodes(run(34, "00000000", c.boxes, c.chosen)), c.codes) << c.name;
    }
}

// Two chains running through a journal of 100,000 records, more than a walk keeps in memory:
// the second customer's walk goes back over the stretches the first one read. Every event is
// listed in date order with its own balance.
TEST_F(ReceivablesTest, LongChainsThroughAJournalLongerThanTheWalksKeep) {
    data.key("A*");
    data.key("A000001", "AALTO ANNA");
    data.key("A000002", "BERG BO");
    constexpr int32_t kRecords = 100'000;
    constexpr int32_t kEvery = 91;
    std::map<int32_t, int32_t> lastOf;
    std::map<int32_t, std::vector<int32_t>> eventsOf;
    for (int32_t n = 1; n <= kRecords; ++n) {
        const double time = 44990 + 4.9 * (n - 1) / kRecords;
        if (n % kEvery != 0) {
            line('A', "", time);
            continue;
        }
        const int32_t customer = (n / kEvery) % 2 == 0 ? kReceivableAalto : kReceivableBerg;
        const auto before = static_cast<int>(eventsOf[customer].size());
        event(time, customer, 1, 0, "1", std::to_string(-before).c_str(), lastOf[customer]);
        lastOf[customer] = n;
        eventsOf[customer].push_back(n);
    }
    for (const auto& [customer, events] : eventsOf) {
        chain(customer, std::to_string(-static_cast<int>(events.size())).c_str(), lastOf[customer]);
    }
    const std::vector<std::string> body = run(34, "00000000");
    std::vector<std::string> expected;
    for (const auto& [customer, events] : eventsOf) {
        for (std::size_t k = 0; k < events.size(); ++k) {
            expected.push_back(
                eventLine(events[k], "TOIMITETTU", "1", std::to_string(k + 1).c_str()));
        }
        expected.push_back(kListingBlank);
    }
    std::vector<std::string> listed;
    for (const std::string& line : body) {
        if (line.substr(61, 10) != "ALKUSALDO ") listed.push_back(line);
    }
    const auto events = static_cast<int>(kRecords / kEvery);
    const std::vector<std::string> totals = totalLines("0", std::to_string(events).c_str());
    expected.insert(expected.end(), totals.begin(), totals.end());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(listedCodes(body), (std::vector<std::string>{"000001", "000002"}));
}

// The date column as the clock shows the event's time, rounded to the second: a time in the
// last half second of a day shows the next day, whichever day's date was shown before it.
TEST_F(ReceivablesTest, EventDatesAsTheClockRoundsThem) {
    data.key("A*");
    data.key("A000001", "AALTO ANNA");
    constexpr double kSecond = 1.0 / 86'400;
    event(44992.5, kReceivableAalto, 1, 0, "1", "0", 0);                 // 1
    event(44993 - 0.6 * kSecond, kReceivableAalto, 1, 0, "1", "-1", 1);  // 2 23:59:59
    event(44993 - 0.4 * kSecond, kReceivableAalto, 1, 0, "1", "-2", 2);  // 3 00:00:00
    event(44993.25, kReceivableAalto, 1, 0, "1", "-3", 3);               // 4
    chain(kReceivableAalto, "-4", 4);
    const std::vector<std::string> body = run(34, "00000000");
    ASSERT_GE(body.size(), 5u);
    std::vector<std::string> dates;
    for (std::size_t n = 1; n <= 4; ++n) dates.push_back(body[n].substr(50, 8));
    EXPECT_EQ(dates, (std::vector<std::string>{"07.03.23", "07.03.23", "08.03.23", "08.03.23"}));
}

TEST_F(ReceivablesTest, WithoutCustomersOnlyTheTotalsAtZero) {
    event(44992, 0, 1, 0, "10", "0", 0);
    EXPECT_EQ(run(34, "00000000"), totalLines("0", "0"));
}

}  // namespace
}  // namespace reports::engine
