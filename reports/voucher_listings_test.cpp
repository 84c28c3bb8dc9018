/*
 * Runs the four listings over a small journal made in memory by the fixture and compares the
 * report text line by line. Each test adds records through closing(), sets the fields its report
 * reads, runs the report number and checks rows and closing lines. Expected sums are added up from
 * the test's own tables, so an error in the listing's totals is not repeated in the expectation.
 * Records that must be passed over carry amounts too, which would change the totals or the number
 * of lines if they were listed.
 */
#include "reports/voucher_listings.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/log_record.h"
#include "platform/text.h"
#include "tests/support/journal_listing_fixture.h"
#include "tests/support/money.h"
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

const std::string kClosingFlags = "00100000";
const std::string kChargeFlags = "00100100";
// The constructor of the test class adds one key after the fixture's wholesalers, and this is its
// record number. Another key added before it would shift the number.
constexpr int32_t kVirtanen = testing_support::kListingWholesalers + 1;
// A number beyond the keys of the register, for the case of a party that cannot be read.
constexpr int32_t kPastTheKeys = 999;

// Cash, card, other, account, invoice.
using VoucherColumns = std::array<Currency, 5>;

// Spells out the widths once more, four columns of 13 and one of 12, rather than calling the
// listing's own helper, so a changed width shows up as a failure.
std::string voucherColumnsText(const VoucherColumns& columns) {
    std::string text;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        text += core::formatAmount(columns[c], c + 1 < columns.size() ? 13 : 12);
    }
    return text;
}

Currency voucherColumnsSum(const VoucherColumns& columns) {
    Currency sum;
    for (const Currency amount : columns) sum += amount;
    return sum;
}

// Gives each test a journal that already holds one product line, and a register with one known
// party.
class VoucherListingTest : public testing_support::JournalListingTest {
  protected:
    VoucherListingTest() {
        data.key("A12 Virtanen", "Matti\r\nKatu 3");
        // A till's sales of a day before and on a product line, which the listings pass over.
        product("100", "VASARA", "10.00");
        line('M', "100", kListingDay + 0.1).voucherNumber = "000001";
    }

    // Adds a closing record or a movement and returns it for the test to complete. The tests set
    // the remaining fields before they ask for the next record. The default time is a quarter of a
    // day, which prints as 06:00:00, and the key number 0 names no party until a test sets one.
    core::LogRecord& closing(char type, const std::string& voucher, int16_t kind,
                             const char* amount4, double time = kListingDay + 0.25) {
        core::LogRecord& r = line(type, "", time);
        r.voucherNumber = voucher;
        r.attribute = kind;
        r.amount4 = money(amount4);
        r.keyRecordNumber = 0;
        return r;
    }
};

// Each payment kind in its columns, line by line; the grand total and each till's total against
// the columns summed apart, a till whose totals cancel out listed, tills 0 and beyond 99 never.
TEST_F(VoucherListingTest, ByColumnSplitsEachKindAndTotalsByTill) {
    // The input fields of one record and the five columns its row must show.
    struct Case {
        char type;
        int16_t kind;
        const char* amount4;
        const char* amount5;
        const char* amount2;
        int16_t accountEvent;
        const char* tillId;
        VoucherColumns columns;
    };
    const Currency z;
    const std::vector<Case> cases = {
        {'A', 1, "100.00", "0", "0", 0, "01", {money("100.00"), z, z, z, z}},
        {'N', 1, "30.00", "0", "-30.00", 0, "01", {money("-30.00"), z, money("-30.00"), z, z}},
        // A card voucher of 100.00 with 60.00 by card.
        {'A', 7, "100.00", "60.00", "0", 0, "02", {money("40.00"), money("60.00"), z, z, z}},
        {'N', 10, "20.00", "20.00", "0", 0, "02", {money("-20.00"), money("20.00"), z, z, z}},
        {'A', 39, "50.00", "50.00", "0", 0, "02", {z, money("50.00"), z, z, z}},
        {'A', 4, "12.00", "0", "0", 0, "03", {z, z, money("12.00"), z, z}},
        {'A', 14, "13.00", "0", "0", 0, "03", {z, z, money("13.00"), z, z}},
        {'A', 3, "14.00", "0", "0", 0, " 3", {z, z, z, money("14.00"), z}},
        {'A', 5, "15.00", "0", "0", 0, "3.", {z, z, z, money("15.00"), z}},
        {'A', 6, "16.00", "0", "0", 0, "03", {z, z, z, money("16.00"), z}},
        {'A', 2, "17.00", "0", "0", 0, "04", {z, z, z, z, money("17.00")}},
        {'A', -2, "-17.00", "0", "0", 0, "01", {z, z, z, z, money("-17.00")}},
        {'A', 6, "-17.00", "0", "0", 0, "04", {z, z, z, money("-17.00"), z}},
        {'A', 11, "18.00", "0", "0", 0, "05", {z, z, z, z, z}},
        // A payment into a sales account shows in the account column in place of its kind's.
        {'A', 5, "25.00", "0", "25.00", -1, "XX", {z, z, z, money("-25.00"), z}},
        {'A', 1, "10.00", "0", "10.00", -1, "-5", {money("10.00"), z, z, money("-10.00"), z}},
    };
    int voucher = 1;
    for (const Case& c : cases) {
        // The running number has two digits, from 11 up, so the voucher number fills its six
        // characters.
        core::LogRecord& r =
            closing(c.type, "0000" + std::to_string(10 + voucher++), c.kind, c.amount4);
        r.amount5 = money(c.amount5);
        r.amount2 = money(c.amount2);
        r.accountEventKind = c.accountEvent;
        // The identifiers "03", " 3" and "3." all have to count as till 3.
        r.tillId = c.tillId;
    }
    const std::vector<std::string> text = run(6, kClosingFlags);
    // One row a case and ten closing lines: a blank, a rule, the grand total, a double rule, two
    // blanks and tills 1 to 4.
    ASSERT_EQ(text.size(), cases.size() + 10);
    VoucherColumns grand{};
    std::map<int, VoucherColumns> tills;
    for (std::size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(n);
        const Case& c = cases[n];
        EXPECT_EQ(text[n].substr(0, 7), "M0000" + std::to_string(11 + n));
        // The columns begin at 34: the lead takes 25 characters, then come a blank and a time of
        // 8.
        EXPECT_EQ(text[n].substr(34), voucherColumnsText(c.columns));
        // "XX" is no number and is booked under 0, as the listing does. The sums under 0 and -5
        // are never compared with a till line, but their amounts are part of the grand total.
        const int till = std::string(c.tillId) == "XX" ? 0 : platform::leadingNumber(c.tillId);
        for (std::size_t col = 0; col < 5; ++col) {
            grand[col] += c.columns[col];
            tills[till][col] += c.columns[col];
        }
    }
    // One row is compared in full, which pins the seller, till, date and time that the loop leaves
    // out.
    EXPECT_EQ(text[0], "M000011 ABC-01 07.03.2023 06:00:00" + voucherColumnsText(cases[0].columns));
    const std::size_t end = cases.size();
    EXPECT_EQ(text[end], kListingBlank);
    EXPECT_EQ(text[end + 1], kListingRule);
    // The grand total includes the rows of "XX" and "-5", which have no till line of their own.
    EXPECT_EQ(text[end + 2], "TOSITTEET YHTEENSÄ"_w +
                                 core::formatAmount(voucherColumnsSum(grand), 16) +
                                 voucherColumnsText(grand));
    EXPECT_EQ(text[end + 3], kListingDoubleRule);
    EXPECT_EQ(text[end + 4], kListingBlank);
    EXPECT_EQ(text[end + 5], kListingBlank);
    // Tills 1 to 4 in order; till 4's totals cancel out; 5 has nothing; 0 and -5 are not listed.
    for (int till = 1; till <= 4; ++till) {
        SCOPED_TRACE(till);
        // Till 1 comes right after the two blanks, at end + 6. Till 5 had only a kind without a
        // column, so its amounts are zero and the line count above leaves no room for it.
        EXPECT_EQ(text[end + 5 + static_cast<std::size_t>(till)],
                  "KASSA 0" + std::to_string(till) + "  YHTEENSÄ"_w +
                      core::formatAmount(voucherColumnsSum(tills[till]), 16) +
                      voucherColumnsText(tills[till]));
    }
    // Guards the test data: till 4 has 17.00 as invoice and -17.00 on account, and its line proves
    // something only while the two cancel out.
    EXPECT_EQ(voucherColumnsSum(tills[4]), Currency{});
}

// The product line from the constructor is in the journal, yet gives no row and no amount.
TEST_F(VoucherListingTest, AnEmptySelectionGivesZeroTotalsOnly) {
    const std::vector<std::string> text = run(6, kClosingFlags);
    EXPECT_EQ(text, (std::vector<std::string>{kListingBlank, kListingRule,
                                              "TOSITTEET YHTEENSÄ"_w +
                                                  core::formatAmount(Currency{}, 16) +
                                                  voucherColumnsText(VoucherColumns{}),
                                              kListingDoubleRule, kListingBlank, kListingBlank}));
    // Without a payment there is no day subtotal either, and this report ends at the double rule,
    // without the two blanks of report 6.
    const std::vector<std::string> payments = run(99, kClosingFlags);
    EXPECT_EQ(payments, (std::vector<std::string>{kListingBlank, kListingRule,
                                                  "SUORITUKSET YHTEENSÄ"_w + std::string(65, ' ') +
                                                      core::formatAmount(Currency{}, 13),
                                                  kListingDoubleRule}));
}

// 141 lists the "VM" methods of closing records, names the party (an empty one for a key the
// register lacks) and counts the vouchers it listed.
TEST_F(VoucherListingTest, OtherMethodsListTheVmVouchersAndCountThem) {
    // The method name is split between the two fields in the middle of a word, so it comes out
    // whole only when they are joined without a blank.
    core::LogRecord& first = closing('A', "000021", 4, "40.00");
    first.documentText = "VM=LAH";
    first.itemCode = "JA KORTTI";
    first.keyRecordNumber = kVirtanen;
    core::LogRecord& second = closing('A', "000022", 4, "12.50");
    // Here the method stands wholly in the second field, behind blanks and two equals signs that
    // both have to go.
    second.documentText = "VM";
    second.itemCode = "  ==LOUNAS";
    core::LogRecord& third = closing('A', "000023", 4, "0.50");
    // The name follows "VM" directly, without an equals sign.
    third.documentText = "VMSETE";
    third.keyRecordNumber = kPastTheKeys;
    // Not "VM", not kind 4, not a closing record.
    closing('A', "000024", 4, "99.00").documentText = "XVM";
    // The right text under the wrong kind, then the right text and kind on a movement; neither may
    // be listed.
    closing('A', "000025", 1, "99.00").documentText = "VM";
    closing('N', "000026", 4, "99.00").documentText = "VM";

    const std::vector<std::string> text = run(141, kClosingFlags);
    // Three rows and six closing lines; the last two are the blanks after the double rule.
    ASSERT_EQ(text.size(), 9u);
    // An empty key still fills the 40 party columns: three dots in 15 and fifteen dots in 25.
    const std::string emptyParty =
        testing_support::padded("...", 15) + testing_support::padded(std::string(15, '.'), 25);
    // Only the first line of the key's text is shown, followed by the character A0; the street
    // after the line break is left out.
    EXPECT_EQ(text[0], "M000021 ABC-01 07.03.2023  " + testing_support::padded("12 ", 15) +
                           testing_support::padded("Virtanen Matti\xA0", 25) + " " +
                           testing_support::padded("LAHJA KORTTI", 20) +
                           core::formatAmount(money("40.00"), 10));
    // The party begins at 27, after the lead of 25 and two blanks.
    EXPECT_EQ(text[1].substr(27),
              emptyParty + " " + testing_support::padded("LOUNAS", 20) + "     12.50");
    EXPECT_EQ(text[2].substr(27),
              emptyParty + " " + testing_support::padded("SETE", 20) + "      0.50");
    EXPECT_EQ(text[3], kListingBlank);
    EXPECT_EQ(text[4], kListingRule);
    // 40.00 + 12.50 + 0.50 = 53.00; one of the passed-over vouchers of 99.00 would show both here
    // and in the count.
    EXPECT_EQ(text[5], testing_support::padded("VM TOSITTEET YHTEENSÄ 3 KPL"_w, 85) +
                           core::formatAmount(money("53.00"), 13));
    EXPECT_EQ(text[6], kListingDoubleRule);
}

// 99's kind texts, its day subtotals and total against the payments summed apart.
TEST_F(VoucherListingTest, AccountPaymentsByKindWithDayTotals) {
    // The payment kind, amount and time of one record and the words its row must show, before
    // padding.
    struct Case {
        int16_t kind;
        const char* amount2;
        double time;
        std::string kindText;
    };
    // Both times lie at a quarter of their day, so the listing has to tell the days apart by the
    // date part.
    const double day1 = kListingDay + 0.25;
    const double day2 = kListingDay + 1.25;
    const std::vector<Case> cases = {
        {1, "10.00", day1, "KÄTEINEN"_w},          {4, "11.00", day1, "LAHJAKLAHJAKORTTI"},
        {7, "12.00", day1, "PANKKIKORTTI"},        {10, "13.00", day2, "PANKKIKORTTI"},
        {29, "14.00", day2, "PANKKILUOTTOKORTTI"}, {30, "15.00", day2, "LUOTTOKORTTI"},
        {8, "16.00", day2, "LUOTTOKORTTI"},        {5, "17.00", day2, ""},
    };
    int voucher = 30;
    std::map<double, Currency> days;
    Currency total;
    for (const Case& c : cases) {
        // amount4 is zero, so a listing that summed it instead of amount2 would fail.
        core::LogRecord& r = closing('A', "0000" + std::to_string(voucher++), c.kind, "0", c.time);
        r.amount2 = money(c.amount2);
        r.accountEventKind = -1;
        r.keyRecordNumber = kVirtanen;
        if (c.kind == 4) {
            // Six characters fill the first field, so the next one follows without a blank and the
            // kind text reads "LAHJAKLAHJAKORTTI".
            r.documentText = "LAHJAK";
            r.itemCode = "LAHJAKORTTI";
        }
        // Keying by the exact time works because each case uses one of the two constants
        // unchanged.
        days[c.time] += r.amount2;
        total += r.amount2;
    }
    // A charge to the account and a plain voucher are not payments.
    closing('A', "000040", 5, "20.00", day2).accountEventKind = 1;
    closing('A', "000041", 1, "20.00", day2);

    const std::vector<std::string> text = run(99, kClosingFlags);
    const auto subtotal = [](Currency amount) {
        return std::string(84, ' ') + core::formatAmount(amount, 14);
    };
    std::vector<std::string> expected;
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        // Case 3 is the first of the second day, so the first day's subtotal, 10.00 + 11.00 +
        // 12.00 = 33.00, and a blank line come before its row.
        if (n == 3) {
            expected.push_back(subtotal(days[day1]));
            expected.push_back(kListingBlank);
        }
        expected.push_back("M0000" + std::to_string(30 + n) + " " +
                           (c.time == day1 ? "07.03.2023" : "08.03.2023") + "    " +
                           testing_support::padded("12 ", 15) +
                           testing_support::padded("Virtanen Matti\xA0", 25) + "   " +
                           testing_support::padded(c.kindText, 19) +
                           core::formatAmount(money(c.amount2), 14));
    }
    // The second day's 75.00 is closed by the end of the list. Of the two blanks one belongs to
    // the subtotal and one opens the closing lines.
    expected.push_back(subtotal(days[day2]));
    expected.push_back(kListingBlank);
    expected.push_back(kListingBlank);
    expected.push_back(kListingRule);
    // Both days together: 33.00 + 75.00 = 108.00.
    expected.push_back("SUORITUKSET YHTEENSÄ"_w + std::string(65, ' ') +
                       core::formatAmount(total, 13));
    expected.push_back(kListingDoubleRule);
    EXPECT_EQ(text, expected);
}

// 115's kind texts and its total against the charges summed apart; an empty party for key 0.
TEST_F(VoucherListingTest, AccountChargesByKind) {
    // Kinds 2 and -2 have no words in this report, so their rows must show the number itself.
    struct Case {
        int16_t kind;
        const char* amount2;
        std::string kindText;
    };
    const std::vector<Case> cases = {
        {3, "10.00", "LASKUUN (K)"},
        {5, "11.00", "MYYNTITILIIN"},
        {6, "12.00", "LASKUUN L-77  INVOI"},
        {2, "13.00", "2"},
        {-2, "14.00", "-2"},
    };
    int voucher = 50;
    Currency total;
    for (const Case& c : cases) {
        core::LogRecord& r = closing('A', "0000" + std::to_string(voucher++), c.kind, "0");
        r.amount2 = money(c.amount2);
        r.accountEventKind = 1;
        // The first case names no party and its row must show the dots; the others share the known
        // key.
        r.keyRecordNumber = c.kind == 3 ? 0 : kVirtanen;
        if (c.kind == 6) {
            // The four characters are padded to the field's six, so two blanks stand before
            // "INVOICE", which is then cut at the column's 19th character.
            r.documentText = "L-77";
            r.itemCode = "INVOICE";
        }
        total += r.amount2;
    }
    // A payment into the account is the opposite event and must not be listed here.
    closing('A', "000060", 5, "20.00").accountEventKind = -1;

    const std::vector<std::string> text = run(115, kChargeFlags);
    // Four closing lines: a blank, a rule, the total and a double rule.
    ASSERT_EQ(text.size(), cases.size() + 4);
    for (std::size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(n);
        const std::string party =
            n == 0 ? testing_support::padded("...", 15) + std::string(15, '.') + "          "
                   : testing_support::padded("12 ", 15) +
                         testing_support::padded("Virtanen Matti\xA0", 25);
        EXPECT_EQ(text[n], "M0000" + std::to_string(50 + n) + " 07.03.2023    " + party + "   " +
                               testing_support::padded(cases[n].kindText, 19) +
                               core::formatAmount(money(cases[n].amount2), 14));
    }
    // The total stands after the blank and the rule: 10.00 + 11.00 + 12.00 + 13.00 + 14.00 =
    // 60.00, without the payment of 20.00.
    EXPECT_EQ(text[cases.size() + 2],
              "MYYNTITILIIN YHTEENSÄ"_w + std::string(64, ' ') + core::formatAmount(total, 13));
}

}  // namespace
}  // namespace reports
