/*
 * Checks the event listing, report 7, row by row, together with the working time it adds up. The
 * tests put events into the fixture's journal, run the report and compare the body it returns with
 * rows built by the helpers here, in Windows-1252 and 98 columns wide. An event's kind character
 * decides its text and its part in the time: 3 and 4 start a shift, 5, 6 and 7 end one, while 1, 2
 * and 8 leave a running shift alone. Times are day numbers whose fraction is the time of day, so
 * the expected hours can be added by hand.
 */
#include "reports/engine/event_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/log_record.h"
#include "core/till.h"
#include "platform/text.h"
#include "tests/support/journal_listing_fixture.h"
#include "tests/support/text_columns.h"

namespace reports::engine {
namespace {

using namespace platform::literals;
using testing_support::kListingBlank;
using testing_support::kListingDoubleRule;
using testing_support::kListingRule;

const std::string kEventFlags = "00000001";
// One second as a fraction of a day: 16.5 / 24 + 30 * kSeconds is 16:30:30.
constexpr double kSeconds = 1.0 / 86'400;
// 7.3.2023 and 9.3.2023 at midnight.
constexpr double kTuesday = 44992;
constexpr double kThursday = 44994;
const std::string kAnna = "ANNA AHO";
const std::string kLongName = "KAARINA LONGNAME-SUOMALA";  // 24 characters

// 71 columns for the count, 15 for the label and 12 for the time, set to the right, make the 98 of
// the other rows. The sum holds because Ä is a single byte in Windows-1252.
std::string summary(int count, const std::string& time) {
    return testing_support::padded("TAPAHTUMIA YHTEENSÄ "_w + std::to_string(count) + " KPL", 71) +
           "AIKA YHTEENSÄ :"_w + testing_support::rightIn(time, 12);
}

class EventLogTest : public testing_support::JournalListingTest {
  protected:
    // Only ABC and KLS are registered, so an event of another code, such as QQQ, has no name to
    // show. Till 01 is the report's own, and event() uses it unless told otherwise.
    EventLogTest() {
        t->storeRecord.storeId = "01";
        data.person("ABC", kAnna);
        data.person("KLS", kLongName);
    }

    // Hands back the record so that a test can fill further fields, such as itemCode, before run()
    // reads the journal.
    core::LogRecord& event(char kind, const std::string& user, double time,
                           const std::string& tillId = "01") {
        core::LogRecord& r = line(kind, "", time);
        r.userCode = user;
        r.tillId = tillId;
        return r;
    }

    // The 50 columns before the text: user, name, date and time.
    static std::string prefix(const std::string& user, const std::string& name,
                              const std::string& when) {
        return testing_support::padded(user, 3) + "   " + testing_support::padded(name, 25) + "  " +
               when;
    }
    // A repeated user leaves the code and the first 20 columns of the name blank, but the last
    // five of the 25 remain: 26 + 5 + 2 + 17 is again 50. A name of up to 20 letters, such as ANNA
    // AHO, shows nothing there.
    static std::string sameUser(const std::string& name, const std::string& when) {
        return std::string(26, ' ') + testing_support::padded(name, 25).substr(20) + "  " + when;
    }
    static std::string text(const std::string& utf8) {
        return "    " + platform::toWindows1252(utf8);
    }
};

// Two shifts with a handover between them, an event of another till and one of an unknown user:
// every text, the user shown once for a run of its lines and again after a shift's end, the time
// of the two shifts added by hand.
TEST_F(EventLogTest, ShiftsTextsAndTheWorkingTime) {
    event('3', "ABC", kTuesday + 8.0 / 24);
    // The user concerned stands in itemCode behind ten bytes of 0x01; the row shows the bare KLS.
    event('1', "ABC", kTuesday + 8.5 / 24).itemCode = std::string(10, '\x01') + "KLS";
    event('2', "ABC", kTuesday + 9.0 / 24).itemCode = std::string(10, '\x01') + "KLS";
    event('5', "ABC", kTuesday + 12.0 / 24);
    event('4', "KLS", kTuesday + 12.0 / 24);
    // Falls inside the shift of KLS. It gets no row and starts no shift, yet it counts in the
    // total: 11 event rows are expected for 12 events.
    event('3', "ABC", kTuesday + 13.0 / 24, "02");
    event('8', "KLS", kTuesday + 14.0 / 24);
    event('6', "KLS", kTuesday + 16.5 / 24 + 30 * kSeconds);
    event('8', "QQQ", kTuesday + 17.0 / 24);
    // Kind 0 is followed by a blank row just as a shift's end is, so ABC is written in full again
    // at 18:30 although the user has not changed. It adds no time.
    event('0', "ABC", kTuesday + 18.0 / 24);
    event('3', "ABC", kTuesday + 18.5 / 24);
    event('7', "ABC", kTuesday + 19.0 / 24);
    // 8:00 to 12:00, 12:00 to 16:30:30 and 18:30 to 19:00.
    const std::string worked = "09:00:30";
    const std::vector<std::string> expected = {
        testing_support::padded(
            prefix("ABC", kAnna, "07.03.23 08:00:00") + text("Kassajärjestelmä on avattu."), 98),
        testing_support::padded(
            sameUser(kAnna, "07.03.23 08:30:00") + text("Käyttölupa KLS on annettu."), 98),
        testing_support::padded(
            sameUser(kAnna, "07.03.23 09:00:00") + text("KLS:n tietoja on muutettu."), 98),
        testing_support::padded(
            sameUser(kAnna, "07.03.23 12:00:00") + text("Kassa annettu seuraavalle."), 98),
        kListingBlank,
        testing_support::padded(
            prefix("KLS", kLongName, "07.03.23 12:00:00") + text("Kassa on otettu vastaan."), 98),
        testing_support::padded(
            sameUser(kLongName, "07.03.23 14:00:00") + text("Vanhat tiedot on poistettu."), 98),
        testing_support::padded(
            sameUser(kLongName, "07.03.23 16:30:30") + text("Kassajärjestelmä suljettu."), 98),
        kListingBlank,
        testing_support::padded(
            prefix("", "", "07.03.23 17:00:00") + text("Vanhat tiedot on poistettu."), 98),
        testing_support::padded(
            prefix("ABC", kAnna, "07.03.23 18:00:00") + text("Ohjelmisto on asennettu. "), 98),
        kListingBlank,
        testing_support::padded(
            prefix("ABC", kAnna, "07.03.23 18:30:00") + text("Kassajärjestelmä on avattu."), 98),
        testing_support::padded(
            sameUser(kAnna, "07.03.23 19:00:00") + text("Lopetus sammuttamalla kone."), 98),
        kListingBlank,
        kListingRule,
        summary(12, worked),
        kListingDoubleRule,
    };
    const std::vector<std::string> body = run(7, kEventFlags);
    // Keeps the iterator arithmetic below inside the body; rows after the double rule are not
    // compared.
    ASSERT_GE(body.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(body.begin(), body.begin() + expected.size()), expected);
    // The long name's last five characters stay in columns 27-31.
    EXPECT_EQ(expected[6].substr(26, 5), "MALA ");
}

// A shift still open at the end, judged by this till's last event: counted up to the moment the
// report started, with its line; another till's later closing changes nothing.
TEST_F(EventLogTest, AnOpenShiftRunsToTheReportsStart) {
    struct Case {
        char lastOwnKind;
        bool open;
        const char* worked;  // from 6:00, or 7:00 when the last event starts a shift, to 12:00
    };
    // With 4 or 3 at 7:00 the count starts anew there and runs to 12:00, five hours. 8 and 2 leave
    // the opening of 6:00 in force, six hours. 5 and 7 end the shift after one hour.
    for (const Case& c : {Case{'4', true, "05:00:00"}, Case{'3', true, "05:00:00"},
                          Case{'8', true, "06:00:00"}, Case{'2', true, "06:00:00"},
                          Case{'5', false, "01:00:00"}, Case{'7', false, "01:00:00"}}) {
        SCOPED_TRACE(c.lastOwnKind);
        // The cases share one fixture: without the reset the events of the case before would stay
        // in the journal and the summary would count more than three.
        journal.clear();
        opened = false;
        event('3', "ABC", kThursday + 6.0 / 24);
        event(c.lastOwnKind, "ABC", kThursday + 7.0 / 24);
        event('6', "ABC", kThursday + 8.0 / 24, "02");
        t.clock->set(kThursday + 0.5);
        const std::vector<std::string> body = run(7, kEventFlags);
        ASSERT_GE(body.size(), 6u);
        const std::string still = testing_support::padded(
            std::string(33, ' ') + "09.03.23 12:00:00" + "    Työskentely jatkuu vielä.  "_w, 98);
        // Looked for in the whole body, because only some cases have the row and it moves the ones
        // below it.
        const bool written = std::find(body.begin(), body.end(), still) != body.end();
        EXPECT_EQ(written, c.open);
        const auto rule = std::find(body.begin(), body.end(), kListingRule);
        ASSERT_NE(rule, body.end());
        EXPECT_EQ(*(rule + 1), summary(3, c.worked));
    }
}

TEST_F(EventLogTest, AWholeDayOfWorkInHours) {
    event('3', "ABC", kTuesday);
    // Closes on the next day at 02:03:04, so the hours run on past 24.
    event('6', "ABC", kTuesday + 1 + (2 * 3600 + 3 * 60 + 4) * kSeconds);
    const std::vector<std::string> body = run(7, kEventFlags);
    ASSERT_GE(body.size(), 5u);
    // Two events, a blank row and the rule come first, which puts the summary at index 4.
    EXPECT_EQ(body[4], summary(2, "26:03:04"));
    struct Case {
        int64_t seconds;
        const char* shown;
    };
    // Hours take at least two digits and grow as needed: 1400 days of 24 hours give 33600.
    for (const Case& c :
         {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{(26 * 60 + 3) * 60 + 4, "26:03:04"},
          Case{1400LL * 86'400, "33600:00:00"}}) {
        EXPECT_EQ(workingTimeText(c.seconds), c.shown);
    }
}

TEST_F(EventLogTest, AnEmptySelectionWritesNoBody) {
    // Kind M is none of the events; the body then stays empty instead of ending in a summary of
    // zero.
    line('M', "100", kTuesday);
    EXPECT_TRUE(run(7, kEventFlags).empty());
}

}  // namespace
}  // namespace reports::engine
