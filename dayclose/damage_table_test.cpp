// One record of a mixed day changed in one field to a value that reads as possible: the day close
// names that record and settles every other record's money to the cent, line by line, as the day
// without it. The figures are worked out here by hand from what each record moves.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "dayclose/cash_settlement.h"
#include "platform/day_number.h"
#include "platform/record_codec.h"
#include "platform/text.h"
#include "reports/log_selection_record.h"
#include "tests/support/money.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/settlement_lines.h"
#include "tests/support/till_fixture.h"

namespace dayclose {
namespace {

using core::LogRecord;
using platform::Currency;
using testing_support::cents;
using testing_support::TestTill;
using namespace platform::literals;

const double kDamagedDay = platform::dayNumber(2024, 3, 5);

double dayMinute(int n) {
    return kDamagedDay + platform::timeFraction(8, n, 0);
}

LogRecord dayRecord(char type, const char* voucher, const char* line, int at) {
    LogRecord r;
    r.recordType = std::string(1, type);
    r.voucherNumber = voucher;
    r.lineNumber = line;
    r.eventTime = dayMinute(at);
    r.storeId = "01";
    r.tillId = "01";
    r.userCode = "ABC";
    return r;
}

constexpr int kStockAtStart = 40;
// What the mixed day leaves of P1, its last record 20.
constexpr int kStockAtEnd = 42;

// A sale line as the sale commit writes it: one product at 24 %, its stock and average price
// before the sale, the voucher's payment code.
LogRecord daySaleLine(const char* voucher, int at, int64_t priceCents, int quantity, int16_t code) {
    LogRecord r = dayRecord('M', voucher, "001", at);
    r.itemCode = "P1";
    r.amount1 = cents(priceCents);
    r.amount2 = cents(priceCents);
    r.amount3 = Currency::fromUnits(quantity);
    r.amount4 = Currency::fromUnits(40);
    r.amount5 = cents(500);
    r.attribute = 24;
    r.accountEventKind = code;
    return r;
}

// The voucher's closing record after its one line.
LogRecord dayClosing(const char* voucher, int at, int64_t totalCents, int16_t code, int16_t event) {
    LogRecord r = dayRecord('A', voucher, "002", at);
    r.amount2 = cents(totalCents);
    r.amount4 = cents(totalCents);
    r.amount5 = cents(totalCents);
    r.attribute = code;
    r.accountEventKind = event;
    return r;
}

// A cash withdrawal (positive) or deposit (stored negated), payment-only, with its posting text.
LogRecord dayMovement(const char* voucher, int at, int64_t amountCents) {
    LogRecord r = dayRecord('N', voucher, "001", at);
    r.itemCode = "KASSAANPANO/N";
    r.documentText = "OSTO";
    r.amount2 = cents(amountCents);
    r.amount4 = cents(amountCents);
    r.amount5 = cents(amountCents);
    r.attribute = 1;
    return r;
}

// A goods receipt line: on invoice (-1) or paid in cash from the till (1), its gross value in
// cents in the link.
LogRecord dayGoodsIn(const char* voucher, int at, int64_t priceCents, int quantity, int16_t paid,
                     int32_t grossCents) {
    LogRecord r = dayRecord('H', voucher, "001", at);
    r.itemCode = "P1";
    r.amount1 = cents(priceCents * quantity);
    r.amount2 = cents(priceCents);
    r.amount3 = Currency::fromUnits(quantity);
    r.amount4 = Currency::fromUnits(40);
    r.amount5 = cents(500);
    r.attribute = paid;
    r.link = grossCents;
    return r;
}

// The settlement lines a record moves: each line's count and amount in cents, by its label.
using Moves = std::map<std::string, std::pair<int64_t, int64_t>>;

struct DayRecord {
    LogRecord record;
    Moves moves;
};

// The day after till 01's login (record 1, the marker's count): vouchers 1 to 7, a withdrawal, a
// deposit and two goods receipt lines.
// The text of the first sale's line, as the sale writes it before the line: the line's value.
LogRecord lineText(const char* voucher, int at, int64_t valueCents) {
    core::LogTextRecord text;
    text.setType(core::LogRecordType::SaleLineText);
    text.voucherNumber = voucher;
    text.lineNumber = "001";
    text.eventTime = dayMinute(at);
    text.storeId = "01";
    text.tillId = "01";
    text.userCode = "ABC";
    text.itemCode = "P1";
    text.amount1 = cents(valueCents);
    text.lineText = "00000 00018";
    const std::string bytes = testing_support::bytesOf(text);
    return platform::decodeRecord<LogRecord>(std::span<const char>(bytes.data(), bytes.size()));
}

// The day after till 01's login (record 1, the marker's count): vouchers 1 to 7, a deposit, a
// withdrawal and two goods receipt lines.
std::vector<LogRecord> mixedDay() {
    LogRecord first = daySaleLine("000001", 1, 2'000, 1, 1);
    first.link = 2;
    std::vector<LogRecord> day = {
        dayRecord('3', "", "", 0),                    // 1
        lineText("000001", 1, 2'000),                 // 2
        first,                                        // 3: cash 20.00
        dayClosing("000001", 1, 2'000, 1, 0),         // 4
        daySaleLine("000002", 2, 3'000, 1, 1),        // 5: cash 30.00
        dayClosing("000002", 2, 3'000, 1, 0),         // 6
        daySaleLine("000003", 3, 350, 1, 7),          // 7: bank card 3.50
        dayClosing("000003", 3, 350, 7, 0),           // 8
        daySaleLine("000004", 4, 1'050, 1, 8),        // 9: credit card 10.50
        dayClosing("000004", 4, 1'050, 8, 0),         // 10
        daySaleLine("000005", 5, 1'000, 1, 5),        // 11: sales account 10.00
        dayClosing("000005", 5, 1'000, 5, 1),         // 12
        daySaleLine("000006", 6, 700, 1, 6),          // 13: invoice 7.00
        dayClosing("000006", 6, 700, 6, 1),           // 14
        daySaleLine("000007", 7, 1'000, -1, 1),       // 15: return -10.00
        dayClosing("000007", 7, -1'000, 1, 0),        // 16
        dayMovement("000008", 8, -5'000),             // 17: deposit 50.00
        dayMovement("000009", 9, 1'500),              // 18: withdrawal 15.00
        dayGoodsIn("000001", 10, 500, 2, -1, 1'240),  // 19: on invoice
        dayGoodsIn("000002", 11, 200, 5, 1, 1'250),   // 20: paid from the till
    };
    // P1's chain: each of its lines finds the stock the line before left, 40 at first, and links
    // that line; the register keeps what the last left.
    Currency stock = Currency::fromUnits(kStockAtStart);
    int32_t previous = 0;
    for (std::size_t i = 0; i < day.size(); ++i) {
        LogRecord& r = day[i];
        if (!r.carriesAmounts() || r.itemCode.trimmed() != "P1") continue;
        r.amount4 = stock;
        r.productChainLink = previous;
        stock = r.type() == core::LogRecordType::GoodsIn ? stock + r.amount3 : stock - r.amount3;
        previous = static_cast<int32_t>(i + 1);
    }
    return day;
}

class DamageTable : public testing::Test {
  protected:
    DamageTable() {
        testing_support::RegisterDataSet data;
        data.person("ABC", "ANNA AHO");
        auto& product = data.product("P1", "VASARA");
        product.vatPercent = 24;
        product.stockQuantity = Currency::fromUnits(kStockAtEnd);
        product.lastLogRecord = 20;
        data.write(t.folder->path());
        t->storeRecord.storeId = "01";
        t->shopHeader1 = "  RAUTA OY  ";
        t->currentModule = 'A';
        t->defaultVatRateText = "24";
        // The sale lines' texts are selected for the reference file.
        t->registry.set("Tilit", "ViiteErittely", "VIITE.DAT");
        t.clock->set(dayMinute(60));
    }

    std::vector<std::string> settle(const std::vector<LogRecord>& journal) {
        std::string bytes;
        for (const auto& r : journal) bytes += testing_support::bytesOf(r);
        testing_support::writeBytes(t.folder->file("DALMO.004"), bytes);
        testing_support::writeBytes(t.folder->file("DALMO.01@"), "1\r\n");
        core::manageDataFiles(*t, 0);
        t.boxes.clear();
        t.app.form<reports::ReportWindow>(*t).raplistc.clear();
        EXPECT_TRUE(composeCashSettlement(*t, kDayCloseSettlement));
        return testing_support::settlementLines(t);
    }

    TestTill t;
};

// What each record of mixedDay moves, by the settlement line: a sale line its value into the
// product sales and its average price times its quantity out of the stock; a closing record one
// voucher and its payment by kind; a cash movement the cash; a goods receipt line its value into
// the stock and, paid from the till, its cash out.
std::vector<Moves> movesOfTheDay() {
    const auto line = [](int64_t value, int quantity) {
        return Moves{{"Tuotemyynnit", {0, value}}, {"Myyntikäyttö", {1, -500 * quantity}}};
    };
    const auto paid = [](const char* row, int64_t amount) {
        return Moves{{"Tuotemyynnit", {1, 0}}, {row, {1, amount}}};
    };
    return {
        {},  // the login
        {},  // the line's text
        line(2'000, 1),
        paid("Käteismaksut", 2'000),
        line(3'000, 1),
        paid("Käteismaksut", 3'000),
        line(350, 1),
        paid("Pankkikortit", 350),
        line(1'050, 1),
        paid("Luottokortit", 1'050),
        line(1'000, 1),
        paid("Tiliinmyynti", 1'000),
        line(700, 1),
        paid("Tiliinmyynti", 700),
        line(-1'000, -1),
        paid("Käteismaksut", -1'000),
        {{"Kassaanpanot", {1, 5'000}}, {"Käteismaksut", {1, 5'000}}},
        {{"Kassastaotot", {1, -1'500}}, {"Käteismaksut", {1, -1'500}}},
        {{"Tavarantulot", {1, 1'000}}},
        {{"Tavarantulot", {1, 1'000}},
         {"Kassastaotot", {1, -1'250}},
         {"Käteismaksut", {1, -1'250}}},
    };
}

// The lines without record `left` (0: none), with the lines the settlement derives from them:
// the cash sales are the product sales less those on account, the stock's change the goods in
// less the goods sold.
struct Expected {
    std::map<std::string, std::pair<int64_t, int64_t>> rows;  // label: count, cents
};

Expected expectedOf(const std::vector<Moves>& moves, const std::set<int32_t>& left) {
    Expected e;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (left.contains(static_cast<int32_t>(i + 1))) continue;
        for (const auto& [label, move] : moves[i]) {
            auto& row = e.rows[platform::w(label)];
            row.first += move.first;
            row.second += move.second;
        }
    }
    const auto get = [&](const char* label) { return e.rows[platform::w(label)]; };
    const auto sales = get("Tuotemyynnit");
    const auto onAccount = get("Tiliinmyynti");
    e.rows[platform::w("Käteismyynti")] = {sales.first - onAccount.first,
                                           sales.second - onAccount.second};
    const auto goodsIn = get("Tavarantulot");
    const auto sold = get("Myyntikäyttö");
    e.rows["Muutos (+/-)"] = {goodsIn.first + sold.first, goodsIn.second + sold.second};
    return e;
}

Expected expectedWithout(const std::set<int32_t>& left) {
    return expectedOf(movesOfTheDay(), left);
}

// "-27.50" as cents.
int64_t centsOf(const std::string& text) {
    const bool negative = text.starts_with('-');
    const std::string digits = negative ? text.substr(1) : text;
    const auto point = digits.find('.');
    const int64_t value =
        std::stoll(digits.substr(0, point)) * 100 + std::stoll(digits.substr(point + 1));
    return negative ? -value : value;
}

// Every labelled row of the settlement as the expectation has it; a row expected empty may be
// left out.
void expectRows(const std::vector<std::string>& lines, const Expected& expected) {
    for (const auto& [label, row] : expected.rows) {
        SCOPED_TRACE(platform::toUtf8(label));
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.starts_with(" " + label + " ");
        });
        if (found == lines.end()) {
            EXPECT_EQ(row, (std::pair<int64_t, int64_t>{0, 0}));
            continue;
        }
        std::istringstream fields(found->substr(label.size() + 1));
        int64_t count = 0;
        std::string amount;
        fields >> count >> amount;
        EXPECT_EQ(count, row.first);
        EXPECT_EQ(centsOf(amount), row.second);
    }
    // The VAT row of 24 %: the gross split as the settlement rounds it, worked out here.
    const int64_t gross = expected.rows.at("Tuotemyynnit").second;
    const int64_t net = (gross * 100 * 2 + 124) / (124 * 2);
    const auto vat = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.starts_with(" 24 "); });
    ASSERT_NE(vat, lines.end());
    std::istringstream fields(vat->substr(4));
    std::string netText;
    std::string taxText;
    fields >> netText >> taxText;
    EXPECT_EQ(centsOf(netText), net);
    EXPECT_EQ(centsOf(taxText), gross - net);
}

TEST_F(DamageTable, TheUndamagedDayIsSettledAsWorkedOutByHand) {
    const std::vector<std::string> lines = settle(mixedDay());
    EXPECT_EQ(testing_support::readBytes(t->workFolder + "DALMOVTE.TMP"),
              testing_support::bytesOf(reports::LogSelectionRecord{2}));
    expectRows(lines, expectedWithout({}));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("vioittunut") != l.npos; }),
              0);
    // The figures of the day as a person counts them.
    EXPECT_THAT(lines, testing::Contains(" Tuotemyynnit         7         71.00"));
    EXPECT_THAT(lines, testing::Contains(platform::w(" Käteismaksut         6         62.50")));
}

struct Damage {
    std::string what;
    int32_t record;
    std::function<void(LogRecord&)> change;
};

// The records named damaged, and every other record's money as the day without them.
void expectNamed(TestTill& t, const std::vector<std::string>& lines,
                 const std::set<int32_t>& damaged) {
    std::vector<std::string> expected;
    for (const int32_t n : damaged)
        expected.push_back(" - vioittunut tapahtuma " + std::to_string(n));
    std::vector<std::string> named;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(named),
                 [](const std::string& l) { return l.starts_with(" - vioittunut"); });
    EXPECT_THAT(named, testing::UnorderedElementsAreArray(expected));
    EXPECT_FALSE(t.boxes.shown().empty());
    expectRows(lines, expectedWithout(damaged));
    // The first sale's text goes to the reference file only with its line, both sound.
    const bool textKept = !damaged.contains(2) && !damaged.contains(3);
    EXPECT_EQ(testing_support::readBytes(t->workFolder + "DALMOVTE.TMP"),
              textKept ? testing_support::bytesOf(reports::LogSelectionRecord{2}) : "");
}

// Each money record's type letter changed into every other letter the journal uses.
TEST_F(DamageTable, ATypeLetterChangedToAnotherUsedOneIsNamed) {
    // A sale line outside stock ("m") leaves the stock its next line finds as it found it.
    const std::string letters = "0123456789ABHINPQTVhm!";
    const std::vector<LogRecord> day = mixedDay();
    for (int32_t number = 2; number <= static_cast<int32_t>(day.size()); ++number) {
        const char own = day[static_cast<std::size_t>(number - 1)].recordType.view()[0];
        for (const char letter : letters) {
            if (letter == own) continue;
            const Damage damage{std::string("type ") + letter, number,
                                [letter](LogRecord& r) { r.recordType = std::string(1, letter); }};
            SCOPED_TRACE(damage.what + " of record " + std::to_string(number));
            std::vector<LogRecord> damaged = day;
            damage.change(damaged[static_cast<std::size_t>(number - 1)]);
            expectNamed(t, settle(damaged), {damage.record});
        }
    }
}

// One field of one record changed to a value that reads as possible, for each field the close
// sums or branches on. Left out, as no check can tell them from the truth: the last record's time
// moved forward within the clock's day, a goods line on invoice turned into one paid in cash (or
// back), a sale on account or invoice turned into one stored without receivables (2, -2), a
// line's VAT percent turned to 0 (what a sale to a customer without VAT carries), and a
// believable price, quantity or cash paid that keeps the record's own sums.
std::vector<Damage> fieldDamages() {
    std::vector<Damage> damages;
    const auto add = [&](std::string what, int32_t record, std::function<void(LogRecord&)> f) {
        damages.push_back({std::move(what), record, std::move(f)});
    };
    constexpr int32_t kLast = 20;
    for (int32_t n = 2; n <= kLast; ++n) {
        if (n != kLast) {
            add("time +14 min", n, [](LogRecord& r) { r.eventTime += 14.0 / 1440; });
            add("time +20 h", n, [](LogRecord& r) { r.eventTime += 20.0 / 24; });
        }
        add("time -1 h", n, [](LogRecord& r) { r.eventTime -= 1.0 / 24; });
    }
    for (const int32_t line : {3, 5, 7, 9, 11, 13, 15}) {
        for (const int16_t vat : {14, 10, 1}) {
            add("VAT " + std::to_string(vat), line, [vat](LogRecord& r) { r.attribute = vat; });
        }
        add("tax-free mark", line, [](LogRecord& r) { r.documentText = "-"; });
        add("price x 10^9", line,
            [](LogRecord& r) { r.amount2 = r.amount2 * Currency::fromUnits(1'000'000'000); });
    }
    const std::map<int32_t, int16_t> closings = {{4, 1},  {6, 1},  {8, 7}, {10, 8},
                                                 {12, 5}, {14, 6}, {16, 1}};
    for (const auto& [n, own] : closings) {
        for (const int16_t kind : {-2, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 17, 18, 87}) {
            const bool withoutReceivables = (own == 5 || own == 6) && (kind == 2 || kind == -2);
            if (kind == own || withoutReceivables) continue;
            add("payment kind " + std::to_string(kind), n,
                [kind](LogRecord& r) { r.attribute = kind; });
        }
        const int16_t ownEvent = own == 5 || own == 6 ? 1 : 0;
        for (const int16_t event : {-1, 0, 1}) {
            if (event == ownEvent) continue;
            add("account event " + std::to_string(event), n,
                [event](LogRecord& r) { r.accountEventKind = event; });
        }
        add("paid 5.00 more", n, [](LogRecord& r) { r.amount4 = r.amount4 + cents(500); });
        add("paid x 10^6", n, [](LogRecord& r) {
            r.amount2 = r.amount4 = r.amount5 = r.amount4 * Currency::fromUnits(1'000'000);
        });
    }
    for (const int32_t n : {17, 18}) {
        for (const int16_t kind : {0, 7, 8}) {
            add("movement kind " + std::to_string(kind), n,
                [kind](LogRecord& r) { r.attribute = kind; });
        }
        add("card mark", n, [](LogRecord& r) { r.amount3 = Currency::fromUnits(-1); });
        add("moved x 10", n, [](LogRecord& r) { r.amount4 = r.amount4 * Currency::fromUnits(10); });
    }
    for (const int32_t n : {19, 20}) {
        add("goods kind 0", n, [](LogRecord& r) { r.attribute = 0; });
        add("goods kind 2", n, [](LogRecord& r) { r.attribute = 2; });
        add("cash paid, random", n, [](LogRecord& r) { r.link = 723'276'738; });
        add("value x 10^6", n,
            [](LogRecord& r) { r.amount1 = r.amount1 * Currency::fromUnits(1'000'000); });
    }
    // A sale line's own fields the close does not sum: random bytes, or another line's link.
    for (const int32_t line : {3, 5, 7, 15}) {
        add("line's voucher, bytes", line,
            [](LogRecord& r) { r.voucherNumber = std::string("\x8f\x01\xe4 9\x7f", 6); });
        add("line number, bytes", line,
            [](LogRecord& r) { r.lineNumber = std::string("\x01\xc3\x10", 3); });
        add("line number 002", line, [](LogRecord& r) { r.lineNumber = "002"; });
        add("seller blank", line, [](LogRecord& r) { r.userCode = ""; });
        add("link, bytes", line, [](LogRecord& r) { r.link = 723'276'738; });
        add("link, the first text", line, [](LogRecord& r) { r.link = r.link == 2 ? 1 : 2; });
        add("item code, bytes", line,
            [](LogRecord& r) { r.itemCode = std::string("\x9a\x02P1\xff", 5); });
        add("item code, none of the register", line, [](LogRecord& r) { r.itemCode = "P7"; });
        // A line's value against its voucher's total: one more of it, a price above its list
        // price.
        add("quantity one more", line,
            [](LogRecord& r) { r.amount3 = r.amount3 + Currency::fromUnits(1); });
        add("price 1.00 up", line, [](LogRecord& r) { r.amount2 = r.amount2 + cents(100); });
    }
    // The fields a voucher's records share, where its line's text makes three.
    add("line's voucher, the next", 3, [](LogRecord& r) { r.voucherNumber = "000002"; });
    add("line's seller, another", 3, [](LogRecord& r) { r.userCode = "DEF"; });
    add("line's customer, another", 3, [](LogRecord& r) { r.keyRecordNumber = 1; });
    add("closing's voucher, the next", 4, [](LogRecord& r) { r.voucherNumber = "000002"; });
    add("closing's seller, another", 4, [](LogRecord& r) { r.userCode = "DEF"; });
    add("closing's line number", 4, [](LogRecord& r) { r.lineNumber = "003"; });
    // A closing record changed in every amount that its own sums tie: another total paid, or
    // nothing paid with the rest as its rounding.
    add("closing total 25.00", 4,
        [](LogRecord& r) { r.amount2 = r.amount4 = r.amount5 = cents(2'500); });
    add("closing total 35.00", 6,
        [](LogRecord& r) { r.amount2 = r.amount4 = r.amount5 = cents(3'500); });
    add("closing total 0.00", 8,
        [](LogRecord& r) { r.amount2 = r.amount4 = r.amount5 = cents(0); });
    for (const auto& [n, own] : closings) {
        add("paid 0.00, the rest rounded", n, [](LogRecord& r) {
            r.amount3 = r.amount2;
            r.amount4 = Currency{};
        });
    }
    // The line's text record: its voucher, line or amount no longer its line's.
    const auto textBytes = [](std::function<void(core::LogTextRecord&)> f) {
        return [f](LogRecord& r) {
            const std::string bytes = testing_support::bytesOf(r);
            auto text = platform::decodeRecord<core::LogTextRecord>(
                std::span<const char>(bytes.data(), bytes.size()));
            f(text);
            const std::string changed = testing_support::bytesOf(text);
            r = platform::decodeRecord<LogRecord>(
                std::span<const char>(changed.data(), changed.size()));
        };
    };
    add("text voucher", 2, textBytes([](core::LogTextRecord& t) { t.voucherNumber = "000002"; }));
    add("text line", 2, textBytes([](core::LogTextRecord& t) { t.lineNumber = "002"; }));
    add("text amount", 2, textBytes([](core::LogTextRecord& t) { t.amount1 = cents(3'000); }));
    add("text bytes", 2,
        textBytes([](core::LogTextRecord& t) { t.lineText = std::string("VIITE \x01\x02", 8); }));
    add("reference, bytes above ASCII", 2, textBytes([](core::LogTextRecord& t) {
            t.lineText =
                "00000 0\xe4\x8f"
                "18";
        }));
    add("reference, letters", 2,
        textBytes([](core::LogTextRecord& t) { t.lineText = "00000 00O18"; }));
    return damages;
}

TEST_F(DamageTable, AFieldChangedToAValueThatReadsAsPossibleIsNamed) {
    const std::vector<LogRecord> day = mixedDay();
    for (const Damage& damage : fieldDamages()) {
        SCOPED_TRACE(damage.what + " of record " + std::to_string(damage.record));
        std::vector<LogRecord> damaged = day;
        damage.change(damaged[static_cast<std::size_t>(damage.record - 1)]);
        expectNamed(t, settle(damaged), {damage.record});
    }
}

// Two records of the day damaged at once, each in a field that reads as possible: both named,
// every other record settled as the day without them. A voucher of one line and no text has only
// its line and its closing record to hold a field they share: one against one, neither can be
// told, and both are named, so that its sale and its payment are set apart together.
TEST_F(DamageTable, TwoDamagedRecordsAndAFieldOfATwoRecordVoucherNameTheirRecordsOnly) {
    struct Case {
        std::string what;
        std::vector<Damage> damages;
        std::set<int32_t> named;
    };
    const auto total = [](int64_t c) {
        return [c](LogRecord& r) { r.amount2 = r.amount4 = r.amount5 = cents(c); };
    };
    const auto twice = [](LogRecord& r) { r.amount3 = r.amount3 + r.amount3; };
    const std::vector<Case> cases = {
        {"a card line twice and the first closing's total",
         {{"quantity", 7, twice}, {"total", 4, total(2'500)}},
         {7, 4}},
        {"a deposit as a goods line and a line's price",
         {{"letter", 17, [](LogRecord& r) { r.recordType = "H"; }},
          {"price", 9, [](LogRecord& r) { r.amount2 = r.amount2 + cents(100); }}},
         {17, 9}},
        {"the reference and a closing paid nothing",
         {{"reference", 2,
           [](LogRecord& r) {
               // The text's line starts at byte 50 of the record; its seventh place is a digit.
               std::string bytes = testing_support::bytesOf(r);
               bytes[56] = '\xe4';
               r = platform::decodeRecord<LogRecord>(
                   std::span<const char>(bytes.data(), bytes.size()));
           }},
          {"paid", 6, [](LogRecord& r) { r.amount3 = r.amount2, r.amount4 = Currency{}; }}},
         {2, 6}},
        {"two lines in two vouchers", {{"quantity", 5, twice}, {"quantity", 11, twice}}, {5, 11}},
        {"a line's seller, its voucher's only record besides the closing",
         {{"seller", 5, [](LogRecord& r) { r.userCode = "DEF"; }}},
         {5, 6}},
        {"a closing's voucher number, its voucher's only record besides the line",
         {{"voucher", 10, [](LogRecord& r) { r.voucherNumber = "000005"; }}},
         {9, 10}},
    };
    const std::vector<LogRecord> day = mixedDay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LogRecord> damaged = day;
        for (const Damage& d : c.damages) d.change(damaged[static_cast<std::size_t>(d.record - 1)]);
        expectNamed(t, settle(damaged), c.named);
    }
}

// A cash voucher of `lines` lines of one piece at `priceCents` each, as the sale writes it, with
// what each of its records moves.
struct AddedVoucher {
    std::vector<LogRecord> records;
    std::vector<Moves> moves;
};

AddedVoucher cashVoucher(const char* voucher, int at, int lines, int64_t priceCents) {
    AddedVoucher v;
    char number[12];
    for (int n = 1; n <= lines; ++n) {
        LogRecord line = daySaleLine(voucher, at, priceCents, 1, 1);
        std::snprintf(number, sizeof number, "%03d", n);
        line.lineNumber = number;
        v.records.push_back(line);
        v.moves.push_back({{"Tuotemyynnit", {0, priceCents}}, {"Myyntikäyttö", {1, -500}}});
    }
    LogRecord closing = dayClosing(voucher, at, priceCents * lines, 1, 0);
    std::snprintf(number, sizeof number, "%03d", lines + 1);
    closing.lineNumber = number;
    v.records.push_back(closing);
    v.moves.push_back({{"Tuotemyynnit", {1, 0}}, {"Käteismaksut", {1, priceCents * lines}}});
    return v;
}

// Legal days with unusual records after the mixed day: the largest amounts a voucher reaches,
// vouchers over midnight, a till's clock set back. Nothing is named, and every record's money
// is settled as worked out by hand.
TEST_F(DamageTable, UnusualLegalDaysNameNothing) {
    struct Case {
        std::string what;
        int clockMinute;
        std::vector<AddedVoucher> added;
    };
    constexpr int kMidnight = 16 * 60;  // minutes after 8:00
    // A serial-numbered product's line stores its serials in a bracket of its own, which takes
    // the clock again: the closing record after it is a second later.
    AddedVoucher serials = cashVoucher("000010", 20, 2, 1'250);
    serials.records.back().eventTime += platform::timeFraction(0, 0, 1);
    const std::vector<Case> cases = {
        {"two lines of 600,000.00", 60, {cashVoucher("000010", 20, 2, 60'000'000)}},
        {"a closing record a second after its lines", 60, {serials}},
        {"998 lines at the line bound", 60, {cashVoucher("000010", 20, 998, 100'000'000)}},
        {"over midnight",
         kMidnight + 30,
         {cashVoucher("000010", kMidnight - 1, 1, 1'250),
          cashVoucher("000011", kMidnight + 10, 2, 990)}},
        {"the clock set back five minutes",
         60,
         {cashVoucher("000010", 30, 1, 1'250), cashVoucher("000011", 25, 1, 990),
          cashVoucher("000012", 26, 3, 100)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.clock->set(dayMinute(c.clockMinute));
        std::vector<LogRecord> day = mixedDay();
        std::vector<Moves> moves = movesOfTheDay();
        for (const AddedVoucher& v : c.added) {
            day.insert(day.end(), v.records.begin(), v.records.end());
            moves.insert(moves.end(), v.moves.begin(), v.moves.end());
        }
        const std::vector<std::string> lines = settle(day);
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with(" - vioittunut"); }),
            0);
        expectRows(lines, expectedOf(moves, {}));
    }
}

// A line's VAT percent is its product's of the moment it was sold (the version of the register
// valid then), the export sale's rate, or 0 as a sale to a customer who buys without VAT writes
// it whatever the shop's rates. Another rate is named, even one the shop uses: a product's of the
// register, the default rate of new products, a rate with a bookkeeping account of its own, or
// one "AlvKannat" lists.
TEST_F(DamageTable, ALinesVatIsItsProductsOfTheMomentItWasSold) {
    struct Case {
        const char* what;
        std::function<void(TestTill&)> setUp;
        bool named;
        int16_t percent = 14;
    };
    const auto listed = [](TestTill& till) { till->registry.set("Asiakas", "AlvKannat", "24 14"); };
    // P1 at 14 from 8:30 on, at 24 before: the day's lines were sold at 24.
    const auto changedSince = [](TestTill& till) {
        testing_support::RegisterDataSet data;
        data.person("ABC", "ANNA AHO");
        auto& p1 = data.product("P1", "VASARA");
        p1.vatPercent = 14;
        p1.validFrom = dayMinute(30);
        p1.previousVersion = 1;
        data.write(till.folder->path());
        products::ProductRecord earlier = p1;
        earlier.vatPercent = 24;
        earlier.validFrom = 0;
        earlier.previousVersion = 0;
        testing_support::writeBytes(till.folder->file("DALMO.003"),
                                    testing_support::bytesOf(earlier));
    };
    const std::vector<Case> cases = {
        {"no use", [](TestTill&) {}, true},
        {"another product's rate",
         [](TestTill& till) {
             testing_support::RegisterDataSet data;
             data.person("ABC", "ANNA AHO");
             data.product("P1", "VASARA").vatPercent = 24;
             data.product("P2", "NAULA").vatPercent = 14;
             data.write(till.folder->path());
         },
         true},
        {"the default rate", [](TestTill& till) { till->defaultVatRateText = "14"; }, true},
        {"the export sale's rate",
         [](TestTill& till) { till->registry.set("Asiakas", "Ulosmyyntialv", "14"); }, false},
        {"an account of its own",
         [](TestTill& till) { till->registry.set("Tilit", "Alv14%", "2941"); }, true},
        {"listed", listed, true},
        {"its product's rate when sold, changed since", changedSince, false, 24},
        {"its product's rate of today, not when sold", changedSince, true, 14},
        {"a customer without VAT", [](TestTill&) {}, false, 0},
        {"a customer without VAT, rates listed", listed, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestTill till;
        testing_support::RegisterDataSet data;
        data.person("ABC", "ANNA AHO");
        data.product("P1", "VASARA").vatPercent = 24;
        data.write(till.folder->path());
        till->storeRecord.storeId = "01";
        till->currentModule = 'A';
        till->defaultVatRateText = "24";
        till.clock->set(dayMinute(60));
        c.setUp(till);
        std::vector<LogRecord> day = mixedDay();
        day[4].attribute = c.percent;  // the second sale's line
        std::string bytes;
        for (const auto& r : day) bytes += testing_support::bytesOf(r);
        testing_support::writeBytes(till.folder->file("DALMO.004"), bytes);
        testing_support::writeBytes(till.folder->file("DALMO.01@"), "1\r\n");
        core::manageDataFiles(*till, 0);
        ASSERT_TRUE(composeCashSettlement(*till, kDayCloseSettlement));
        const std::vector<std::string> lines = testing_support::settlementLines(till);
        std::vector<std::string> named;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(named),
                     [](const std::string& l) { return l.starts_with(" - vioittunut"); });
        EXPECT_EQ(named, c.named ? std::vector<std::string>{" - vioittunut tapahtuma 5"}
                                 : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace dayclose
