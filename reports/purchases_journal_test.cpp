#include "reports/engine/purchases_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amount_format.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"
#include "tests/support/journal_listing_fixture.h"
#include "tests/support/money.h"
#include "tests/support/text_columns.h"
#include "ui/message_box.h"

namespace reports::engine {
namespace {

using testing_support::JournalListingTest;
using testing_support::kListingBlank;
using testing_support::kListingDay;
using testing_support::kListingDoubleRule;
using testing_support::kListingRule;
using testing_support::kListingTukku;
using testing_support::kListingVarasto;

using namespace platform::literals;
using platform::Currency;
using testing_support::money;
using testing_support::padded;
using testing_support::rightIn;

const std::string kPurchaseFlags = "00011000";
const std::string kCashFlags = "00010000";
const std::string kNoCashMarkColumns(17, ' ');

std::string goodsRow(const std::string& voucher, const std::string& lineNumber,
                     const std::string& time, const std::string& code, const std::string& name,
                     const std::string& quantity, const std::string& value) {
    return "H" + voucher + "-" + lineNumber + " ABC-01 07.03.2023 " + time + "  " +
           padded(code, 13) + " " + padded(name, 25) + rightIn(quantity, 8) + rightIn(value, 11);
}

std::string footerRow(const std::string& voucher, const std::string& supplier, bool cash,
                      const std::string& total) {
    return "H" + voucher + " *** " + padded(supplier, 25) + " " +
           (cash ? "  KÄTEISMAKSUOSTO"_w : kNoCashMarkColumns) + rightIn(total, 43);
}

std::string totalRow(int count, const std::string& quantity, const std::string& value) {
    return padded("TAPAHTUMIA YHTEENSÄ "_w + std::to_string(count) + " KPL", 60) +
           rightIn(quantity, 27) + rightIn(value, 11);
}

class PurchasesJournalTest : public JournalListingTest {
  protected:
    // VASARA at 10.00 (VAT 24, average purchase price 4.00), and NAULA, whose placeholder price
    // 0.01 became 5.00 with 10 in stock at 07:12 and 6.00 at 12:00.
    void writeRegisterAndJournal() {
        product("100", "VASARA", "10.00").averagePrice = money("4.00");
        products::ProductRecord& current = product("300", "NAULA", "0.01");
        products::ProductRecord first = current;
        first.validFrom = 44000;
        products::ProductRecord second = first;
        second.name = "NAULA 5";
        second.salesPrice = money("5.00");
        second.stockQuantity = money("10");
        second.supplierKeyRecord = kListingVarasto;
        second.validFrom = kListingDay + 0.3;
        second.previousVersion = archive(first);
        current = second;
        current.name = "NAULA 6";
        current.salesPrice = money("6.00");
        current.validFrom = kListingDay + 0.5;
        current.previousVersion = archive(second);

        goodsIn("000010", "001", kListingTukku, "100", "3", "4.50");
        goodsIn("000010", "002", kListingTukku, "100", "2", "4.00");
        line('V', "300", kListingDay + 0.3);
        core::LogRecord& cash =
            goodsIn("000011", "001", kListingTukku, "100", "4", "2.50", kListingDay + 0.4);
        cash.attribute = 1;
        cash.link = 1000;
        goodsIn("000011", "002", kListingVarasto, "100", "1", "6.00", kListingDay + 0.4);
        line('V', "300", kListingDay + 0.5);
        goodsIn("000012", "001", kListingTukku, "100", "1.25", "2.00", kListingDay + 0.6)
            .recordType = "h";
    }
};

// Goods-in lines grouped by voucher and supplier, a price change from the placeholder joining
// the open group, the totals of the selection and the VAT table of purchases.
TEST_F(PurchasesJournalTest, GoodsInByVoucherWithTheirFootersAndTotals) {
    writeRegisterAndJournal();
    const std::vector<std::string> text = run(2, kPurchaseFlags);
    const std::vector<std::string> expected = {
        goodsRow("000010", "001", "06:00:00", "100", "VASARA", "3", "4.50"),
        goodsRow("000010", "002", "06:00:00", "100", "VASARA", "2", "4.00"),
        std::string(12, ' ') + "ABC-01 07.03.2023 07:12:00  " + padded("300", 13) + " " +
            padded("NAULA", 25) + rightIn("10", 8) + rightIn("3.00", 11),
        // The open voucher's 21.50 and the change's 10 x 6.00 / 2, under the new version's
        // supplier.
        std::string(12, ' ') + padded("VARASTO", 25) + " " + kNoCashMarkColumns +
            rightIn("51.50", 43),
        kListingBlank,
        goodsRow("000011", "001", "09:36:00", "100", "VASARA", "4", "2.50"),
        footerRow("000011", "TUKKU", true, "10.00"),
        kListingBlank,
        goodsRow("000011", "002", "09:36:00", "100", "VASARA", "1", "6.00"),
        footerRow("000011", "VARASTO", false, "6.00"),
        kListingBlank,
        goodsRow("000012", "001", "14:24:00", "100", "VASARA", "1.25", "2.00"),
        footerRow("000012", "TUKKU", false, "2.50"),
        kListingBlank,
        kListingRule,
        // 3 + 2 + 10 + 4 + 1 + 1.25; the selection's purchases 13.50 + 8 + 10 + 6 + 2.50.
        totalRow(5, "21", "40.00"),
        kListingDoubleRule,
        kListingBlank,
    };
    ASSERT_GE(text.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(text[i], expected[i]) << i;
    // The VAT table of purchases: 40.00 at 24 %, VAT added.
    EXPECT_EQ(t->reportEngine.vatTotals[24], money("49.60"));
    const auto vatRow =
        std::find_if(text.begin() + static_cast<std::ptrdiff_t>(expected.size()), text.end(),
                     [](const std::string& row) { return row.starts_with(" 24"); });
    ASSERT_NE(vatRow, text.end());
    EXPECT_TRUE(vatRow->ends_with(rightIn("49.60", 27))) << *vatRow;
}

// The totals against sums of the journal's own records: 2 the quantities listed and the
// purchases of the selection, 74 the cash paid.
TEST_F(PurchasesJournalTest, TotalsAgreeWithTheRecordsSummedApart) {
    writeRegisterAndJournal();
    Currency quantities = money("10");  // the stock of the price change
    Currency purchases;
    Currency cashPaid;
    int cashLines = 0;
    for (const core::LogRecord& r : journal) {
        if (platform::upperChar(r.recordType.view()[0]) != 'H') continue;
        quantities += r.amount3;
        purchases += platform::times(r.amount2, r.amount3);
        if (r.attribute == 1) {
            cashPaid += Currency::fromRaw(int64_t{r.link} * 100);
            ++cashLines;
        }
    }
    const std::vector<std::string> two = run(2, kPurchaseFlags);
    EXPECT_NE(std::find(two.begin(), two.end(),
                        totalRow(5, std::to_string(quantities.roundedUnits()),
                                 core::formatTwoDecimals(purchases))),
              two.end());
    const std::vector<std::string> cash = run(74, kCashFlags);
    ASSERT_GE(cash.size(), 2u);
    EXPECT_EQ(cash[cash.size() - 2],
              padded("TAPAHTUMIA YHTEENSÄ "_w + std::to_string(cashLines) + " KPL", 60) +
                  rightIn(core::formatTwoDecimals(cashPaid), 38));
}

// The value of a goods-in line by report: the purchase price, the cash paid per unit (cash
// purchases only), today's sales price, and half or 0.3 of it.
TEST_F(PurchasesJournalTest, EachReportValuesTheLinesItsOwnWay) {
    writeRegisterAndJournal();
    struct Case {
        int16_t number;
        std::vector<std::string> values;  // of the goods-in lines listed, in order
        std::string valueTotal;           // of the total line
    };
    for (const Case& c : {
             Case{2, {"4.50", "4.00", "2.50", "6.00", "2.00"}, "40.00"},
             Case{74, {"2.50"}, "10.00"},
             // 10.00 x 11.25, and the price change's 30.00.
             Case{101, {"10.00", "10.00", "10.00", "10.00", "10.00"}, "142.50"},
             Case{113, {"5.00", "5.00", "5.00", "5.00", "5.00"}, "86.25"},
             Case{129, {"3.00", "3.00", "3.00", "3.00", "3.00"}, "63.75"},
         }) {
        SCOPED_TRACE(c.number);
        const std::vector<std::string> text =
            run(c.number, c.number == 74 ? kCashFlags : kPurchaseFlags);
        std::vector<std::string> values;
        for (const std::string& row : text) {
            if (row.starts_with("H") && row.find(" *** ") == std::string::npos)
                values.push_back(platform::trim(row.substr(87)));
        }
        EXPECT_EQ(values, c.values);
        ASSERT_GE(text.size(), 2u);
        const std::size_t totalAt =
            std::find(text.begin(), text.end(), kListingDoubleRule) - text.begin();
        ASSERT_GT(totalAt, 0u);
        EXPECT_EQ(platform::trim(text[totalAt - 1].substr(87)), c.valueTotal);
    }
}

// Which changes close a group: a new voucher of the same supplier, a new supplier inside a
// voucher; a group without a listed line gets no footer.
TEST_F(PurchasesJournalTest, GroupsCloseAtAChangeOfVoucherOrSupplier) {
    product("100", "VASARA", "10.00");
    product("200", "SAHA", "0.01");
    goodsIn("000020", "001", kListingTukku, "100", "1", "1.00");
    goodsIn("000021", "001", kListingTukku, "100", "1", "2.00");
    goodsIn("000021", "002", kListingVarasto, "100", "1", "3.00");
    // Report 113 lists nothing of a product priced 0.01: this voucher has no footer there.
    goodsIn("000022", "001", kListingTukku, "200", "1", "4.00");
    goodsIn("000023", "001", kListingTukku, "100", "1", "5.00");
    struct Case {
        int16_t number;
        std::vector<std::string> footers;
    };
    for (const Case& c : {
             Case{2,
                  {footerRow("000020", "TUKKU", false, "1.00"),
                   footerRow("000021", "TUKKU", false, "2.00"),
                   footerRow("000021", "VARASTO", false, "3.00"),
                   footerRow("000022", "TUKKU", false, "4.00"),
                   footerRow("000023", "TUKKU", false, "5.00")}},
             Case{113,
                  {footerRow("000020", "TUKKU", false, "5.00"),
                   footerRow("000021", "TUKKU", false, "5.00"),
                   footerRow("000021", "VARASTO", false, "5.00"),
                   footerRow("000023", "TUKKU", false, "5.00")}},
         }) {
        SCOPED_TRACE(c.number);
        const std::vector<std::string> text = run(c.number, kPurchaseFlags);
        std::vector<std::string> footers;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i].find(" *** ") == std::string::npos) continue;
            footers.push_back(text[i]);
            // A footer is followed by a blank line, but for the last, which the rule follows.
            EXPECT_EQ(text.at(i + 1), kListingBlank);
        }
        EXPECT_EQ(footers, c.footers);
    }
}

// "Katelaskenta" asking (whatever its case) puts a question before report 2; Yes values the
// lines and the VAT table at today's average purchase price, while the total stays the
// selection's purchases.
TEST_F(PurchasesJournalTest, TheCurrentPurchasePriceOnRequest) {
    product("100", "VASARA", "10.00").averagePrice = money("4.00");
    goodsIn("000030", "001", kListingTukku, "100", "2", "5.00");
    t->registry.set("Asiakas", "Katelaskenta", "kysy");
    t.boxes.queueAnswer(ui::kAnswerYes);
    std::vector<std::string> text = run(2, kPurchaseFlags);
    ASSERT_FALSE(t.boxes.shown().empty());
    const ui::ShownBox& asked = t.boxes.shown().back();
    EXPECT_EQ(asked.prompt, " Käytetääkö nykyistä ostohintaa? "_w);
    EXPECT_EQ(asked.title, " Kysymys");
    EXPECT_EQ(asked.style, ui::kYesNo + ui::kIconQuestion);
    EXPECT_EQ(text[0], goodsRow("000030", "001", "06:00:00", "100", "VASARA", "2", "4.00"));
    EXPECT_EQ(text[1], footerRow("000030", "TUKKU", false, "8.00"));
    EXPECT_EQ(text[4], totalRow(1, "2", "10.00"));
    EXPECT_EQ(t->reportEngine.vatTotals[24], money("9.92"));

    t.boxes.queueAnswer(ui::kAnswerNo);
    text = run(2, kPurchaseFlags);
    EXPECT_EQ(text[0], goodsRow("000030", "001", "06:00:00", "100", "VASARA", "2", "5.00"));
    // Not asked for other reports, nor without the setting.
    const std::size_t shown = t.boxes.shown().size();
    run(101, kPurchaseFlags);
    t->registry.set("Asiakas", "Katelaskenta", "");
    run(2, kPurchaseFlags);
    EXPECT_EQ(t.boxes.shown().size(), shown);
}

// The damage-case installation closes a voucher with the reference from the supplier's address
// block; a supplier without one, or one the key register lacks, shows that it is unknown.
TEST_F(PurchasesJournalTest, TheDamageCaseFooterCarriesTheVoucherReference) {
    product("100", "VASARA", "10.00");
    goodsIn("000040", "001", kListingTukku, "100", "1", "1.00");
    goodsIn("000041", "001", kListingVarasto, "100", "1", "2.00");
    goodsIn("000042", "001", 0, "100", "1", "3.00");
    goodsIn("000043", "001", 99, "100", "1", "4.00");
    t->installationVariant = "ZUZEDIZ";
    t.boxes.queueAnswer(ui::kAnswerNo);
    const auto footer = [](const std::string& voucher, const std::string& name,
                           const std::string& reference, const std::string& total) {
        return "H" + voucher + " *** " + padded(name, 25) + "   " + padded(reference, 47) +
               rightIn(total, 11);
    };
    std::vector<std::string> footers;
    for (const std::string& row : run(2, kPurchaseFlags)) {
        if (row.find(" *** ") != std::string::npos) footers.push_back(row);
    }
    EXPECT_EQ(footers, (std::vector<std::string>{
                           footer("000040", "TUKKU", "VY:778899 LASKU", "1.00"),
                           footer("000041", "VARASTO", "TUNTEMATON VY-VIITE", "2.00"),
                           footer("000042", std::string(25, '.'), "TUNTEMATON VY-VIITE", "3.00"),
                           footer("000043", std::string(25, '.'), "TUNTEMATON VY-VIITE", "4.00"),
                       }));
    // Report 74 keeps the standard footer.
    goodsIn("000044", "001", kListingTukku, "100", "1", "1.00").attribute = 1;
    journal.back().link = 100;
    opened = false;
    const std::vector<std::string> cash = run(74, kCashFlags);
    EXPECT_EQ(cash.at(1), footerRow("000044", "TUKKU", true, "1.00"));
}

// A line of a code the register no longer holds is listed on an empty product of its own code,
// told once; its price change lists nothing, and 113 values it 0.00. A VAT percent outside the
// table is listed and counted but stays out of the VAT table. A version link past the end of
// DALMO.003 ends the walk.
TEST_F(PurchasesJournalTest, DamagedDataIsListedSoundly) {
    product("100", "VASARA", "10.00");
    // Its link names a version past the end of DALMO.003: its change is read as no change.
    product("500", "OUTO ALV", "2.00", 150).previousVersion = 7;
    archive(products::ProductRecord{});
    goodsIn("000050", "001", kListingTukku, "100", "1", "1.00");
    goodsIn("000050", "002", kListingTukku, "999", "2", "3.00");
    goodsIn("000050", "003", kListingTukku, "999", "1", "3.00");
    goodsIn("000050", "004", kListingTukku, "500", "1", "2.00");
    line('V', "999", kListingDay + 0.3);
    line('V', "500", kListingDay + 0.3);

    std::vector<std::string> text = run(2, kPurchaseFlags);
    EXPECT_EQ(boxPrompts(), std::vector<std::string>{padded("999", 13)});
    EXPECT_EQ(text[1], goodsRow("000050", "002", "06:00:00", "999", "", "2", "3.00"));
    EXPECT_EQ(text[3], goodsRow("000050", "004", "06:00:00", "500", "OUTO ALV", "1", "2.00"));
    EXPECT_EQ(text[4], footerRow("000050", "TUKKU", false, "12.00"));
    EXPECT_EQ(text[5], kListingBlank);
    EXPECT_EQ(text[6], kListingRule);
    EXPECT_EQ(text[7], totalRow(4, "5", "12.00"));
    // The empty product has VAT 0; the percent 150 has no cell.
    EXPECT_EQ(t->reportEngine.vatTotals[24], money("1.24"));
    EXPECT_EQ(t->reportEngine.vatTotals[0], money("9.00"));
    Currency tabled;
    for (const Currency cell : t->reportEngine.vatTotals) tabled += cell;
    EXPECT_EQ(tabled, money("10.24"));

    text = run(113, kPurchaseFlags);
    EXPECT_EQ(text[1], goodsRow("000050", "002", "06:00:00", "999", "", "2", "0.00"));
}

TEST_F(PurchasesJournalTest, AnEmptySelectionWritesItsZeroTotals) {
    product("100", "VASARA", "10.00");
    line('M', "100", kListingDay);
    for (const int16_t number : {2, 101, 113, 129}) {
        const std::vector<std::string> text = run(number, kPurchaseFlags);
        ASSERT_GE(text.size(), 4u) << number;
        EXPECT_EQ(std::vector<std::string>(text.begin(), text.begin() + 4),
                  (std::vector<std::string>{kListingBlank, kListingRule, totalRow(0, "0", "0.00"),
                                            kListingDoubleRule}))
            << number;
    }
    const std::vector<std::string> cash = run(74, kCashFlags);
    EXPECT_EQ(cash, (std::vector<std::string>{
                        kListingBlank, kListingRule,
                        padded("TAPAHTUMIA YHTEENSÄ 0 KPL"_w, 60) + rightIn("0.00", 38),
                        kListingDoubleRule}));
}

}  // namespace
}  // namespace reports::engine
