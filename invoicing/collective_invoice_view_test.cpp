/*
 * Checks the reader of collective files on lines built in memory, so neither a till nor a data
 * folder is needed. Most tests build goods lines with the shared column helpers, pass them to
 * collectiveInvoiceView after a header line, and compare the rows, sums and postings with amounts
 * worked out by hand. The rows are compared as whole strings, so a shift of one column fails the
 * test. The last test passes the file's text instead of split lines and expects the same view.
 */
#include "invoicing/collective_invoice_view.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "invoicing/collective_invoice_text.h"
#include "platform/text.h"
#include "tests/support/collective_lines.h"
#include "tests/support/money.h"
#include "tests/support/text_columns.h"

namespace invoicing {
namespace {

using namespace platform::literals;
using testing_support::money;
using testing_support::padded;
using testing_support::rightIn;

// References to the shared line builders. Their arguments are the text, the amount without VAT,
// the total with VAT and the VAT percent.
const auto& collectiveItemLine = testing_support::invoiceGoodsLine;
const auto& collectiveWideLine = testing_support::invoiceWideGoodsLine;

// The breakdown block is 27 characters wide, so with this indent it ends in column 85, under the
// last dash of the heading rule.
const std::string kCollectiveRowIndent(58, ' ');

TEST(CollectiveInvoiceView, NamesAndRowsCarryTheKeyRecordInSixDigits) {
    EXPECT_EQ(collectiveFileKeyRecord("K000042.0KL"), 42);
    // The letters of the name may be in either case.
    EXPECT_EQ(collectiveFileKeyRecord("k123456.0kl"), 123456);
    const std::string row = pendingCustomerRow("MEIKÄLÄINEN MATTI JA POJAT"_w, 42);
    EXPECT_EQ(row, "MEIKÄLÄINEN MATTI"_w + std::string(20, ' ') + "000042");
    // 17 + 20 + 6 characters: an Ä has to count as one byte, or the number at the end would move.
    EXPECT_EQ(row.size(), 43u);
    // A short name is filled to 17 before the 20 blanks: 15 + 20 = 35.
    EXPECT_EQ(pendingCustomerRow("OY", 7), "OY" + std::string(35, ' ') + "000007");
    EXPECT_EQ(pendingCustomerRowKeyRecord(row), 42);
}

// The second sale holds a return and a 0 % line, so the sums must run across both sales and take
// negative amounts.
TEST(CollectiveInvoiceView, TwoSalesShowEveryLineAndSumByVatAscending) {
    const std::string header = "000042 header";
    const std::vector<std::string> lines = {
        header,
        "Kuitti 000123 12.03.26",  // voucher line: zero in every sum
        collectiveItemLine("1234567890123 Kahvi", "100.00", "124.00", "24"),
        collectiveItemLine("2222222222222 Leipä"_w, "50.00", "57.00", "14"),
        "",
        "Kuitti 000124 13.03.26",
        collectiveItemLine("3333333333333 Lehti", "10.00", "10.00", "0"),
        collectiveItemLine("1234567890123 Kahvi", "-20.00", "-24.80", "24"),
        "",
    };
    const CollectiveInvoiceReading reading = collectiveInvoiceView(lines);
    ASSERT_TRUE(reading.view.has_value());
    const CollectiveInvoiceView& view = *reading.view;
    const std::string rule = " " + std::string(84, '-') + " ";
    std::vector<std::string> expected = {
        rule,
        " TUOTEKOODI    TUOTTEEN NIMITYS      TOIMITUSVIITE    MÄÄRÄ   A-HINTA  ALE%  YHTEENSÄ "_w,
        rule, ""};
    // Starts at 1 because the header gets no row. The cut at 84 leaves out the VAT columns 97-98,
    // and a blank line becomes a row of one space.
    for (std::size_t n = 1; n < lines.size(); ++n) expected.push_back(" " + lines[n].substr(0, 84));
    expected.push_back(rule);
    // Net total over all percents: 100.00 + 50.00 + 10.00 - 20.00 = 140.00.
    expected.push_back(kCollectiveRowIndent + "=   VEROTON" + rightIn("140.00", 16));
    expected.push_back(kCollectiveRowIndent + "+" + rightIn("50.00", 10) + "   14%" +
                       rightIn("7.00", 10));
    // The return lowers both sides of its percent: net 100.00 - 20.00 = 80.00, VAT 24.00 - 4.80 =
    // 19.20.
    expected.push_back(kCollectiveRowIndent + "+" + rightIn("80.00", 10) + "   24%" +
                       rightIn("19.20", 10));
    expected.push_back(kCollectiveRowIndent + std::string(27, '-'));
    // 140.00 + 7.00 + 19.20, which is also the sum of the line totals: 124.00 + 57.00 + 10.00 -
    // 24.80.
    expected.push_back(kCollectiveRowIndent + "YHTEENSÄ EUR "_w + rightIn("166.20", 14));
    expected.push_back(kCollectiveRowIndent + std::string(27, '='));
    EXPECT_EQ(view.rows, expected);
    EXPECT_EQ(view.grandTotal, money("166.20"));
    EXPECT_EQ(view.amountTotal, money("140.00"));
    // The 0 % line leaves column 97 blank: it is not posted.
    ASSERT_EQ(view.postings.size(), 3u);
    // Postings keep the order of the file, not the ascending order of the breakdown: the 14 % line
    // is second here.
    EXPECT_EQ(view.postings[1].itemCode, "2222222222222");
    EXPECT_EQ(view.postings[1].lineTotal, money("57.00"));
    EXPECT_EQ(view.postings[1].vatPercent, 14);
}

// An amount in the millions needs the wide line form, and both forms must add up in one file.
TEST(CollectiveInvoiceView, WideLinesAndTheMarginTaxRemark) {
    const std::vector<std::string> lines = {
        "000042 header",
        collectiveWideLine("1 Kone", "1000000.00", "1240000.00", "24"),
        collectiveItemLine("2 Taulu (*)", "300.00", "300.00", "0"),
    };
    const CollectiveInvoiceReading reading = collectiveInvoiceView(lines);
    ASSERT_TRUE(reading.view.has_value());
    const CollectiveInvoiceView& view = *reading.view;
    EXPECT_EQ(view.grandTotal, money("1240300.00"));
    EXPECT_EQ(view.amountTotal, money("1000300.00"));
    ASSERT_GE(view.rows.size(), 2u);
    // The remark comes after the closing rule, set apart by an empty row.
    EXPECT_EQ(view.rows[view.rows.size() - 2], "");
    EXPECT_EQ(view.rows.back(), "(*) marginaaliverotus, ei sisällä vähennettävää veroa"_w);
    // 0 % has no VAT, so only the 24 % row follows the net total.
    EXPECT_EQ(view.rows[view.rows.size() - 6], kCollectiveRowIndent + "+" +
                                                   rightIn("1000000.00", 10) + "   24%" +
                                                   rightIn("240000.00", 10));
}

// The item text has "(*)" in each case, so the mark alone does not bring the remark: the net
// amount at 0 % must differ from zero too. In the second case the line total is 300.00, yet the
// amount of 0.00 decides.
TEST(CollectiveInvoiceView, MarginRemarkNeedsAnAmountAtZeroPercent) {
    const struct {
        const char* amount;
        const char* vat;
        bool remark;
    } cases[] = {{"300.00", "0", true}, {"0.00", "0", false}, {"300.00", "24", false}};
    for (const auto& c : cases) {
        const CollectiveInvoiceReading reading = collectiveInvoiceView(
            {"h", collectiveItemLine("2 Taulu (*)", c.amount, "300.00", c.vat)});
        ASSERT_TRUE(reading.view.has_value());
        // Without the remark the double rule is the last row, so any other last row counts as the
        // remark.
        EXPECT_EQ(reading.view->rows.back() != std::string(58, ' ') + std::string(27, '='),
                  c.remark)
            << c.amount << " " << c.vat;
    }
}

// 99 is the highest percent accepted, and -5 falls below the range.
TEST(CollectiveInvoiceView, VatOutsideTheTableNamesTheLine) {
    const struct {
        const char* vat;
        bool readable;  // a text that is no number reads 0, as the printed invoice reads it
    } cases[] = {{"-5", false}, {"A", true}, {"99", true}};
    for (const auto& c : cases) {
        // The good line comes first, to show that one bad line later withholds the whole view.
        const CollectiveInvoiceReading reading =
            collectiveInvoiceView({"h", collectiveItemLine("2 Tee", "1.00", "1.24", "24"),
                                   collectiveItemLine("1 Kahvi", "10.00", "12.40", c.vat)});
        EXPECT_EQ(reading.view.has_value(), c.readable) << c.vat;
        if (c.readable) continue;
        EXPECT_EQ(reading.badLine.lineNumber, 3u);
        EXPECT_EQ(reading.badLine.vatText, c.vat);
    }
}

// The file's text as it is read: lines ended by CR LF, LF or CR, the last one with or without.
TEST(CollectiveInvoiceView, TheTextOfTheFileReadsAsItsLines) {
    const std::string coffee = collectiveItemLine("1 Kahvi", "10.00", "12.40", "24");
    const std::string tea = collectiveItemLine("2 Tee", "1.00", "1.14", "14");
    const CollectiveInvoiceReading expected =
        collectiveInvoiceView(std::vector<std::string>{"000042 h", coffee, "", tea});
    ASSERT_TRUE(expected.view.has_value());
    // The second text has no line end after its last line, and the third mixes lone CRs with a
    // closing CR LF. The doubled ends must still give the blank line in the middle.
    for (const std::string& text :
         {"000042 h\r\n" + coffee + "\r\n\r\n" + tea + "\r\n", "000042 h\n" + coffee + "\n\n" + tea,
          "000042 h\r" + coffee + "\r\r" + tea + "\r\n"}) {
        // The explicit string_view picks the overload that splits the text into lines itself.
        const CollectiveInvoiceReading reading = collectiveInvoiceView(std::string_view(text));
        ASSERT_TRUE(reading.view.has_value());
        EXPECT_EQ(reading.view->rows, expected.view->rows);
        // 12.40 + 1.14 = 13.54.
        EXPECT_EQ(reading.view->grandTotal, money("13.54"));
    }
}

}  // namespace
}  // namespace invoicing
