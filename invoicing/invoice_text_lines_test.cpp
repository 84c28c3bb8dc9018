/*
 * Compares invoice and mail lines with expected texts written out column by column, since readers
 * of these lines cut them by position. Item lines run through a table of prices and settings, each
 * case on a fresh till. Headers, voucher lines and mail lines are built from literal captions and
 * a fixed time, and some are also cut by substr to pin where a number or date begins.
 */
#include "invoicing/invoice_text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/money.h"
#include "tests/support/sale_lines.h"
#include "tests/support/test_times.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"

namespace invoicing {
namespace {

using testing_support::goodsLine;
using testing_support::money;
using testing_support::padded;
using testing_support::TestTill;

// The list price is set apart from the sold price so that a case can have a discount, a raised
// price or a free line.
sale::SaleLineRecord pricedLine(const char* quantity, const char* list, const char* sold,
                                int16_t vat = 24) {
    sale::SaleLineRecord line = goodsLine("1001", "KAHVI", quantity, sold, vat);
    line.listPrice = money(list);
    return line;
}

// Columns 1 to 50 of every item line of these cases: the code and the text.
const std::string kCoffeeItemHead = padded("1001", 13) + " " + padded("KAHVI", 36);

TEST(InvoiceTextLines, ItemLinesInEachLayoutAndAmountMode) {
    struct Case {
        const char* what;
        sale::SaleLineRecord line;
        const char* alvLasku;
        const char* ale100;
        int16_t paymentCode;
        std::string columns51to98;
    };
    // The first case traced: 2 at 8.00 is 16.00, which without 24 % VAT is 12.90; the list price
    // 10.00 becomes 8.06, and 2.00 off 10.00 is the 20. With VAT shown, the same line has 10.00
    // and 16.00 instead. At exactly 1,000,000 the price fills its ten columns and touches the
    // quantity, hence "11000000.00". The wide cases reach 1,000,000.02 and -1,200,000.00. The case
    // with 124 percent is written with VAT, so its amounts stay 10.00 and only the percent field
    // is put to the test.
    const std::vector<Case> cases = {
        {"net: the list price and the sold amount without VAT", pricedLine("2", "10.00", "8.00"),
         "", "", 6, "       2      8.06    20     12.90      16.00 24"},
        {"with VAT", pricedLine("2", "10.00", "8.00"), "1", "", 6,
         "       2     10.00    20     16.00      16.00 24"},
        {"99 writes net below the recipes", pricedLine("2", "10.00", "8.00"), "99", "", 95,
         "       2      8.06    20     12.90      16.00 24"},
        {"99 writes with VAT from the recipes up", pricedLine("2", "10.00", "8.00"), "99", "", 96,
         "       2     10.00    20     16.00      16.00 24"},
        {"sold above the list price: the sold price, no discount",
         pricedLine("1", "10.00", "12.40"), "", "", 6,
         "       1     10.00           10.00      12.40 24"},
        {"a free line shows the list price and 100 %", pricedLine("3", "10.00", "0"), "", "", 6,
         "       3      8.06   100      0.00       0.00 24"},
        {"a free line with Ale100% Ei: the zero-price layout", pricedLine("3", "10.00", "0"), "",
         "Ei", 6, std::string(8 - 1, ' ') + "3" + std::string(26, ' ') + "       0.00 24"},
        {"exactly 1,000,000 stays normal", pricedLine("1", "1000000", "1000000", 0), "", "", 6,
         "       11000000.00      1000000.00 1000000.00 00"},
        {"above 1,000,000: the wide layout", pricedLine("2", "500000.01", "500000.01", 0), "", "",
         6, "       2" + std::string(10, ' ') + "      1000000.02  1000000.02" + "00"},
        {"a negative line beyond it too", pricedLine("-3", "400000", "400000", 0), "", "", 6,
         "      -3" + std::string(10, ' ') + "     -1200000.00 -1200000.00" + "00"},
        {"a VAT percent above 99 keeps its last two digits", pricedLine("1", "10.00", "10.00", 124),
         "1", "", 6, "       1     10.00           10.00      10.00 24"},
    };
    for (const Case& c : cases) {
        // A new till keeps the settings of one case from reaching the next.
        TestTill t;
        t->registry.set("Asiakas", "AlvLasku", c.alvLasku);
        t->registry.set("Asiakas", "Ale100%", c.ale100);
        // The style comes from itemLineStyle rather than being set by hand, so the reading of both
        // settings and the payment code limit is tested along with the layout.
        const std::string line = itemLine(*t, c.line, itemLineStyle(*t, c.paymentCode));
        EXPECT_EQ(line, kCoffeeItemHead + c.columns51to98) << c.what;
        // With the equality above, this also proves that the expected text was typed at the full
        // width.
        EXPECT_EQ(line.size(), kInvoiceLineWidth) << c.what;
    }
}

TEST(InvoiceTextLines, HeadersOfEachDocumentKind) {
    const double date = testing_support::kNow;
    // An offer: the number in 34-38, the validity from 49.
    const std::string offer =
        headerLine(42, date,
                   documentTagText(" Tarjousnumero = 00007", " Voimassa 31.12.2025 asti", "AB", 42,
                                   "TILAUS 5"));
    EXPECT_EQ(offer, padded("00004209.12.2025 Tarjousnumero = 00007 Voimassa 31.12.2025 asti"
                            " @MY = AB  @AS = 000042 @AV = TILAUS 5",
                            98));
    // substr counts from 0, so 33 is column 34: 16 columns of key and date, then the 17 characters
    // of " Tarjousnumero = ".
    EXPECT_EQ(offer.substr(33, 5), "00007");
    EXPECT_EQ(offer.substr(48, 10), "31.12.2025");
    // An order: the number in 33-37, the delivery time from 54.
    const std::string order = headerLine(
        7, date,
        documentTagText(" Tilausnumero = 00012", " Toimitusaika = VIIKKO 3", "ABC", 7, ""));
    EXPECT_EQ(order.substr(32, 5), "00012");
    EXPECT_EQ(order.substr(53, 8), "VIIKKO 3");
    // An empty reference still leaves its mark " @AV = " in the line, followed by blanks up to
    // column 98.
    EXPECT_EQ(order.substr(61), padded(" @MY = ABC @AS = 000007 @AV = ", 37));
    // A reference of 37 characters is cut where the line ends.
    const std::string longReference(37, 'R');
    const std::string cut =
        headerLine(42, date,
                   documentTagText(" Tarjousnumero = 00007", " Voimassa toistaiseksi ", "ABC", 42,
                                   longReference));
    EXPECT_EQ(cut.size(), 98u);
    // The captions and marks before the reference take 91 columns here, so 7 of its 37 letters
    // remain. The count is derived from where the mark is found, not written as a number.
    EXPECT_EQ(cut.substr(cut.find("@AV = ") + 6), std::string(98 - cut.find("@AV = ") - 6, 'R'));
    // A recipe: the quick code and the seller.
    EXPECT_EQ(headerLine(0, date, recipeTagText(" Pikakoodi = KAHVI-1  ", "ABC")),
              padded("00000009.12.2025KAHVI-1 @MY = ABC", 98));
    // An invoice: the key and the date alone.
    EXPECT_EQ(headerLine(42, date, ""), padded("00004209.12.2025", 98));
}

TEST(InvoiceTextLines, VoucherLinesHeadingsAndMailLines) {
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds, which moves noon to 13:02:03 and gives
    // hour, minute and second different values, so a swap would show.
    const double time = testing_support::kNow + 3723 * testing_support::kSecond;
    EXPECT_EQ(voucherLine("02", 123, time, ""), padded("TOS 02-000123 09.12.2025 13:02:03", 98));
    EXPECT_EQ(voucherLine("02", 123, time, "TILAUS 5  "),
              padded("TOS 02-000123 09.12.2025 13:02:03 / TILAUS 5", 98));
    EXPECT_EQ(indentedTextLine("KAHVIT"), padded(std::string(14, ' ') + "KAHVIT", 98));

    EXPECT_EQ(mailEntryLine("Kauppa Oy", "a@b.fi", time),
              padded("EUR Kauppa Oy", 40) + "a@b.fi\t09.12.2025 13:02:03");
    // "EUR " and 36 of the 45 letters fill the 40 columns; the 41st character is already the start
    // of the address.
    EXPECT_EQ(mailEntryLine(std::string(45, 'K'), "a@b.fi", time).substr(0, 41),
              "EUR " + std::string(36, 'K') + "a");
    const MailProduct product{"1001", "KAHVI", "KPL", "KAHVIT", "ELINTARVIKKEET", 14};
    const std::string item = mailItemLine(product, pricedLine("2.5", "10.00", "12.40"));
    EXPECT_EQ(item, padded("1001", 13) + " " + padded("KAHVI", 25) + " KPL" + "     2.5" +
                        "   10.00" + std::string(9, ' ') + padded("KAHVIT", 25) + " " +
                        padded("ELINTARVIKKEET", 25) + " 14");
    EXPECT_EQ(item.size(), kMailItemWidth);
}

}  // namespace
}  // namespace invoicing
