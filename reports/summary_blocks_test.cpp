/*
 * Tests writeSummaryBlock by setting totals in a test till's report engine state, calling it with
 * a block kind and comparing the text left in DALMO.txt. Kinds 1 and 3 give VAT tables, kind 2 the
 * payments row. Blocks are appended, so a second call in one test adds its lines after the
 * first's. Kind 2 also writes its rounding back into the day totals, which is checked besides the
 * text.
 */
#include "reports/engine/summary_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"

namespace reports::engine {
namespace {

using namespace platform::literals;
using platform::Currency;
using testing_support::readBytes;
using testing_support::rightIn;
using testing_support::TestTill;

const std::string kDashes(98, '-');
const std::string kEquals(98, '=');
const std::string kBlank(98, ' ');

class SummaryBlocks : public testing::Test {
  protected:
    // The report text as lines, each checked to be 98 characters and CR LF.
    std::vector<std::string> lines() {
        const std::string bytes = readBytes(t.folder->file("DALMO.txt"));
        EXPECT_EQ(bytes.size() % 100, 0u);
        std::vector<std::string> result;
        // A tail shorter than 100 bytes has already failed the size check above and is left out
        // here.
        for (std::size_t at = 0; at + 100 <= bytes.size(); at += 100) {
            EXPECT_EQ(bytes.substr(at + 98, 2), "\r\n");
            result.push_back(bytes.substr(at, 98));
        }
        return result;
    }
    // The text before `last` takes 87 characters, so `last` must have 11 to fill the 98; a shorter
    // title brings its own leading blank.
    std::string vatHeading(const char* last) {
        return "ALV-%" + std::string(30, ' ') + "VEROTON" + std::string(20, ' ') + " VERO-EUR" +
               std::string(16, ' ') + last;
    }
    std::string vatLine(const std::string& first, const char* net, const char* vat,
                        const char* gross) {
        return first + rightIn(net, 39) + rightIn(vat, 29) + rightIn(gross, 27);
    }

    TestTill t;
};

// The stored totals include VAT and the net is worked back from them: 11.40 at 14 % is 11.40 /
// 1.14 = 10.00 net and 1.40 VAT. The 7 in slot 100 stays out of the sum too: 50.00 + 11.40 -
// 124.00 = -62.60.
TEST_F(SummaryBlocks, VatTableListsEveryRateWithATotalAndTheirSums) {
    auto& vat = t->reportEngine.vatTotals;
    vat[0] = Currency::fromUnits(50);
    vat[14] = Currency::fromDouble(11.4);
    vat[24] = Currency::fromUnits(-124);  // returns exceeding sales
    vat[100] = Currency::fromUnits(7);    // a part of rate 0, never a rate of its own
    writeSummaryBlock(*t, 1);
    const std::vector<std::string> expected = {
        kBlank,
        vatHeading("TUOTEMYYNTI"),
        kDashes,
        vatLine("  0", "50.00", "0.00", "50.00"),
        vatLine(" 14", "10.00", "1.40", "11.40"),
        vatLine(" 24", "-100.00", "-24.00", "-124.00"),
        kDashes,
        vatLine("YHT", "-40.00", "-22.60", "-62.60"),
        kEquals,
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(SummaryBlocks, PurchasesTableWithoutRatesIsTheFrameWithZeroTotals) {
    writeSummaryBlock(*t, 3);
    const std::vector<std::string> expected = {
        kBlank,
        vatHeading(" TUOTEOSTOT"),
        kDashes,
        kDashes,
        vatLine("YHT", "0.00", "0.00", "0.00"),
        kEquals,
    };
    EXPECT_EQ(lines(), expected);
}

// Several kinds share a column: cards 20 + 5 + 10 = 35, account payments and transfers 3 + 4 = 7,
// account sales and invoicing 30 + 6 = 36. The rounding is the sales less the other columns:
// 190.02 - (100 + 35 + 7 + 36 + 12) = 0.02.
TEST_F(SummaryBlocks, PaymentsRowLeavesTheRoundingsInTheDayTotals) {
    using Kind = DayTotalKind;
    auto& totals = t->reportEngine.dayTotals;
    const auto set = [&](Kind kind, double amount) {
        totals[kind].amount = Currency::fromDouble(amount);
    };
    set(Kind::cashPayments, 100);
    set(Kind::bankCards, 20);
    set(Kind::otherCards, 5);
    set(Kind::creditCards, 10);
    set(Kind::accountPayments, 3);
    set(Kind::referenceTransfers, 4);
    set(Kind::accountSales, 30);
    set(Kind::toInvoicing, 6);
    set(Kind::directInvoices, 12);
    set(Kind::productSales, 190.02);
    set(Kind::roundings, 55);  // what an earlier reader left is replaced
    writeSummaryBlock(*t, 2);
    const std::vector<std::string> expected = {
        kBlank,
        "KÄTEISMAKSUT   KORTTIMAKSUT    SUORITUKSET   MYYNTITILIIN   RESKONTRAAN    PYÖRISTYS   "
        "TUOTEMYYNTI"_w,
        kDashes,
        kBlank,
        rightIn("100.00", 12) + rightIn("35.00", 15) + rightIn("7.00", 15) + rightIn("36.00", 15) +
            rightIn("12.00", 14) + rightIn("0.02", 13) + rightIn("190.02", 14),
        kEquals,
        kBlank,
    };
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(totals[Kind::roundings].amount, Currency::fromDouble(0.02));

    // Payments equal to the sales leave no rounding.
    set(Kind::productSales, 190);
    writeSummaryBlock(*t, 2);
    EXPECT_EQ(lines().back(), kBlank);
    EXPECT_EQ(lines()[11].substr(71, 13), rightIn("0.00", 13));
    EXPECT_EQ(totals[Kind::roundings].amount, Currency{});
}

// Compares the raw bytes, so even a lone blank line would fail.
TEST_F(SummaryBlocks, OtherKindsWriteNothing) {
    t->reportEngine.vatTotals[24] = Currency::fromUnits(124);
    for (int16_t kind : {0, 4, 99}) writeSummaryBlock(*t, kind);
    EXPECT_EQ(readBytes(t.folder->file("DALMO.txt")), "");
}

}  // namespace
}  // namespace reports::engine
