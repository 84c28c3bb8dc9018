/*
 * Checks the cash voucher journal (32) and the money movements (131) by building a small journal
 * in memory, running the report and comparing its text lines column by column. Records enter the
 * journal in the order a test adds them, and that order decides which closing record takes which
 * lines and what number a link must hold. Expected rows are put together from the same column
 * widths as the listing uses, so a changed width in the listing has to be matched in the row
 * helpers here. Most tests look at the body up to the first double rule, while those concerned
 * with the report's end read the full text.
 */
#include "reports/cash_journal_listings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/log_record.h"
#include "platform/record_codec.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"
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

const std::string kCashJournalFlags = "00100100";
// Tests set this number on a record to name the party the constructor adds. It counts on that key
// being the first after kListingWholesalers others, so a key added ahead of it would shift the
// number.
constexpr int32_t kHolmberg = testing_support::kListingWholesalers + 1;
// A quarter of a day past midnight is 06:00:00, the time that head() spells out in every posting
// line.
constexpr double kCashMorning = kListingDay + 0.25;

// Adds a few products and one party to the journal fixture, with helpers of two sorts: some append
// records, others build the rows expected from them. The appending helpers that return a reference
// leave the remaining fields to the test, which sets them before it adds the next record.
class CashJournalTest : public testing_support::JournalListingTest {
  protected:
    // The party's name is longer than its column: the rows show "12 Holmberg-V", without the
    // leading letter and cut to 13 characters. Product 200 ends in "/" so that the name column has
    // one to drop, and 300 has no name, which leaves the extra text standing alone.
    CashJournalTest() {
        data.key("A12 Holmberg-Virtanen", "Matti");
        product("100", "VASARA", "10.00");
        product("200", "NAULAT/", "2.00", 14);
        product("300", "", "1.00");
    }

    // Appends a sale line. The quantity goes to amount3 and the price to amount2, and the
    // voucher's total is the sum of their products, whatever the closing record says.
    core::LogRecord& sale(const std::string& voucher, const std::string& lineNumber,
                          const std::string& code, const char* quantity, const char* price) {
        core::LogRecord& r = line('M', code, kCashMorning);
        r.voucherNumber = voucher;
        r.lineNumber = lineNumber;
        r.amount3 = money(quantity);
        r.amount2 = money(price);
        // The VAT column is read from the line and not from its product, so a row shows 24 for
        // every product unless documentText begins with "-".
        r.attribute = 24;
        return r;
    }

    // Appends a closing record ('A') or a money movement ('N') with its payment kind. Only amount4
    // and amount5, which the postings use, are set here. A test of a cash movement or an account
    // payment must also set amount2, which gives the amount on the record's own line and, for
    // cash, tells a deposit from a withdrawal.
    core::LogRecord& closing(char type, const std::string& voucher, int16_t kind,
                             const char* amount4, const char* amount5) {
        core::LogRecord& r = line(type, "", kCashMorning);
        r.voucherNumber = voucher;
        r.attribute = kind;
        r.amount4 = money(amount4);
        r.amount5 = money(amount5);
        // Without a party the 13 name columns of the posting stay blank, as head() expects by
        // default.
        r.keyRecordNumber = 0;
        return r;
    }

    // A "T" or "Q" record; returns its record number.
    int32_t textRecord(core::LogRecordType type, const std::string& voucher,
                       const std::string& lineNumber, const std::string& text) {
        core::LogTextRecord record;
        record.setType(type);
        record.voucherNumber = voucher;
        record.lineNumber = lineNumber;
        record.eventTime = kCashMorning;
        record.lineText = text;
        // A text record shares the journal with the other records but has a layout of its own, so
        // it is encoded and its bytes are read back as a LogRecord. The listing turns a "Q" record
        // back the same way.
        const std::string bytes = testing_support::bytesOf(record);
        platform::decodeRecordInto(std::span<const char>(bytes.data(), bytes.size()),
                                   journal.emplace_back());
        // Record numbers start at 1, so the size after the append is the number of the record just
        // added and can serve as a sale line's link.
        return static_cast<int32_t>(journal.size());
    }

    // The body up to the count line of the closing records.
    std::vector<std::string> listed(int16_t number = 32) {
        // The summary blocks of report 32 come after the first double rule and are cut off here;
        // the rule itself stays as the last line. A text without one is returned whole.
        std::vector<std::string> text = run(number, kCashJournalFlags);
        const auto rule = std::find(text.begin(), text.end(), kListingDoubleRule);
        if (rule != text.end()) text.erase(rule + 1, text.end());
        return text;
    }

    // The part of a posting line before its text, 56 columns wide: the voucher, the party's name
    // in 13 columns, user and till, then the time.
    static std::string head(const std::string& voucher, const std::string& keyName = "") {
        return "M" + voucher + " ***   " + testing_support::padded(keyName, 13) +
               " ABC-01 07.03.2023 06:00:00  ";
    }
    // After the 56 columns of the head come 24 of text, " ***" and an amount of 14, so a posting
    // is 98 columns wide and its amount stands under the voucher total.
    static std::string posting(const std::string& voucher, const std::string& text,
                               const char* amount, const std::string& keyName = "") {
        return head(voucher, keyName) + testing_support::padded(text, 24) + " ***" +
               core::formatAmount(money(amount), 14);
    }
    // Lays the code from column 14, the name from 28, the VAT class from 58, the quantity from 61
    // and the price from 71, counted from 0. The row ends at 84, where the voucher's last line
    // gets its 14 column total. The substr calls in the tests rest on these positions.
    static std::string saleRow(const std::string& voucher, const std::string& lineNumber,
                               const std::string& code, const std::string& name,
                               const std::string& vat, const std::string& quantity,
                               const char* price) {
        return "M" + voucher + "-" + lineNumber + "   " + testing_support::padded(code, 13) + " " +
               testing_support::padded(name, 30) + " " + vat +
               testing_support::rightIn(quantity, 10) + core::formatAmount(money(price), 13);
    }
};

// A voucher's lines wait for the next one; the last takes the voucher's total when its closing
// record comes, and a free text line stands among them. The count line ends the body.
TEST_F(CashJournalTest, AVoucherShowsItsLinesItsTotalAndItsPosting) {
    // Only quantities follow this sign: 1.5 is shown as "1,5" while the price stays "10.00".
    t->systemDecimalSeparator = ',';
    // The lines give 1.5 x 10.00 = 15.00 and -2 x 2.00 = -4.00, together the 11.00 expected on the
    // last one. The free text between them adds nothing and must not reset the sum.
    sale("000071", "001", "100", "1.5", "10.00");
    textRecord(core::LogRecordType::FreeText, "000071", "002", "TERVEISET");
    core::LogRecord& returned = sale("000071", "003", "200", "-2", "2.00");
    // A leading "-" makes the listing print "MT" in place of the VAT class.
    returned.documentText = "-";
    closing('A', "000071", 1, "11.00", "11.00");

    const std::vector<std::string> text = listed();
    ASSERT_EQ(text.size(), 8u);
    EXPECT_EQ(text[0], testing_support::padded(
                           saleRow("000071", "001", "100", "VASARA", "24", "1,5", "10.00"), 98));
    // The free text fills 54 columns between the dots, which brings this row to 84 columns like a
    // sale row.
    EXPECT_EQ(text[1], testing_support::padded("M000071-002   ..            " +
                                                   testing_support::padded("TERVEISET", 54) + "..",
                                               98));
    EXPECT_EQ(text[2], saleRow("000071", "003", "200", "NAULAT", "MT", "-2", "2.00") +
                           core::formatAmount(money("11.00"), 14));
    EXPECT_EQ(text[3], posting("000071", "/ MAKSETTU KÄTEISELLÄ"_w, "11.00"));
    EXPECT_EQ(text[4], kListingBlank);
    EXPECT_EQ(text[5], kListingRule);
    // The amount comes from the run's own day totals, so this line is checked for its layout and
    // its count.
    EXPECT_EQ(text[6], testing_support::padded("KASSATOSITTEITA YHTEENSÄ    1 KPL"_w, 80) +
                           core::formatAmount(t->reportEngine.dayTotals.rows[0].amount, 18));
}

// The extra text of a line in the name column.
TEST_F(CashJournalTest, TheNameColumnTakesTheExtraText) {
    struct Case {
        std::string code;
        std::string extra;  // none when empty
        std::string column;
    };
    const std::string long31 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ12345";
    // The extra text counts with one blank in front. With 28 letters that makes 29 of the 30
    // columns, so one letter of the name is left: "V " and the text. With 29 letters the column is
    // full and the name goes, and with 31 only the last 30 are kept. The "/ " before SININEN is
    // dropped because no name precedes it, but it stays behind NAULAT.
    const std::vector<Case> cases = {
        {"100", "  PUNAINEN  ", "VASARA PUNAINEN"},
        {"200", "", "NAULAT"},
        {"100", long31, long31.substr(1)},
        {"100", std::string(29, 'X'), " " + std::string(29, 'X')},
        {"300", "/ SININEN", "SININEN"},
        {"100", std::string(22, 'Y'), "VASARA " + std::string(22, 'Y')},
        {"100", std::string(28, 'Z'), "V " + std::string(28, 'Z')},
        {"200", "  / 12 KPL", "NAULAT / 12 KPL"},
        // Without extra text: a "/" inside the name stays, a name of 25 letters fills its part.
        {"400", "", "1/2 TUUMAN RUUVI"},
        {"500", "", "PITKÄ NIMI JOKA TÄYTTÄÄ K"_w},
    };
    product("400", "1/2 TUUMAN RUUVI", "1.00");
    product("500", "PITKÄ NIMI JOKA TÄYTTÄÄ K"_w, "1.00");
    int lineNumber = 1;
    for (const Case& c : cases) {
        const std::string number = "00" + std::to_string(lineNumber++);
        int32_t link = 0;
        if (!c.extra.empty()) {
            // The text record goes in before its sale line because the line needs its number as
            // the link. It makes no row of its own, so row n still belongs to case n.
            link = textRecord(core::LogRecordType::SaleLineText, "000080", number, c.extra);
        }
        sale("000080", number, c.code, "1", "1.00").link = link;
    }
    // A link past the journal gives no extra text.
    sale("000080", "007", "100", "1", "1.00").link = 9999;
    closing('A', "000080", 1, "7.00", "7.00");

    const std::vector<std::string> text = listed();
    ASSERT_GE(text.size(), cases.size() + 1);
    for (std::size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(text[n].substr(28, 30), testing_support::padded(cases[n].column, 30));
    }
    // The row after the cases is the line whose link lies past the journal: it shows the bare
    // product name.
    EXPECT_EQ(text[cases.size()].substr(28, 30), testing_support::padded("VASARA", 30));
}

// A sale line's product comes from its own code whatever its chain link names: the line before of
// the same code, a line of another code, a later line, itself, a closing record or none at all.
TEST_F(CashJournalTest, EachLineShowsItsOwnProductWhateverItsLinkNames) {
    struct Case {
        std::string code;
        int32_t link;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"100", 0, "VASARA"},     // 1
        {"200", 1, "NAULAT"},     // 2: a line of another code
        {"100", 1, "VASARA"},     // 3: its own code's line before
        {"999", 3, ""},           // 4: a code the register lacks, linked to another
        {"999", 4, ""},           // 5
        {"200", 7, "NAULAT"},     // 6: a later line
        {"100", 7, "VASARA"},     // 7: itself
        {"200", 5000, "NAULAT"},  // 8: past the journal
        {"300", 2, ""},           // 9: a product with no name
        {"100", 10, "VASARA"},    // 11: record 10 closes the first voucher
        {"200", 6, "NAULAT"},     // 12
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const std::string voucher = n < 9 ? "000071" : "000072";
        // The closing record must go in before the tenth sale: it then becomes record 10, which
        // that sale's link names, and the sale itself record 11.
        if (n == 9) closing('A', "000071", 1, "9.00", "9.00");
        sale(voucher, "00" + std::to_string(n % 9 + 1), cases[n].code, "1", "1.00")
            .productChainLink = cases[n].link;
    }
    closing('A', "000072", 1, "2.00", "2.00");

    const std::vector<std::string> text = listed();
    // The first voucher's lines, its posting and a blank, then the second's.
    ASSERT_GE(text.size(), cases.size() + 2);
    for (std::size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(n + 1);
        // Nine rows, a posting and a blank come first, so the tenth case (n = 9) stands in row 11.
        const std::string& row = text[n < 9 ? n : n + 2];
        EXPECT_EQ(row.substr(14, 44), testing_support::padded(cases[n].code, 13) + " " +
                                          testing_support::padded(cases[n].name, 30));
    }
}

// The posting text of each payment kind; none of a record's text, class or party shows on the
// next.
TEST_F(CashJournalTest, EachPaymentKindPostsItsText) {
    struct Case {
        int16_t kind;
        std::string documentText;
        std::string itemCode;
        std::string posted;
    };
    // documentText takes six columns ahead of itemCode, hence the two blanks in "VISA  4321" and
    // the wide gap before "INT". An invoice kind with both fields blank leaves a bare "/ LASKU",
    // which the listing replaces by "/ RESKONTRA".
    const std::vector<Case> cases = {
        {9, "VISA", "4321", "/ VISA  4321"},
        {30, "MC", "", "/ MC"},
        {4, "LAHJAK", "ORTTI", "/ LAHJAKORTTI"},
        {14, "VIITE", "", "/ VIITE"},
        {77, "", "", "/ MAKSUTAPA 77"},
        {6, "L-12", "", "/ LASKU L-12"},
        {2, "", "", "/ RESKONTRA"},
        {-2, "", "INT", "/ LASKU       INT"},
        {3, "", "", "/ KOKOOMALASKUTUKSEEN"},
        {5, "", "", "/ MYYNTITILIIN"},
        {7, "", "TERM-1", "/ EMV TERM-1"},
        {7, "", "", "/ PK MANKELI"},
        {8, "", "", "/ LK MANKELI"},
        {1, "", "", "/ MAKSETTU KÄTEISELLÄ"_w},
    };
    int voucher = 10;
    for (const Case& c : cases) {
        // Equal amounts keep each voucher to one posting: a card payment splits when amount4 and
        // amount5 differ, and cash when amount5 is the smaller.
        core::LogRecord& r =
            closing('A', "0000" + std::to_string(voucher++), c.kind, "5.00", "5.00");
        r.documentText = c.documentText;
        r.itemCode = c.itemCode;
        // Every other record names the party.
        if (voucher % 2 == 1) r.keyRecordNumber = kHolmberg;
    }
    const std::vector<std::string> text = listed();
    // Each closing record gives its total line, its posting and a blank; the rule, the count line
    // and the double rule make the last three.
    ASSERT_EQ(text.size(), cases.size() * 3 + 3);
    for (std::size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(n);
        const std::string voucher = "0000" + std::to_string(10 + n);
        const std::string name = n % 2 == 0 ? "12 Holmberg-V" : "";
        // The closing record with no line pending: its total alone.
        EXPECT_EQ(text[3 * n], testing_support::padded(core::formatAmount(Currency{}, 14), 98));
        EXPECT_EQ(text[3 * n + 1], posting(voucher, cases[n].posted, "5.00", name));
        EXPECT_EQ(text[3 * n + 2], kListingBlank);
    }
}

// A part paid in cash, a card paid in part, a sales account event, and a line that no closing
// record takes: the posting amounts against the records' amounts, each voucher total the sum of
// its own lines.
TEST_F(CashJournalTest, SplitPaymentsAccountEventsAndDroppedLines) {
    sale("000090", "001", "100", "2", "10.00");
    // Of 20.00 only 15.00 is cash, so the remaining 5.00 is posted as paid by cards. The card
    // voucher after it goes the other way: 60.00 on the card and 40.00 as the cash rest.
    closing('A', "000090", 1, "20.00", "15.00");
    sale("000091", "001", "100", "1", "100.00");
    core::LogRecord& card = closing('A', "000091", 7, "100.00", "60.00");
    card.itemCode = "T9";
    // A line left without its closing record, then a cash deposit.
    sale("000092", "001", "100", "3", "1.00");
    // The movement clears the line of 000092 still waiting, along with its sum of 3.00. If the sum
    // were kept, voucher 000094 would show 7.00 instead of 4.00.
    core::LogRecord& deposit = closing('N', "000093", 1, "-50.00", "0");
    deposit.amount2 = money("-50.00");
    // Lower case on purpose: the listing puts this field in upper case, in 13 columns ahead of
    // documentText.
    deposit.itemCode = "vaihto";
    deposit.documentText = "RAHA";
    sale("000094", "001", "200", "1", "4.00");
    closing('A', "000094", 1, "4.00", "4.00");
    // Kind 0 is posted as an external invoice, which gives both the "KOKOOMALASKU" line and "/
    // RESKONTRA". The voucher total is amount2 with its sign turned, -30.00, while the posting
    // shows amount4, 0.00.
    core::LogRecord& payment = closing('A', "000095", 0, "0", "0");
    payment.amount2 = money("30.00");
    payment.accountEventKind = -1;
    payment.keyRecordNumber = kHolmberg;
    // A withdrawal by card keeps its amounts as they are, unlike a cash movement: its own line
    // shows -40.00 and the posting 40.00.
    core::LogRecord& withdrawal = closing('N', "000096", 10, "40.00", "40.00");
    withdrawal.documentText = "PANKKI";

    const std::vector<std::string> text = listed();
    const std::vector<std::string> expected = {
        saleRow("000090", "001", "100", "VASARA", "24", "2", "10.00") +
            core::formatAmount(money("20.00"), 14),
        posting("000090", "/ MAKSETTU KÄTEISELLÄ   "_w, "15.00"),
        posting("000090", "/ EROTUS MAKSUKORTEILLA ", "5.00"),
        kListingBlank,
        saleRow("000091", "001", "100", "VASARA", "24", "1", "100.00") +
            core::formatAmount(money("100.00"), 14),
        posting("000091", "/ EMV T9", "60.00"),
        posting("000091", "/ EROTUS KÄTEISENÄ"_w, "40.00"),
        kListingBlank,
        "M000093-001" + std::string(17, ' ') + "VIENTISELITE: " +
            testing_support::padded("VAIHTO", 13) + testing_support::padded("RAHA", 6) +
            std::string(23, ' ') + core::formatAmount(money("-50.00"), 14),
        posting("000093", "/ KÄTEISPANO KASSAAN"_w, "50.00"),
        kListingBlank,
        saleRow("000094", "001", "200", "NAULAT", "24", "1", "4.00") +
            core::formatAmount(money("4.00"), 14),
        posting("000094", "/ MAKSETTU KÄTEISELLÄ"_w, "4.00"),
        kListingBlank,
        testing_support::padded(
            "M000095-001   12 Holmberg-V MYYNTITILITAPAHTUMA -> KOKOOMALASKU ON TEHTY", 84) +
            core::formatAmount(money("-30.00"), 14),
        posting("000095", "/ RESKONTRA", "0.00", "12 Holmberg-V"),
        kListingBlank,
        testing_support::padded(
            "M000096-001" + std::string(17, ' ') + "VIENTISELITE: KÄTEISNOSTO KORTILLA "_w, 84) +
            core::formatAmount(money("-40.00"), 14),
        posting("000096", "/ PANKKI", "40.00"),
        kListingBlank,
        kListingRule,
        testing_support::padded("KASSATOSITTEITA YHTEENSÄ    4 KPL"_w, 80) +
            core::formatAmount(t->reportEngine.dayTotals.rows[0].amount, 18),
        kListingDoubleRule,
    };
    // The whole body is compared, so a row left over from voucher 000092 would fail here. The
    // count is 4 because only the "A" records are counted, not the two movements.
    EXPECT_EQ(text, expected);
}

// 131 takes the money movements alone, and its totals are the deposits and withdrawals summed
// apart.
TEST_F(CashJournalTest, MoneyMovementsTotalDepositsAndWithdrawals) {
    struct Movement {
        const char* amount4;
        const char* amount2;
    };
    const std::vector<Movement> movements = {
        {"-50.00", "-50.00"}, {"-20.00", "-20.00"}, {"30.00", "30.00"}};
    int voucher = 20;
    Currency deposits;
    Currency withdrawals;
    for (const Movement& m : movements) {
        core::LogRecord& r = closing('N', "0000" + std::to_string(voucher++), 1, m.amount4, "0");
        r.amount2 = money(m.amount2);
        (r.amount4 > Currency{} ? withdrawals : deposits) += r.amount2;
    }
    // An ordinary sale and its closing record, which report 131 must pass over; a row from either
    // would break the size check below.
    sale("000030", "001", "100", "1", "10.00");
    closing('A', "000030", 1, "10.00", "10.00");

    const std::vector<std::string> text = run(131, kCashJournalFlags);
    // Three rows for each movement, its own line, its posting and a blank, then six closing lines.
    // The full text is read here, so the size also shows that nothing follows the double rule.
    ASSERT_EQ(text.size(), movements.size() * 3 + 6);
    EXPECT_EQ(text[1], posting("000020", "/ KÄTEISPANO KASSAAN"_w, "50.00"));
    // Row 7 is the posting of the third movement (2 x 3 + 1). Cash amounts are turned to the
    // till's side, so money taken out shows as -30.00 and a deposit as a positive sum.
    EXPECT_EQ(text[7], posting("000022", "/ KÄTEISOTTO KASSASTA"_w, "-30.00"));
    const auto total = [](const std::string& title, int count, Currency amount) {
        return testing_support::padded(
                   title + testing_support::rightIn(std::to_string(count), 45) + " KPL", 80) +
               core::formatAmount(amount, 18);
    };
    const std::size_t end = movements.size() * 3;
    EXPECT_EQ(text[end], kListingRule);
    // The deposits sum to -70.00 in the records and are shown as 70.00, the withdrawals as -30.00,
    // and both together as 40.00.
    EXPECT_EQ(text[end + 1], total("KASSAAN PANOT YHTEENSÄ"_w, 2, -deposits));
    EXPECT_EQ(text[end + 2], total("KASSASTA OTOT YHTEENSÄ"_w, 1, -withdrawals));
    EXPECT_EQ(text[end + 3], kListingRule);
    EXPECT_EQ(text[end + 4], total("SIIRTOVIENNIT YHTEENSÄ"_w, 3, -(deposits + withdrawals)));
    EXPECT_EQ(text[end + 5], kListingDoubleRule);
}

// The journal holds just an "H" record, which the selection leaves out; had it reached the
// listing, it would have been posted ahead of the rule expected in row 0. The count line is still
// written, with zero for both figures.
TEST_F(CashJournalTest, AnEmptySelectionEndsWithTheCountAndTheSummaries) {
    line('H', "100", kCashMorning);
    // The full text is needed, since listed() would cut off the two blank lines after the double
    // rule. The size is only a lower bound because the summary blocks come after them.
    const std::vector<std::string> text = run(32, kCashJournalFlags);
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text[0], kListingRule);
    EXPECT_EQ(text[1], testing_support::padded("KASSATOSITTEITA YHTEENSÄ    0 KPL"_w, 80) +
                           core::formatAmount(Currency{}, 18));
    EXPECT_EQ(text[2], kListingDoubleRule);
    EXPECT_EQ(text[3], kListingBlank);
    EXPECT_EQ(text[4], kListingBlank);
}

}  // namespace
}  // namespace reports
