/*
 * Checks the texts that composeReceiptText writes for a customer with a sales account: the
 * statement, the total part of a receipt and the purchase total. AccountChainTill builds the data
 * behind them: event() appends linked journal records, open() points the customer's key record at
 * the newest one and fetches the balance, and only then is a text composed. The statement is read
 * back from the list myylistb, the other two texts from myylista. A debt is kept as a negative
 * balance, while the texts print it as a positive amount.
 */
#include "devices/sales_account_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/amount_format.h"
#include "core/till.h"
#include "devices/receipt_text.h"
#include "invoicing/account_balance.h"
#include "platform/text.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/money.h"
#include "tests/support/party_journal.h"
#include "tests/support/test_times.h"
#include "tests/support/till_fixture.h"

namespace devices {
namespace {

using namespace platform::literals;
using testing_support::money;
using testing_support::PartyJournal;
using AccountLines = std::vector<std::string>;

const std::string kAccountRule = " ------------------------------------ ";
const std::string kAccountBlank(38, ' ');
constexpr double kFirstDay = 45000;  // 15.03.23

AccountLines accountListLines(const ui::ListBox& list) {
    AccountLines lines;
    for (int row = 0; row < list.listCount(); ++row) lines.push_back(list.list(row));
    return lines;
}

// Twelve columns for the amount and one blank as the right margin, 13 of the 38 columns of a row.
std::string amount12(const char* value) {
    return core::formatAmount(money(value), 12) + " ";
}

// An event line of the statement: date, voucher, word and amount.
std::string eventRow(const char* date, const char* voucher, const char* word, const char* value) {
    return " " + std::string(date) + " " + voucher + word + amount12(value);
}

// The 8 blanks cover the voucher column of the event rows, so words and amounts line up: 1 + 8 + 8
// + 8 + 13 = 38. A date of 8 spaces gives the opening row of an account without events.
std::string openingRow(const std::string& date, const char* value) {
    return " " + date + std::string(8, ' ') + "AL-SALDO" + amount12(value);
}

// The customer ASIAKAS1 (key 2) with an account chain written event by event.
class AccountChainTill {
  public:
    AccountChainTill() {
        t->currentModule = '0';
        t->shopHeader1 = "KAUPPA";
        // The order of the two keys counts: ASIAKAS1 has to come second, since open() writes to
        // key record 2.
        j.data.key("A*");
        j.data.key("AASIAKAS1");
        // A record older than the chain goes in first, so no event of the chain is the first
        // record of the journal.
        j.add(PartyJournal::record("0", "000000", kFirstDay - 10));
    }

    // An account event: kind 1 a purchase or return, any other a payment or correction.
    int32_t event(const char* voucher, int16_t kind, const char* balanceBefore, const char* amount,
                  int32_t link, double day) {
        core::LogRecord r = PartyJournal::record("A", voucher, day);
        r.accountEventKind = kind;
        // amount1 is the balance before the event and amount4 its size. A purchase lowers the
        // balance and a payment raises it: a purchase of 100 at 0 leaves -100, a payment of 30
        // then leaves -70. Nothing checks that the events fit together, which lets a test write a
        // broken chain.
        r.amount1 = money(balanceBefore);
        r.amount4 = money(amount);
        r.link = link;
        return j.add(r);
    }
    // Call it once the events are written: head is the record number that event() returned for the
    // newest one, or 0 for no events. The balance is given apart from the chain and has to be the
    // one after the last event for the statement to add up.
    void open(int32_t head, const char* balance) {
        j.data.keyRecord(2).lastEventRecord = head;
        j.data.keyRecord(2).amount = money(balance);
        j.open();
        w().showCurrencyWord("euro");
        w().akoodi0.setText("ASIAKAS1");
        invoicing::getCustomerAccountBalance(*t, "ASIAKAS1");
    }
    AccountLines statement() {
        composeReceiptText(*t, receipt_text::kAccountStatement);
        return accountListLines(w().myylistb);
    }
    // The statement from the opening line to the last event.
    AccountLines events() {
        // Six rows of heading stand before the opening row, and a rule and the total after the
        // last event. An account without events still gives two rows here, the opening row and its
        // rule.
        AccountLines lines = statement();
        return AccountLines(lines.begin() + 6, lines.end() - 2);
    }

    sale::SaleWindow& w() { return sale::saleWindow(*t); }

    // t is declared before j because members are built in that order and j is constructed from t.
    testing_support::TestTill t;
    PartyJournal j{t};
};

class SalesAccountTexts : public testing::Test, protected AccountChainTill {};

TEST_F(SalesAccountTexts, TheStatementListsTheEventsSinceTheAccountWasAtZero) {
    // The balance runs 0, -100, -70, -150. The statement turns the signs: it opens at 0, lists
    // 100, -30 and 80 from oldest to newest, although the chain is linked from newest to oldest,
    // and ends at 150.
    const int32_t first = event("000010", 1, "0", "100", 0, kFirstDay);
    const int32_t payment = event("000011", 2, "-100", "30", first, kFirstDay + 1);
    const int32_t second = event("000012", 1, "-70", "80", payment, kFirstDay + 2);
    open(second, "-150");

    const AccountLines expected = {
        core::centreReceiptLine("KAUPPA"),
        kAccountBlank,
        " Myyntitili: ASIAKAS1                 ",
        kAccountBlank,
        " PÄIVÄTTY TOSITE  SELVITYS  TILIVELKA "_w,
        kAccountBlank,
        openingRow("15.03.23", "0"),
        kAccountRule,
        eventRow("15.03.23", "000010", " OSTOKSET", "100"),
        eventRow("16.03.23", "000011", " LYHENNYS", "-30"),
        eventRow("17.03.23", "000012", " OSTOKSET", "80"),
        kAccountRule,
        " Yhteensä "_w + std::string(11, ' ') + "euro" + amount12("150"),
    };
    EXPECT_EQ(statement(), expected);
    // size() counts bytes, so the width of 38 holds only because the _w texts keep each Ä or ä in
    // one byte.
    for (const std::string& line : expected) EXPECT_EQ(line.size(), 38u) << line;
}

TEST_F(SalesAccountTexts, TheWalkFollowsTheChainAsItStandsAndStopsWhereItIsDamaged) {
    struct Case {
        const char* name;
        // Writes the chain and returns its head and the balance.
        std::function<std::pair<int32_t, const char*>(AccountChainTill&)> chain;
        AccountLines lines;
    };
    const std::vector<Case> cases = {
        {"a correction at zero goes on to older events",
         [](AccountChainTill& s) {
             // The newest event is of kind 2 with a negative amount at balance 0: it is printed as
             // a correction of 25, and the zero before it does not end the walk. The walk ends at
             // 000020, a purchase made at 0.
             const int32_t a = s.event("000020", 1, "0", "40", 0, kFirstDay);
             const int32_t b = s.event("000021", 2, "-40", "40", a, kFirstDay);
             return std::pair{s.event("000022", 2, "0", "-25", b, kFirstDay + 1), "-25"};
         },
         {openingRow("15.03.23", "0"), kAccountRule,
          eventRow("15.03.23", "000020", " OSTOKSET", "40"),
          eventRow("15.03.23", "000021", " LYHENNYS", "-40"),
          eventRow("16.03.23", "000022", " OIKAISTU", "25")}},
        {"a return and an event that left the balance are followed, not listed",
         [](AccountChainTill& s) {
             // The return 000031 started at balance 0, so the walk ends there and 000030 behind it
             // is left out. 000032 has amount 0 and gets no row, but its link is still used.
             // 000033 points to it with a negative number, which leads to the same record as the
             // positive one.
             const int32_t a = s.event("000030", 1, "-50", "50", 0, kFirstDay);
             const int32_t b = s.event("000031", 1, "0", "-20", a, kFirstDay);
             const int32_t c = s.event("000032", 2, "-30", "0", b, kFirstDay + 1);
             return std::pair{s.event("000033", 1, "-30", "5", -c, kFirstDay + 2), "-35"};
         },
         {openingRow("15.03.23", "0"), kAccountRule,
          eventRow("15.03.23", "000031", " PALAUTUS", "-20"),
          eventRow("17.03.23", "000033", " OSTOKSET", "5")}},
        {"a link pointing up ends the walk with what was read",
         [](AccountChainTill& s) {
             // The opening row shows the balance before the oldest event that could be read: -10
             // before 000040, printed as 10.
             const int32_t a = s.event("000040", 1, "-10", "10", 5, kFirstDay);
             return std::pair{s.event("000041", 1, "-20", "10", a, kFirstDay + 1), "-30"};
         },
         {openingRow("15.03.23", "10"), kAccountRule,
          eventRow("15.03.23", "000040", " OSTOKSET", "10"),
          eventRow("16.03.23", "000041", " OSTOKSET", "10")}},
        {"a link beyond the journal ends the walk",
         [](AccountChainTill& s) {
             return std::pair{s.event("000050", 1, "-10", "10", 999, kFirstDay), "-20"};
         },
         {openingRow("15.03.23", "10"), kAccountRule,
          eventRow("15.03.23", "000050", " OSTOKSET", "10")}},
        {"the lowest link of 32 bits ends the walk",
         [](AccountChainTill& s) {
             // This value has no positive counterpart in 32 bits, so the sign of the link cannot
             // simply be turned as it can for -c above.
             return std::pair{
                 s.event("000060", 1, "-10", "10", std::numeric_limits<int32_t>::min(), kFirstDay),
                 "-20"};
         },
         {openingRow("15.03.23", "10"), kAccountRule,
          eventRow("15.03.23", "000060", " OSTOKSET", "10")}},
        {"the lowest head of 32 bits is no event",
         [](AccountChainTill&) {
             // With no event to take a date or balance from, the opening row has a blank date and
             // the balance of the account itself, -12.5 printed as 12.5.
             return std::pair{std::numeric_limits<int32_t>::min(), "-12.5"};
         },
         {openingRow(std::string(8, ' '), "12.5"), kAccountRule}},
        {"an empty chain opens without a date",
         [](AccountChainTill&) {
             return std::pair{0, "-12.5"};
         },
         {openingRow(std::string(8, ' '), "12.5"), kAccountRule}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new till for each case keeps the record numbers and the journal of one chain out of
        // the next.
        AccountChainTill till;
        const auto [head, balance] = c.chain(till);
        till.open(head, balance);
        EXPECT_EQ(till.events(), c.lines);
    }
}

// The receipt of a voucher without goods after the statement was copied onto it: the payment
// and the debt left.
TEST_F(SalesAccountTexts, TheTotalPartOfAPaymentAndOfASale) {
    // No events, only a debt of 120. The rest printed is that debt less the payment: 120 - 50 =
    // 70, and for the correction 120 + 20 = 140.
    open(0, "-120");
    t.clock->set(testing_support::kNow);
    const std::string cur15 = std::string(11, ' ') + "euro";
    const AccountLines statement20 = [] {
        AccountLines lines(20, "RIVI");
        lines[2] = " Myyntitili: ASIAKAS1";
        return lines;
    }();
    struct Case {
        const char* name;
        const char* amount;
        AccountLines receipt;
        AccountLines expected;
    };
    AccountLines statement21 = statement20;
    // The insertion makes 21 lines, one more than may stay. The first four and the last two are
    // then kept, here VIIVA and VELKA at 19 and 20, and the 15 between them go, LISÄ at 5 among
    // them.
    statement21.insert(statement21.begin() + 5, "LISÄ"_w);
    statement21[19] = "VIIVA";
    statement21[20] = "VELKA";
    const std::vector<Case> cases = {
        {"a payment",
         "50",
         {"OTSIKKO"},
         {"OTSIKKO", " Lyhennys " + cur15 + amount12("-50"), kAccountRule,
          " Jäljellä "_w + cur15 + amount12("70"), kAccountBlank}},
        {"a correction",
         "-20",
         {"OTSIKKO"},
         {"OTSIKKO", " Oikaistu " + cur15 + amount12("20"), kAccountRule,
          " Jäljellä "_w + cur15 + amount12("140"), kAccountBlank}},
        {"twenty lines stay", "50", statement20,
         [&] {
             AccountLines lines = statement20;
             lines.insert(lines.end(), {" Lyhennys " + cur15 + amount12("-50"), kAccountRule,
                                        " Jäljellä "_w + cur15 + amount12("70"), kAccountBlank});
             return lines;
         }()},
        {"twenty-one lines keep the head and the debt",
         "50",
         statement21,
         {"RIVI", "RIVI", " Myyntitili: ASIAKAS1", "RIVI", "VIIVA", "VELKA",
          " Lyhennys " + cur15 + amount12("-50"), kAccountRule,
          " Jäljellä "_w + cur15 + amount12("70"), kAccountBlank}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w().myylista.clear();
        for (const std::string& line : c.receipt) w().myylista.addItem(line);
        sale::setVoucherTotals(*t, c.amount, c.amount);
        // Zeroed so that the check below proves that composing the total part stamps the time of
        // the clock.
        t->transactionTime = 0;
        composeReceiptText(*t, receipt_text::kTotalPart);
        EXPECT_EQ(accountListLines(w().myylista), c.expected);
        EXPECT_EQ(t->transactionTime, testing_support::kNow);
    }

    // A money movement has its own lines.
    t->sale.paymentOnlyMode = -1;
    w().myylista.clear();
    composeReceiptText(*t, receipt_text::kTotalPart);
    EXPECT_EQ(w().myylista.listCount(), 0);

    // With goods: the total of the sale.
    t->sale.paymentOnlyMode = 0;
    w().markGoodsLines(true);
    t->controlRecord.currencyName = "EURO";
    t->sale.saleLines.at(0).lineTotal = money("12.30");
    // The list is still empty after the money movement, so these three rows are all that the call
    // adds.
    composeReceiptText(*t, receipt_text::kTotalPart);
    EXPECT_EQ(accountListLines(w().myylista),
              (AccountLines{kAccountRule, " Yhteensä "_w + cur15 + amount12("12.30"),
                            std::string(20, ' ') + std::string(17, '=') + " "}));
}

// An empty setting prints nothing. ON adds the customer's journal purchases to the sale in
// progress, 2 x 10.00 + 5.00 = 25.00, and EI prints the 5.00 of the sale alone.
TEST_F(SalesAccountTexts, ThePurchaseTotalFollowsTheSetting) {
    // A voucher of this year: 2 x 10.00.
    core::LogRecord line = PartyJournal::record("M", "000060", testing_support::kNow - 1);
    line.itemCode = "KAHVI";
    line.amount2 = money("10");
    line.amount3 = money("2");
    j.add(line);
    core::LogRecord closing = PartyJournal::record("A", "000060", testing_support::kNow - 1);
    // The closing record of the voucher becomes the head of the customer's chain; the goods line
    // before it carries the price and the quantity.
    open(j.add(closing), "0");
    t.clock->set(testing_support::kNow);
    t->sale.saleLines.at(0).lineTotal = money("5");
    w().asrek[0].setText("ASIAKAS OY");
    const std::pair<const char*, AccountLines> cases[] = {
        {"", {}},
        {"ON", {kAccountBlank, " Ostokertymä = 25.00"_w}},
        {"EI", {kAccountBlank, " Ostokertymä = 5.00"_w}},
    };
    for (const auto& [setting, lines] : cases) {
        SCOPED_TRACE(setting);
        t->registry.set("Asiakas", "AsTilasto", setting);
        w().myylista.clear();
        composeReceiptText(*t, receipt_text::kPurchaseTotal);
        EXPECT_EQ(accountListLines(w().myylista), lines);
    }
}

}  // namespace
}  // namespace devices
