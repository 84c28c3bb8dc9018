#include "reports/sale_line_listings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/log_record.h"
#include "platform/text.h"
#include "reports/row_conditions_dialog.h"
#include "tests/support/journal_listing_fixture.h"
#include "tests/support/money.h"
#include "tests/support/record_bytes.h"
#include "tests/support/text_columns.h"

namespace reports {
namespace {

using namespace platform::literals;
using platform::Currency;
using testing_support::kListingBlank;
using testing_support::kListingDay;
using testing_support::kListingDoubleRule;
using testing_support::kListingRule;
using testing_support::money;

const std::string kSaleLineFlags = "00000100";
// 7.3.2023 at 06:00 and at 18:00.
constexpr double kMorning = kListingDay + 0.25;
constexpr double kEvening = kListingDay + 0.75;

// The closing lines of a listing: count and total, with 142's overall percent.
std::vector<std::string> saleLineClosing(int count, const std::string& total,
                                         const std::string& percent = "") {
    const std::string words = "TAPAHTUMIA YHTEENSÄ "_w + std::to_string(count) + " KPL";
    const std::string totalLine =
        percent.empty() ? testing_support::padded(words, 84) + testing_support::rightIn(total, 14)
                        : testing_support::padded(words, 76) + testing_support::rightIn(total, 14) +
                              testing_support::rightIn(percent, 8);
    return {kListingBlank, kListingRule, totalLine, kListingDoubleRule, kListingBlank};
}

class SaleLineListingTest : public testing_support::JournalListingTest {
  protected:
    core::LogRecord& sale(const std::string& voucher, const std::string& lineNumber,
                          const std::string& code, const char* quantity, const char* price,
                          double time = kMorning) {
        core::LogRecord& r = line('M', code, time);
        r.voucherNumber = voucher;
        r.lineNumber = lineNumber;
        r.amount3 = money(quantity);
        r.amount2 = money(price);
        r.amount1 = money(price);
        r.attribute = 24;
        r.accountEventKind = 1;
        return r;
    }

    // A "T" text record in the journal; returns its record number.
    int32_t textRecord(const std::string& text) {
        core::LogTextRecord record;
        record.setType(core::LogRecordType::SaleLineText);
        record.eventTime = kMorning;
        record.lineText = text;
        const std::string bytes = testing_support::bytesOf(record);
        platform::decodeRecordInto(std::span<const char>(bytes.data(), bytes.size()),
                                   journal.emplace_back());
        return static_cast<int32_t>(journal.size());
    }

    // The body up to its closing lines: the VAT table of 1 and 94 left off.
    std::vector<std::string> listed(int16_t number, const std::set<int>& boxes = {}) {
        std::vector<std::string> text = run(number, kSaleLineFlags, boxes);
        const auto rule = std::find(text.begin(), text.end(), kListingDoubleRule);
        if (rule != text.end() && rule + 1 != text.end()) text.erase(rule + 2, text.end());
        return text;
    }

    void searchFor(const std::string& text, const std::string& least = "",
                   const std::string& most = "") {
        auto& dialog = t.app.form<RowConditionsDialog>(*t);
        dialog.kysytxt[24].setText(text);
        dialog.kysytxt[25].setText(least);
        dialog.kysytxt[26].setText(most);
    }

    static std::string lead(const std::string& voucher, const std::string& lineNumber) {
        return "M" + voucher + "-" + lineNumber + " ABC 07.03.23";
    }
};

// The columns of each layout, the desktop's decimal sign in the quantities and percents only.
TEST_F(SaleLineListingTest, EachLayoutInItsColumns) {
    product("100", "VASARA", "12.50");
    sale("000071", "001", "100", "1.5", "10.00").amount1 = money("12.50");
    // A returned line, which the selection gives 143 alone.
    core::LogRecord& returned = sale("000072", "001", "100", "1.5", "10.00");
    returned.amount1 = money("12.50");
    returned.documentText = "-";
    const std::string name =
        testing_support::padded("100", 13) + " " + testing_support::padded("VASARA", 25);
    struct Case {
        int16_t number;
        char sign;
        std::string row;
    };
    for (const Case& c : {
             Case{1, ',',
                  lead("000071", "001") + " 06:00:00  " + name + " 24      1,5       10.00"},
             Case{1, '.',
                  lead("000071", "001") + " 06:00:00  " + name + " 24      1.5       10.00"},
             Case{94, ',',
                  testing_support::padded(lead("000071", "001") + " " + name.substr(0, 20) + " / ",
                                          74) +
                      " 24      1,5       10.00"},
             Case{142, ',',
                  lead("000071", "001") + "   " + name + " 24      1,5       10.00    20,0"},
             Case{143, ',',
                  lead("000072", "001") + "   " + name + "   -1,5      10.00        -15.00"},
         }) {
        SCOPED_TRACE(std::to_string(c.number) + " " + c.sign);
        t->systemDecimalSeparator = c.sign;
        const std::vector<std::string> text = listed(c.number);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.front(), c.row);
        EXPECT_EQ(text.front().size(), 98u);
    }
}

// Lines one after another each show their own quantity, whether the line before showed the same
// one or another; 143 shows a returned line's quantity negated in its narrower column.
TEST_F(SaleLineListingTest, EachLineShowsItsOwnQuantity) {
    product("100", "VASARA", "12.50");
    t->systemDecimalSeparator = ',';
    struct Case {
        const char* quantity;
        std::string listed;    // of 1
        std::string returned;  // of 143
    };
    const std::vector<Case> cases = {
        {"1", "        1", "     -1"},    {"1", "        1", "     -1"},
        {"2.5", "      2,5", "   -2,5"},  {"2.5", "      2,5", "   -2,5"},
        {"-1", "       -1", "      1"},   {"1", "        1", "     -1"},
        {"0", "        0", "      0"},    {"0.0001", "   0,0001", "-0,0001"},
        {"-2.5", "     -2,5", "    2,5"}, {"-2.5", "     -2,5", "    2,5"},
        {"-1", "       -1", "      1"},
    };
    int lineNumber = 0;
    for (const Case& c : cases) {
        const std::string number = std::to_string(++lineNumber);
        const std::string padded = std::string(3 - number.size(), '0') + number;
        sale("000071", padded, "100", c.quantity, "1.00");
        sale("000072", padded, "100", c.quantity, "1.00").documentText = "-";
    }
    const std::vector<std::string> all = listed(1);
    const std::vector<std::string> returned = listed(143);
    ASSERT_GE(all.size(), cases.size());
    ASSERT_GE(returned.size(), cases.size());
    for (std::size_t at = 0; at < cases.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(all[at].substr(0, 7), "M000071");
        EXPECT_EQ(all[at].substr(77, 9), cases[at].listed);
        EXPECT_EQ(returned[at].substr(0, 7), "M000072");
        EXPECT_EQ(returned[at].substr(66, 7), cases[at].returned);
    }
}

// The VAT class in its three columns before the quantity: of a longer number its last
// characters, a sign included.
TEST_F(SaleLineListingTest, TheVatClassInItsColumn) {
    product("100", "VASARA", "12.50");
    const std::string name =
        testing_support::padded("100", 13) + " " + testing_support::padded("VASARA", 25);
    struct Case {
        int16_t vat;
        std::string lineNumber;
        const char* column;
    };
    const std::vector<Case> cases = {
        {0, "001", "  0"},     {5, "002", "  5"},      {24, "003", " 24"},  {100, "004", "100"},
        {1000, "005", "000"},  {-5, "006", " -5"},     {-24, "007", "-24"}, {-100, "008", "100"},
        {32767, "009", "767"}, {-32768, "010", "768"},
    };
    for (const Case& c : cases) sale("000071", c.lineNumber, "100", "2", "10.00").attribute = c.vat;
    t->systemDecimalSeparator = ',';
    const std::vector<std::string> text = listed(1);
    ASSERT_GE(text.size(), cases.size());
    for (std::size_t at = 0; at < cases.size(); ++at) {
        SCOPED_TRACE(cases[at].vat);
        EXPECT_EQ(text[at], lead("000071", cases[at].lineNumber) + " 06:00:00  " + name +
                                cases[at].column + "        2       10.00");
    }
}

// A quantity or a price wider than its column keeps its last characters; one that fills it
// exactly stands whole, touching the column before.
TEST_F(SaleLineListingTest, FiguresWiderThanTheirColumnsKeepTheirLastCharacters) {
    product("100", "VASARA", "12.50");
    const std::string name =
        testing_support::padded("100", 13) + " " + testing_support::padded("VASARA", 25);
    struct Case {
        const char* quantity;
        const char* price;
        std::string figures;  // quantity in 9 and price in 12
    };
    const std::vector<Case> cases = {
        {"1234567.5", "1.00", "1234567,5        1.00"},
        {"123456789.5", "0.01", "3456789,5        0.01"},
        {"-12345.125", "1.00", "12345,125        1.00"},
        {"1", "123456789.12", "        1123456789.12"},
        {"1", "1234567890.12", "        1234567890.12"},
        {"-1", "-12345678.99", "       -1-12345678.99"},
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        sale("000071", "00" + std::to_string(n + 1), "100", cases[n].quantity, cases[n].price);
    }
    t->systemDecimalSeparator = ',';
    for (const int16_t number : {1, 142}) {
        SCOPED_TRACE(number);
        const std::vector<std::string> text = listed(number);
        ASSERT_GE(text.size(), cases.size());
        for (std::size_t n = 0; n < cases.size(); ++n) {
            SCOPED_TRACE(n);
            const std::string line = "00" + std::to_string(n + 1);
            const std::string row =
                number == 1
                    ? lead("000071", line) + " 06:00:00  " + name + " 24" + cases[n].figures
                    : lead("000071", line) + "   " + name + " 24" + cases[n].figures + "     0,0";
            EXPECT_EQ(text[n], row);
        }
    }
}

// Each line shows the day and the second its time rounds to, whatever line came before: the last
// half second of a day is the next day's midnight, the half second before it its own day's.
TEST_F(SaleLineListingTest, EachLineShowsTheDayItsTimeRoundsTo) {
    product("100", "VASARA", "12.50");
    const double lastHalfSecond = kListingDay + (86400 - 0.3) / 86400;
    const double secondBefore = kListingDay + (86400 - 0.6) / 86400;
    sale("000071", "001", "100", "1", "10.00", kMorning);
    sale("000071", "002", "100", "1", "10.00", lastHalfSecond);
    sale("000071", "003", "100", "1", "10.00", secondBefore);
    const std::string seventh = "07.03.23";
    const std::string eighth = "08.03.23";
    for (const int16_t number : {1, 142}) {
        SCOPED_TRACE(number);
        const std::vector<std::string> text = listed(number);
        ASSERT_GE(text.size(), 3u);
        EXPECT_EQ(text[0].substr(16, 8), seventh);
        EXPECT_EQ(text[1].substr(16, 8), eighth);
        EXPECT_EQ(text[2].substr(16, 8), seventh);
        if (number == 1) {
            EXPECT_EQ(text[0].substr(24, 11), " 06:00:00  ");
            EXPECT_EQ(text[1].substr(24, 11), " 00:00:00  ");
            EXPECT_EQ(text[2].substr(24, 11), " 23:59:59  ");
        }
    }
}

// The lines each listing takes, and its count and total against the records summed apart.
TEST_F(SaleLineListingTest, EachListingTakesItsLinesAndSumsThem) {
    product("100", "VASARA", "12.50");
    sale("000071", "001", "100", "2", "12.50");
    sale("000071", "002", "100", "0", "3.00");
    sale("000072", "001", "100", "-2", "5.00").documentText = "-";
    sale("000073", "001", "100", "-1", "4.00");
    sale("000074", "001", "100", "3", "1.10").documentText = "-A";
    struct Case {
        int16_t number;
        std::vector<std::string> lines;  // voucher and line number of the lines listed
        bool negated;
    };
    for (const Case& c : {
             // Returned lines ("-") are selected for 143 alone.
             Case{1, {"000071-001", "000071-002", "000073-001"}, false},
             Case{94, {"000071-001", "000071-002", "000073-001"}, false},
             Case{142, {"000071-001", "000071-002", "000073-001"}, false},
             Case{95, {"000071-002", "000073-001"}, false},
             Case{143, {"000072-001", "000074-001"}, true},
         }) {
        SCOPED_TRACE(c.number);
        Currency total;
        for (const core::LogRecord& r : journal) {
            const std::string id = r.voucherNumber.str() + "-" + r.lineNumber.str();
            if (std::find(c.lines.begin(), c.lines.end(), id) == c.lines.end()) continue;
            total += platform::times(r.amount2, r.amount3);
        }
        if (c.negated) total = -total;
        const std::vector<std::string> text = listed(c.number);
        ASSERT_EQ(text.size(), c.lines.size() + 5);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(text[i].substr(1, 10), c.lines[i]);
        }
        const auto closing =
            saleLineClosing(static_cast<int>(c.lines.size()), core::formatTwoDecimals(total),
                            c.number == 142 ? "0,0" : "");
        EXPECT_EQ(std::vector<std::string>(text.end() - 5, text.end()), closing);
    }
    // 143 shows a return of -2 at 5.00 as 2 and 10.00.
    const std::vector<std::string> returns = listed(143);
    EXPECT_EQ(returns.front().substr(66), "      2       5.00         10.00");
}

// 142: a line's percent from its list price, none without one; the overall percent from the
// discount and list value sums of the priced lines alone.
TEST_F(SaleLineListingTest, DiscountsAgainstTheListPrice) {
    product("100", "VASARA", "12.50");
    core::LogRecord& discounted = sale("000071", "001", "100", "2", "8.00");
    discounted.amount1 = money("10.00");
    core::LogRecord& unlisted = sale("000071", "002", "100", "1", "5.00");
    unlisted.amount1 = Currency{};
    core::LogRecord& dearer = sale("000072", "001", "100", "1", "33.00");
    dearer.amount1 = money("30.00");
    Currency discountSum;
    Currency listSum;
    for (const core::LogRecord& r : journal) {
        if (r.amount1 <= Currency{}) continue;
        discountSum += platform::times(r.amount1 - r.amount2, r.amount3);
        listSum += platform::times(r.amount1, r.amount3);
    }
    // (4.00 - 3.00) / 50.00 = 2 %.
    ASSERT_EQ(platform::percentOf(discountSum, listSum), money("2"));
    const std::vector<std::string> text = listed(142);
    ASSERT_EQ(text.size(), 8u);
    EXPECT_EQ(text[0].substr(90), "    20,0");
    EXPECT_EQ(text[1].substr(90), "     0,0");
    EXPECT_EQ(text[2].substr(90), "   -10,0");
    EXPECT_EQ(text[5].substr(90), "     2,0");
    EXPECT_EQ(text[5].substr(76, 14), testing_support::rightIn("54.00", 14));
}

// 94: the extra text of the line's "T" record; none without a link, or with one past the journal
// or to another kind of record.
TEST_F(SaleLineListingTest, TheExtraTextOfTheLinesTextRecord) {
    product("100", "VASARA PITKÄLLÄ NIMELLÄ"_w, "12.50");
    const int32_t text = textRecord("SARJANUMERO 12345");
    sale("000071", "001", "100", "1", "1.00").link = text;
    sale("000071", "002", "100", "1", "1.00").link = 0;
    sale("000071", "003", "100", "1", "1.00").link = 999;
    sale("000071", "004", "100", "1", "1.00").link = 2;
    const std::string head =
        " " + testing_support::padded("100", 13) + " " + "VASARA PITKÄLLÄ NIMELLÄ"_w + " / ";
    const std::vector<std::string> lines = listed(94);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].substr(0, 74),
              testing_support::padded(lead("000071", "001") + head + "SARJANUMERO 12345", 74));
    for (const std::string number : {"002", "003", "004"}) {
        SCOPED_TRACE(number);
        const auto at = static_cast<std::size_t>(number[2] - '1');
        EXPECT_EQ(lines[at].substr(0, 74),
                  testing_support::padded(lead("000071", number) + head, 74));
    }
}

// 94: the extra text follows the name without the name's blanks, the columns up to the figures
// blank-padded or cut at column 74; the text keeps its own blanks.
TEST_F(SaleLineListingTest, TheExtraTextFollowsTheNameUpToTheFigures) {
    struct Case {
        std::string code;
        std::string name;
        std::string text;
        std::string columns;
    };
    const std::vector<Case> cases = {
        {"100", "VASARA", "SARJANUMERO 12345",
         "M000071-001 ABC 07.03.23 100           VASARA / SARJANUMERO 12345"},
        {"1234567890123", "PITKÄ NIMI JOKA TÄYTTÄÄ K"_w,
         "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZAB",
         "M000071-002 ABC 07.03.23 1234567890123 PITKÄ NIMI JOKA TÄYTTÄÄ K / ABCDEFG"_w},
        {"200", "SAHA  KAARI", "  KAKSI VÄLIÄ"_w,
         "M000071-003 ABC 07.03.23 200           SAHA  KAARI /   KAKSI VÄLIÄ"_w},
        {"300", "RUUVI", "", "M000071-004 ABC 07.03.23 300           RUUVI / "},
    };
    int line = 0;
    for (const Case& c : cases) {
        product(c.code, c.name, "1.00");
        const int32_t text = textRecord(c.text);
        sale("000071", "00" + std::to_string(++line), c.code, "1", "1.00").link = text;
    }
    const std::vector<std::string> lines = listed(94);
    ASSERT_GE(lines.size(), cases.size());
    for (std::size_t at = 0; at < cases.size(); ++at) {
        SCOPED_TRACE(cases[at].code);
        EXPECT_EQ(lines[at],
                  testing_support::padded(cases[at].columns, 74) + " 24        1        1.00");
    }
}

// The product as it was at the line's time; a line whose product is gone shows its own code with
// no name, never the line before's, and the code is told once.
TEST_F(SaleLineListingTest, TheProductOfTheLinesTime) {
    products::ProductRecord& current = product("100", "UUSI NIMI", "11.00");
    products::ProductRecord old = current;
    old.name = "VANHA NIMI";
    current.validFrom = kListingDay + 0.5;
    current.previousVersion = archive(old);
    sale("000071", "001", "100", "1", "1.00", kMorning);
    sale("000071", "002", "999", "1", "1.00", kMorning);
    sale("000072", "001", "100", "1", "1.00", kEvening);
    sale("000072", "002", "999", "1", "1.00", kEvening);
    const std::vector<std::string> text = listed(1);
    ASSERT_GE(text.size(), 4u);
    const auto product = [](const std::string& row) { return row.substr(35, 39); };
    EXPECT_EQ(product(text[0]),
              testing_support::padded("100", 13) + " " + testing_support::padded("VANHA NIMI", 25));
    EXPECT_EQ(product(text[1]), testing_support::padded("999", 13) + " " + std::string(25, ' '));
    EXPECT_EQ(product(text[2]),
              testing_support::padded("100", 13) + " " + testing_support::padded("UUSI NIMI", 25));
    EXPECT_EQ(product(text[3]), testing_support::padded("999", 13) + " " + std::string(25, ' '));
    EXPECT_EQ(boxPrompts(), std::vector<std::string>{testing_support::padded("999", 13)});
}

// A line's product comes from its own code whatever its chain link names: the line before of the
// same code, a line of another code, a later line, itself, a record no sale line or none at all.
// Each listing of names, and the same listing run again, shows each line's own product.
TEST_F(SaleLineListingTest, EachLineShowsItsOwnProductWhateverItsLinkNames) {
    product("100", "VASARA", "12.50");
    product("200", "SAHA", "20.00");
    products::ProductRecord& renamed = product("300", "UUSI NIMI", "11.00");
    products::ProductRecord old = renamed;
    old.name = "VANHA NIMI";
    renamed.validFrom = kListingDay + 0.5;
    renamed.previousVersion = archive(old);
    struct Case {
        std::string code;
        int32_t link;
        double time;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"100", 0, kMorning, "VASARA"},       // 1
        {"200", 1, kMorning, "SAHA"},         // 2: a line of another code
        {"100", 1, kMorning, "VASARA"},       // 3: its own code's line before
        {"999", 3, kMorning, ""},             // 4: a code the register lacks, linked to another
        {"999", 4, kMorning, ""},             // 5
        {"200", 7, kMorning, "SAHA"},         // 6: a later line
        {"100", 7, kMorning, "VASARA"},       // 7: itself
        {"200", 5000, kMorning, "SAHA"},      // 8: past the journal
        {"300", 2, kMorning, "VANHA NIMI"},   // 9: the version of the line's time
        {"300", 9, kEvening, "UUSI NIMI"},    // 10
        {"300", 10, kMorning, "VANHA NIMI"},  // 11
        {"100", 12, kMorning, "VASARA"},      // 13: record 12 is a text, no sale line
        {"200", 6, kMorning, "SAHA"},         // 14
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const std::string number = "00" + std::to_string(n + 10);
        sale("000071", number.substr(number.size() - 3), cases[n].code, "1", "1.00", cases[n].time)
            .productChainLink = cases[n].link;
        if (n == 10) textRecord("TEKSTI");
    }
    // Where the name column begins: after the time in 1, after the date in 142.
    for (const auto& [number, column] :
         {std::pair<int16_t, std::size_t>{1, 35}, {142, 27}, {1, 35}}) {
        SCOPED_TRACE(number);
        const std::vector<std::string> text = listed(number);
        ASSERT_GE(text.size(), cases.size());
        for (std::size_t n = 0; n < cases.size(); ++n) {
            SCOPED_TRACE(n + 1);
            EXPECT_EQ(text[n].substr(column, 39), testing_support::padded(cases[n].code, 13) + " " +
                                                      testing_support::padded(cases[n].name, 25));
        }
        // The missing code is told once a run.
        EXPECT_EQ(boxPrompts(), std::vector<std::string>{testing_support::padded("999", 13)});
    }
}

// Box 9: 1 and 94 search the product with its notes and the extra text upper-cased, the others
// the line as written; the least and most bound the line's value without VAT. With the box the
// VAT table is left off.
TEST_F(SaleLineListingTest, RowConditionsTestTheLineInHand) {
    products::ProductRecord& hammer = product("100", "VASARA", "12.50");
    hammer.notes = "puuvarsi";
    product("200", "SAHA", "20.00");
    sale("000071", "001", "100", "1", "12.40");  // 10.00 without VAT
    sale("000071", "002", "200", "2", "12.40").link = textRecord("terä vaihdettu"_w);  // 20.00
    sale("000072", "001", "200", "-1", "12.40");
    struct Case {
        int16_t number;
        std::string search, least, most;
        std::vector<std::string> lines;
    };
    for (const Case& c : {
             Case{1, "PUUVARSI", "", "", {"000071-001"}},
             Case{94, "VAIHDETTU", "", "", {"000071-002"}},
             Case{1, "vaihdettu", "", "", {}},
             Case{1,
                  "\xFE"
                  "KPL\xFE"
                  "SAHA",
                  "",
                  "",
                  {"000071-002", "000072-001"}},
             Case{95, "SAHA", "", "", {"000072-001"}},
             Case{142, "000071-002", "", "", {"000071-002"}},
             Case{143, "", "", "", {}},
             Case{1, "", "10", "15", {"000071-001"}},
             Case{95, "", "-20", "0", {"000072-001"}},
             Case{142, "", "15", "", {"000071-002"}},
             Case{94, "", "", "-5", {"000072-001"}},
         }) {
        SCOPED_TRACE(std::to_string(c.number) + " " + c.search + " " + c.least + "-" + c.most);
        searchFor(c.search, c.least, c.most);
        std::vector<std::string> text = run(c.number, kSaleLineFlags, {9});
        ASSERT_EQ(text.size(), c.lines.size() + 4);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(text[i].substr(1, 10), c.lines[i]);
        }
        EXPECT_EQ(text.back(), kListingDoubleRule);
    }
}

// 1 and 94 end with the sales VAT table, the others with the total.
TEST_F(SaleLineListingTest, TheVatTableEndsOnlyTheFullListings) {
    product("100", "VASARA", "12.50");
    sale("000071", "001", "100", "2", "12.40");
    for (const int16_t number : {1, 94, 95, 142, 143}) {
        SCOPED_TRACE(number);
        const std::vector<std::string> text = run(number, kSaleLineFlags);
        const bool withTable = number == 1 || number == 94;
        const auto table = std::find_if(text.begin(), text.end(), [](const std::string& row) {
            return row.starts_with("ALV-%") && row.find("TUOTEMYYNTI") != std::string::npos;
        });
        EXPECT_EQ(table != text.end(), withTable);
    }
}

TEST_F(SaleLineListingTest, AnEmptySelectionClosesWithZero) {
    product("100", "VASARA", "12.50");
    line('P', "100", kListingDay);
    EXPECT_EQ(listed(95), saleLineClosing(0, "0.00"));
    EXPECT_EQ(listed(142), saleLineClosing(0, "0.00", "0,0"));
}

}  // namespace
}  // namespace reports
