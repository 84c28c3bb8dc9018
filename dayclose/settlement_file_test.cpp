/*
 * Runs settlements on files in a temporary folder and compares the bytes, the stored number and
 * the message boxes with what is expected. Every test starts from a fixture till on the evening of
 * 5 March 2024 whose last number is 41, fills the account table and then composes and appends in
 * one go. Several tests settle more than once, so their later expectations build on the files and
 * the number that the earlier run left behind.
 */
#include "dayclose/settlement_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/till.h"
#include "dayclose/dayclose_state.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace dayclose {
namespace {

using platform::Currency;
using testing::HasSubstr;
using testing::IsEmpty;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;

// The day close composes the lines and appends them later; here both at once, straight into
// the file.
void writeSettlementFile(core::Till& till) {
    // The batch is composed as an argument, so the lines and their number are settled from the
    // table and the settings before the append starts to write.
    DirectAppender direct;
    appendSettlementFile(till, composeSettlementFile(till), direct);
}

// The fraction is the time of day, here 18:00; only the date reaches the lines, as 240305.
const double kMarch5 = platform::dayNumber(2024, 3, 5) + 0.75;

using Balances = std::vector<std::pair<std::string, int64_t>>;  // name, cents

// A settlement line as the accounting program reads it: 62 columns and CR LF.
std::string line(const std::string& text) {
    // The text must not be longer than 62 bytes: the subtraction is unsigned, so a longer one
    // would ask for a huge padding and throw.
    return text + std::string(62 - text.size(), ' ') + "\r\n";
}

// The starting state is the same for every test: shop 02, seller ABC, number 41 and no
// "MyyntiErittely", so the transfer runs only in tests that set "Rerez" themselves.
class SettlementFile : public testing::Test {
  protected:
    SettlementFile() { setUp(t); }

    // Static and given the till, so that a test with two tills can prepare the second one in the
    // same way.
    static void setUp(TestTill& till) {
        till->storeRecord.storeId = "02";
        till->signIn.sellerCode = "ABC";
        till.clock->set(kMarch5);
        till->registry.set("Tilit", "TilitysTiedosto", "TILITYS.DAT");
        till->registry.set("Tilit", "TilitysNumero", "41");
    }

    // Replaces the whole table, so a second settlement in a test does not carry the first one's
    // balances. Raw currency has four decimals: -2'400 cents become raw -240'000, which is -24.00.
    static void setBalances(TestTill& till, const Balances& balances) {
        till->dayclose.accountTotals.clear();
        for (const auto& [name, cents] : balances) {
            AccountTotalRecord& account = till->dayclose.accountTotals.emplace_back();
            account.accountName = name;
            account.balance = Currency::fromRaw(cents * 100);
        }
    }

    std::string file(const std::string& name) { return readBytes(t.folder->file(name)); }
    bool exists(const std::string& name) { return platform::fileExists(t.folder->file(name)); }
    std::string number() { return t->registry.get("Tilit", "TilitysNumero", "?"); }

    TestTill t;
};

// Two of the four rows must leave no line: the cash account KÄTEINEN, although it has a balance,
// and PANKKI, whose balance is zero.
const Balances kDayBalances = {
    {"ALV24", -2'400}, {"KÄTEINEN"_w, 12'400}, {"MYYNTI", -10'000}, {"PANKKI", 0}};

// The first expected line reads shop 02, till 01, number 042, date 240305, seller ABC, currency
// mark 1, sign, 2400 cents in eleven digits and then the account name. Both lines of a run carry
// the same number, and the line already in the file stays in front of them.
TEST_F(SettlementFile, AppendsEveryBalanceButCashAndAdvancesTheTillsNumber) {
    writeBytes(t.folder->file("TILITYS.DAT"), line("earlier"));
    setBalances(t, kDayBalances);
    writeSettlementFile(*t);
    EXPECT_EQ(file("TILITYS.DAT"), line("earlier") + line("0201042240305ABC1-00000002400ALV24") +
                                       line("0201042240305ABC1-00000010000MYYNTI"));
    EXPECT_EQ(number(), "42");
    // The writer lock must be given back after the run, or the other tills could not settle.
    EXPECT_EQ(t->writeModeDepth, 0);
    EXPECT_THAT(t.boxes.shown(), IsEmpty());

    // Debits carry "+", amounts go to whole cents, and an old-currency data set is marked "0".
    t->controlRecord.oldCurrencyRate = 5.94573;
    setBalances(t, {{"PANKKI", 500}, {"PYÖRISTYS"_w, -1'234}});
    // Raw 50'050 is 5.0050, exactly half a cent over 5.00, and must come out as 501 cents. The
    // balance of 500 cents given just above is overwritten, because whole cents cannot show the
    // rounding.
    t->dayclose.accountTotals[0].balance = Currency::fromRaw(50'000 + 50);
    writeSettlementFile(*t);
    EXPECT_THAT(file("TILITYS.DAT"), HasSubstr(line("0201043240305ABC0+00000000501PANKKI") +
                                               line("0201043240305ABC0-00000001234PYÖRISTYS"_w)));
    EXPECT_EQ(number(), "43");
}

TEST_F(SettlementFile, TheRunningNumberWrapsAndStaysWhenNothingIsWritten) {
    // The line has the number in three digits with leading zeros, while the setting keeps it
    // without them: after 999 the line says 001 and the setting 1. An empty or unreadable setting
    // counts as 0, so the next number is also 1.
    const struct {
        const char* why;
        const char* stored;
        Balances balances;
        const char* onTheLine;  // "" when no line is written
        const char* saved;
    } cases[] = {
        {"the last number before the wrap", "999", kDayBalances, "001", "1"},
        {"no number yet", "", kDayBalances, "001", "1"},
        {"a number that is not one", "x", kDayBalances, "001", "1"},
        {"only cash and zero balances", "41", {{"KÄTEINEN"_w, 100}, {"MYYNTI", 0}}, "", "41"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Without this the file would still begin with the previous case's line, and the number
        // read below would be the old one.
        platform::deleteFile(t.folder->file("TILITYS.DAT"));
        t->registry.set("Tilit", "TilitysNumero", c.stored);
        setBalances(t, c.balances);
        writeSettlementFile(*t);
        const std::string written = file("TILITYS.DAT");
        if (*c.onTheLine == '\0') {
            // Opened all the same: an absent file is created empty.
            EXPECT_TRUE(exists("TILITYS.DAT"));
            EXPECT_THAT(written, IsEmpty());
        } else {
            // Shop and till take the first four characters, so the number is the three from offset
            // 4.
            EXPECT_EQ(written.substr(4, 3), c.onTheLine);
        }
        EXPECT_EQ(number(), c.saved);
    }

    // No file named: nothing is touched.
    platform::deleteFile(t.folder->file("TILITYS.DAT"));
    // The last case left the number at 41, which the check below relies on.
    t->registry.set("Tilit", "TilitysTiedosto", "");
    setBalances(t, kDayBalances);
    writeSettlementFile(*t);
    EXPECT_FALSE(exists("TILITYS.DAT"));
    EXPECT_EQ(number(), "41");
}

// A transfer record read back by its 1-based columns.
std::string columns(const std::string& record, std::size_t from, std::size_t to) {
    // Both ends are included: columns 74 to 85 are the twelve characters from offset 73.
    return record.substr(from - 1, to - from + 1);
}

TEST_F(SettlementFile, RerezTurnsEveryLineIntoATransferRecordOfTheDay) {
    t->registry.set("Tilit", "MyyntiErittely", "Rerez");
    // A line kept from the day before, with its own number 041 and date 240304. The transfer must
    // take it along and put it first.
    const std::string earlier = line("0201041240304ABC1+00000000700PANKKI-7");
    writeBytes(t.folder->file("TILITYS.DAT"), earlier);
    setBalances(t, {{"3000-12-5-7", 1'234}, {"ALV24", -2'400}});
    writeSettlementFile(*t);

    EXPECT_FALSE(exists("TILITYS.DAT"));
    EXPECT_EQ(number(), "42");
    const std::string bytes = file("20240305.DAT");
    // One kept line and two new ones, each 400 columns and CR LF.
    ASSERT_EQ(bytes.size(), 3u * 402);
    std::vector<std::string> records;
    for (std::size_t at = 0; at < bytes.size(); at += 402) {
        EXPECT_EQ(bytes.substr(at + 400, 2), "\r\n");
        records.push_back(bytes.substr(at, 400));
    }
    const std::string blanks = std::string(400, ' ');
    struct Expected {
        std::string head;      // 1-45
        std::string account;   // 57-64
        std::string sub;       // 71-73
        std::string amount;    // 74-85
        std::string segments;  // 141-150
    };
    // All three records carry the transfer number 42, also the one whose line said 041. The
    // account name is split at its hyphens: "3000-12-5-7" gives account 00003000 and segments
    // 0012, 005 and 007, and "PANKKI-7" gives account 00000000 and segment 0007. The sign moves
    // from before the amount to after it.
    const Expected expected[] = {
        // The earlier line keeps its own date.
        {"20480000004224032403240304NOXWIN KASSATILITYS", "00000000", "   ", "00000000700+",
         "0007      "},
        {"20480000004224032403240305NOXWIN KASSATILITYS", "00003000", "   ", "00000001234+",
         "0012005007"},
        {"20480000004224032403240305NOXWIN KASSATILITYS", "00000000", "004", "00000002400-",
         "          "},
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string& r = records[i];
        const Expected& e = expected[i];
        EXPECT_EQ(columns(r, 1, 45), e.head);
        EXPECT_EQ(columns(r, 57, 64), e.account);
        EXPECT_EQ(columns(r, 133, 140), e.account);
        EXPECT_EQ(columns(r, 71, 73), e.sub);
        EXPECT_EQ(columns(r, 74, 85), e.amount);
        EXPECT_EQ(columns(r, 141, 150), e.segments);
        // Every other column is blank.
        std::string rest = r;
        // The checked columns are blanked by text of the same length, so the columns after them do
        // not shift and whatever is left must be blank.
        for (auto [from, to] : {std::pair{1, 45}, {57, 64}, {71, 85}, {133, 150}}) {
            rest.replace(from - 1, to - from + 1, std::string(to - from + 1, ' '));
        }
        EXPECT_EQ(rest, blanks);
    }
}

TEST_F(SettlementFile, RerezRestartsTheNumberAtTheYearsStart) {
    t->registry.set("Tilit", "MyyntiErittely", "Rerez");
    // The last number of the old year. The first settlement of January must not go on to 250 but
    // start from 1, in the records as well as in the setting.
    t->registry.set("Tilit", "TilitysNumero", "249");
    t.clock->set(platform::dayNumber(2025, 1, 3) + 0.5);
    setBalances(t, {{"MYYNTI", -10'000}});
    writeSettlementFile(*t);
    const std::string record = file("20250103.DAT");
    ASSERT_EQ(record.size(), 402u);
    EXPECT_EQ(columns(record, 5, 12), "00000001");
    EXPECT_EQ(columns(record, 74, 84), "00000010000");
    EXPECT_EQ(number(), "1");

    // Nothing to settle: the transfer file is still made and the settlement file removed, and the
    // number stays.
    t.clock->set(platform::dayNumber(2025, 1, 4) + 0.5);
    // A table with only a zero balance composes no lines, which must not stop the transfer step
    // from running.
    setBalances(t, {{"MYYNTI", 0}});
    writeSettlementFile(*t);
    EXPECT_TRUE(exists("20250104.DAT"));
    EXPECT_THAT(file("20250104.DAT"), IsEmpty());
    EXPECT_FALSE(exists("TILITYS.DAT"));
    EXPECT_EQ(number(), "1");
}

TEST_F(SettlementFile, AFileThatCannotBeWrittenIsLeftAsItWasAndNamed) {
    writeBytes(t.folder->file("TILITYS.DAT"), line("earlier"));
    setBalances(t, kDayBalances);
    {
        // The disk is full only inside this block. With 1 not even the day's lines get written, so
        // neither the file nor the number may change.
        testing_support::DiskFullFrom full(1);
        writeSettlementFile(*t);
    }
    EXPECT_EQ(file("TILITYS.DAT"), line("earlier"));
    EXPECT_EQ(number(), "41");
    EXPECT_EQ(t->writeModeDepth, 0);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt,
              "Tiedostoon "_w + t.folder->file("TILITYS.DAT") +
                  " ei voi kirjoittaa: levy on täynnä.\nPäivän tilitysrivejä ei kirjoitettu "
                  "tilitystiedostoon, eikä tilitysnumeroa muutettu."_w);

    // With "Rerez" a transfer that fails keeps the settlement lines for the next day close. The
    // settings file shares the full disk: the number of the lines written cannot be saved, which
    // is told, and the next close passes that number by, as the kept lines show it.
    t.boxes.clear();
    t->registry.set("Tilit", "MyyntiErittely", "Rerez");
    // Bytes already in the transfer file show that a failed transfer puts back what was there
    // instead of leaving a partial record or an empty file.
    writeBytes(t.folder->file("20240305.DAT"), "x\r\n");
    {
        // With 2 the day's lines still reach the settlement file, and the number's save and the
        // transfer after it fail. The boxes come in that order.
        testing_support::DiskFullFrom full(2);
        t.boxes.queueAnswer(ui::kAnswerCancel);  // the disk stays full: the user gives up
        writeSettlementFile(*t);
    }
    EXPECT_EQ(file("20240305.DAT"), "x\r\n");
    EXPECT_EQ(file("TILITYS.DAT"), line("earlier") + line("0201042240305ABC1-00000002400ALV24") +
                                       line("0201042240305ABC1-00000010000MYYNTI"));
    EXPECT_EQ(number(), "41");
    ASSERT_EQ(t.boxes.shown().size(), 2u);
    EXPECT_THAT(
        t.boxes.shown()[0].prompt,
        HasSubstr("Tilitysnumeroa 42 ei tallennettu kassan asetuksiin: Tiedostoon "_w +
                  t.folder->file("registry-01.ini") + " ei voi kirjoittaa: levy on täynnä"_w));
    EXPECT_THAT(t.boxes.shown()[0].prompt,
                HasSubstr("Seuraava tilitys saa silti seuraavan numeron"));
    EXPECT_THAT(t.boxes.shown()[1].prompt, HasSubstr(t.folder->file("20240305.DAT")));
    EXPECT_THAT(
        t.boxes.shown()[1].prompt,
        HasSubstr("Tilitystiedosto "_w + t.folder->file("TILITYS.DAT") + " säilytettiin"_w));

    // The next day close takes them along.
    writeSettlementFile(*t);
    EXPECT_FALSE(exists("TILITYS.DAT"));
    // The 3 bytes that were there, then five records: the earlier line, the two lines kept from
    // number 42 and the two of this run.
    EXPECT_EQ(file("20240305.DAT").size(), 3u + 5 * 402);
    // The setting still said 41, but the kept lines carry 42, so this run took 43.
    EXPECT_EQ(number(), "43");
}

TEST_F(SettlementFile, TwoTillsEachAppendTheirWholeRunWithTheirOwnNumber) {
    TestTill second(t, "02");
    setUp(second);
    // Must come after setUp, which sets the number to 41 for this till too.
    second->registry.set("Tilit", "TilitysNumero", "7");
    setBalances(t, kDayBalances);
    setBalances(second, {{"MYYNTI", -500}, {"PANKKI", 500}});
    writeSettlementFile(*t);
    writeSettlementFile(*second);
    // Both tills append to one file, yet each counts on from its own setting: 41 gives 042 and 7
    // gives 008. The second till's lines follow the first one's without mixing.
    EXPECT_EQ(file("TILITYS.DAT"), line("0201042240305ABC1-00000002400ALV24") +
                                       line("0201042240305ABC1-00000010000MYYNTI") +
                                       line("0202008240305ABC1-00000000500MYYNTI") +
                                       line("0202008240305ABC1+00000000500PANKKI"));
    EXPECT_EQ(number(), "42");
    EXPECT_EQ(second->registry.get("Tilit", "TilitysNumero", ""), "8");
}

}  // namespace
}  // namespace dayclose
