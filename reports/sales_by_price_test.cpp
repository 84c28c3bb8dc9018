#include "reports/sales_by_price.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/log_record.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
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
using testing_support::money;

const std::string kPriceStatisticsFlags = "00000100";
const std::string kCashWords = "YHTEENSÄ      KÄTEISMAKSUT"_w;
const std::string kCardWords = "YHTEENSÄ      KORTTIMAKSUT"_w;

enum PaymentCode : int16_t {
    kTypedCard = 0,
    kCash = 1,
    kInvoice = 3,
    kBankCard = 7,
    kCreditCard = 8,
    kMagneticTrack = 9,
    kEmvTerminal = 10,
};

std::string statisticsRow(const std::string& code, const std::string& name,
                          const std::string& quantity, const std::string& discount,
                          const std::string& net, const std::string& vat, const std::string& gross,
                          const std::string& value) {
    return testing_support::padded(code, 13) + " " + testing_support::padded(name, 25) +
           testing_support::rightIn(quantity, 9) + testing_support::rightIn(discount, 10) +
           testing_support::rightIn(net, 10) + testing_support::rightIn(vat, 10) +
           testing_support::rightIn(gross, 10) + testing_support::rightIn(value, 10);
}

class SalesByPriceTest : public testing_support::JournalListingTest {
  protected:
    core::LogRecord& sale(const std::string& voucher, const std::string& code, int16_t payment,
                          const char* quantity, const char* price,
                          const char* listPrice = nullptr) {
        core::LogRecord& r = line('M', code, kListingDay + 0.25);
        r.voucherNumber = voucher;
        r.lineNumber = "001";
        r.amount3 = money(quantity);
        r.amount2 = money(price);
        r.amount1 = money(listPrice == nullptr ? price : listPrice);
        r.attribute = 24;
        r.accountEventKind = payment;
        return r;
    }

    // The gross value of the lines whose payment code is one of `codes`.
    Currency grossOf(std::initializer_list<int16_t> codes) const {
        Currency total;
        for (const core::LogRecord& r : journal) {
            if (std::find(codes.begin(), codes.end(), r.accountEventKind) != codes.end())
                total += platform::times(r.amount2, r.amount3);
        }
        return total;
    }

    void writeSales() {
        product("200", "SAHA", "24.80");
        product("100", "VASARA", "12.40");
        sale("000071", "100", kCash, "2", "12.40");
        sale("000071", "200", kCash, "1", "24.80");
        sale("000072", "100", kCash, "1", "10.00", "12.50");
        sale("000073", "999", kCash, "1", "5.00");
        // Sold and returned at one price: no row.
        sale("000074", "200", kCash, "1", "30.00");
        sale("000075", "200", kCash, "-1", "30.00");
        sale("000076", "100", kBankCard, "1", "12.40");
        sale("000077", "200", kEmvTerminal, "3", "24.80");
        sale("000078", "200", kTypedCard, "1", "24.80");
        sale("000078", "100", kCreditCard, "1", "12.40");
        sale("000079", "100", kMagneticTrack, "1", "12.40");
        sale("000080", "100", kInvoice, "5", "1.00");
    }

    static std::vector<std::string>::const_iterator lineStarting(
        const std::vector<std::string>& text, const std::string& words) {
        return std::find_if(text.begin(), text.end(),
                            [&](const std::string& row) { return row.starts_with(words); });
    }
};

// The cash part: a row per product and price in code order, a gone product's line on a row of
// its own first; a product sold at one price and returned has none.
TEST_F(SalesByPriceTest, TheCashPartByProductAndPrice) {
    writeSales();
    const std::vector<std::string> text = run(124, kPriceStatisticsFlags);
    const std::vector<std::string> expected = {
        statisticsRow("", "", "1", "0.0", "4.03", "0.97", "5.00", "5.00"),
        statisticsRow("100", "VASARA", "1", "20.0", "8.06", "1.94", "10.00", "10.00"),
        statisticsRow("100", "VASARA", "2", "0.0", "10.00", "2.40", "12.40", "24.80"),
        statisticsRow("200", "SAHA", "1", "0.0", "20.00", "4.80", "24.80", "24.80"),
        kCashWords + testing_support::rightIn("64.60", 72),
        kListingBlank,
    };
    ASSERT_GE(text.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(text.begin(), text.begin() + 6), expected);
    EXPECT_EQ(boxPrompts(), std::vector<std::string>{});
}

// Each part's total is the gross of the lines of its payment codes, the grand total both; invoice
// lines are in neither; the work files are gone after the run.
TEST_F(SalesByPriceTest, EachPartTotalsItsPaymentCodes) {
    writeSales();
    const std::vector<std::string> text = run(124, kPriceStatisticsFlags);
    const Currency cash = grossOf({kCash});
    const Currency card =
        grossOf({kTypedCard, kBankCard, kCreditCard, kMagneticTrack, kEmvTerminal});
    const auto cashLine = lineStarting(text, kCashWords);
    const auto cardLine = lineStarting(text, kCardWords);
    ASSERT_NE(cashLine, text.end());
    ASSERT_NE(cardLine, text.end());
    EXPECT_EQ(*cashLine, kCashWords + testing_support::rightIn(core::formatTwoDecimals(cash), 72));
    EXPECT_EQ(*cardLine, kCardWords + testing_support::rightIn(core::formatTwoDecimals(card), 72));
    // The card part: 100 at 12.40 three times, 200 at 24.80 four times.
    ASSERT_EQ(cardLine - cashLine, 4);
    EXPECT_EQ(*(cashLine + 2),
              statisticsRow("100", "VASARA", "3", "0.0", "10.00", "2.40", "12.40", "37.20"));
    EXPECT_EQ(*(cashLine + 3),
              statisticsRow("200", "SAHA", "4", "0.0", "20.00", "4.80", "24.80", "99.20"));
    const std::vector<std::string> closing = {
        kListingBlank,
        kListingDoubleRule,
        "MYYNTITILASTO YHTEENSÄ "_w +
            testing_support::rightIn(core::formatTwoDecimals(cash + card), 75),
        kListingDoubleRule,
        kListingBlank,
        kListingBlank};
    ASSERT_GE(text.end() - cardLine, 6);
    EXPECT_EQ(std::vector<std::string>(cardLine + 1, cardLine + 6),
              std::vector<std::string>(closing.begin(), closing.begin() + 5));
    EXPECT_FALSE(platform::fileExists(t->workFolder + "DALMOtuo.tmp"));
    EXPECT_FALSE(platform::fileExists(t->workFolder + "DALMOtuo.key"));
}

// Every run, and every part, counts its vouchers from none: a second run of one voucher counts it.
TEST_F(SalesByPriceTest, EachRunCountsItsVouchersAfresh) {
    product("100", "VASARA", "12.40");
    sale("000071", "100", kBankCard, "1", "12.40");
    for (int runs = 1; runs <= 2; ++runs) {
        SCOPED_TRACE(runs);
        run(124, kPriceStatisticsFlags);
        int32_t vouchers = 0;
        for (const auto& record : t->reportEngine.aggregateRecords) vouchers += record.voucherCount;
        EXPECT_EQ(vouchers, 1);
    }
}

// An item index entry as stored: the code in 13 blank-padded places, the record number in four
// bytes low first, and a blank.
std::string indexEntryBytes(const std::string& code, int32_t record) {
    std::string bytes = core::padRight(code, 13);
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((static_cast<uint32_t>(record) >> shift) & 0xFF);
    return bytes + " ";
}

void appendBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// A damaged register behind the lines: after VASARA (100, record 1) and SAHA (200, record 2) the
// index names record 1 under 300 too, a record past the item file under 400, the part of a record
// the item file ends with under 500, and record 2 under 100 again. Each code keeps a row of its
// own at its first entry's place, named by the product that entry names or by none; a code the
// index lacks stands first with neither; a product's prices each have a row, in price order,
// however its lines' prices alternate and whatever their chain links name. Run twice, to the same
// text.
TEST_F(SalesByPriceTest, RowsOverADamagedRegisterKeepEachCodeInItsPlace) {
    product("100", "VASARA", "12.40");
    product("200", "SAHA", "24.80");
    // 300 comes first, taking record 1 before 100 does.
    sale("000071", "300", kCash, "1", "5.00");
    sale("000071", "100", kCash, "1", "12.40");
    sale("000072", "300", kCash, "1", "5.00").productChainLink = 1;
    sale("000072", "100", kCash, "1", "11.00").productChainLink = 2;
    sale("000073", "400", kCash, "1", "7.00");
    sale("000073", "100", kCash, "1", "12.40").productChainLink = 4;
    sale("000074", "500", kCash, "1", "3.00");
    sale("000074", "999", kCash, "1", "5.00").productChainLink = 7;
    open();
    appendBytes(t->dataFolder + "DALMO.001", indexEntryBytes("300", 1) + indexEntryBytes("400", 9) +
                                                 indexEntryBytes("500", 3) +
                                                 indexEntryBytes("100", 2));
    appendBytes(t->dataFolder + "DALMO.002", std::string(40, 'X'));
    const std::vector<std::string> expected = {
        statisticsRow("", "", "1", "0.0", "4.03", "0.97", "5.00", "5.00"),
        statisticsRow("100", "VASARA", "1", "0.0", "8.87", "2.13", "11.00", "11.00"),
        statisticsRow("100", "VASARA", "2", "0.0", "10.00", "2.40", "12.40", "24.80"),
        statisticsRow("300", "VASARA", "2", "0.0", "4.03", "0.97", "5.00", "10.00"),
        statisticsRow("400", "", "1", "0.0", "5.65", "1.35", "7.00", "7.00"),
        statisticsRow("500", "", "1", "0.0", "2.42", "0.58", "3.00", "3.00"),
        kCashWords + testing_support::rightIn("60.80", 72),
        kListingBlank,
        kCardWords + testing_support::rightIn("0.00", 72),
    };
    for (int runs = 1; runs <= 2; ++runs) {
        SCOPED_TRACE(runs);
        const std::vector<std::string> text = run(124, kPriceStatisticsFlags);
        ASSERT_GE(text.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(text.begin(), text.begin() + 9), expected);
    }
}

// The closing of the statistics after the card part's total: its blank, the grand total between
// double rules and two blanks.
std::vector<std::string> closingLines(const std::string& grandTotal) {
    return {kListingBlank,
            kListingDoubleRule,
            "MYYNTITILASTO YHTEENSÄ "_w + testing_support::rightIn(grandTotal, 75),
            kListingDoubleRule,
            kListingBlank,
            kListingBlank};
}

// One product sold in cash and by card, at prices the other part has and has not, the journal's
// lines alternating between the parts: each part has its own rows in code and price order, a
// card line of a code the register lacks first in the card part; an invoice line is in neither.
TEST_F(SalesByPriceTest, ThePartsKeepTheirOwnRowsOfOneProduct) {
    product("100", "VASARA", "12.40");
    product("200", "SAHA", "24.80");
    sale("000071", "100", kBankCard, "1", "15.50");
    sale("000071", "100", kCash, "2", "12.40");
    sale("000072", "999", kEmvTerminal, "1", "5.00");
    sale("000072", "100", kCash, "1", "6.20");
    sale("000073", "100", kTypedCard, "1", "12.40");
    sale("000073", "200", kCash, "1", "24.80");
    sale("000074", "200", kCreditCard, "2", "24.80");
    sale("000075", "100", kInvoice, "1", "1.00");
    std::vector<std::string> expected = {
        statisticsRow("100", "VASARA", "1", "0.0", "5.00", "1.20", "6.20", "6.20"),
        statisticsRow("100", "VASARA", "2", "0.0", "10.00", "2.40", "12.40", "24.80"),
        statisticsRow("200", "SAHA", "1", "0.0", "20.00", "4.80", "24.80", "24.80"),
        kCashWords + testing_support::rightIn("55.80", 72),
        kListingBlank,
        statisticsRow("", "", "1", "0.0", "4.03", "0.97", "5.00", "5.00"),
        statisticsRow("100", "VASARA", "1", "0.0", "10.00", "2.40", "12.40", "12.40"),
        statisticsRow("100", "VASARA", "1", "0.0", "12.50", "3.00", "15.50", "15.50"),
        statisticsRow("200", "SAHA", "2", "0.0", "20.00", "4.80", "24.80", "49.60"),
        kCardWords + testing_support::rightIn("82.50", 72),
    };
    for (const std::string& line : closingLines("138.30")) expected.push_back(line);
    const std::vector<std::string> text = run(124, kPriceStatisticsFlags);
    ASSERT_GE(text.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(text.begin(), text.begin() + expected.size()), expected);
}

// A selection of one part's lines alone: the other part is its total of nothing.
struct OnePartCase {
    const char* name;
    int16_t payment;
    // The text before the closing, the rows written as "rows" stand for the part's two rows.
    std::vector<std::string> expected;
};

class SalesByPriceOnePartTest : public SalesByPriceTest,
                                public testing::WithParamInterface<OnePartCase> {};

TEST_P(SalesByPriceOnePartTest, TheOtherPartIsEmpty) {
    const OnePartCase& c = GetParam();
    product("200", "SAHA", "24.80");
    sale("000071", "200", c.payment, "1", "24.80");
    sale("000072", "999", c.payment, "1", "5.00");
    const std::vector<std::string> rows = {
        statisticsRow("", "", "1", "0.0", "4.03", "0.97", "5.00", "5.00"),
        statisticsRow("200", "SAHA", "1", "0.0", "20.00", "4.80", "24.80", "24.80")};
    std::vector<std::string> expected;
    for (const std::string& line : c.expected) {
        if (line == "rows")
            expected.insert(expected.end(), rows.begin(), rows.end());
        else
            expected.push_back(line);
    }
    for (const std::string& line : closingLines("29.80")) expected.push_back(line);
    const std::vector<std::string> text = run(124, kPriceStatisticsFlags);
    ASSERT_GE(text.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(text.begin(), text.begin() + expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, SalesByPriceOnePartTest,
    testing::Values(OnePartCase{"CashOnly",
                                kCash,
                                {"rows", kCashWords + testing_support::rightIn("29.80", 72),
                                 kListingBlank, kCardWords + testing_support::rightIn("0.00", 72)}},
                    OnePartCase{"CardOnly",
                                kMagneticTrack,
                                {kCashWords + testing_support::rightIn("0.00", 72), kListingBlank,
                                 "rows", kCardWords + testing_support::rightIn("29.80", 72)}}),
    [](const testing::TestParamInfo<OnePartCase>& info) { return std::string(info.param.name); });

TEST_F(SalesByPriceTest, AnEmptySelectionWritesTheTotalsAlone) {
    product("100", "VASARA", "12.40");
    line('P', "100", kListingDay);
    const std::vector<std::string> text = run(124, kPriceStatisticsFlags);
    ASSERT_GE(text.size(), 7u);
    EXPECT_EQ(text[0], kCashWords + testing_support::rightIn("0.00", 72));
    EXPECT_EQ(text[2], kCardWords + testing_support::rightIn("0.00", 72));
    EXPECT_EQ(text[5], "MYYNTITILASTO YHTEENSÄ "_w + testing_support::rightIn("0.00", 75));
}

}  // namespace
}  // namespace reports
