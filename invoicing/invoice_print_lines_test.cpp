/*
 * Feeds invoice text lines to writeInvoiceBody and compares the records it leaves in the print job
 * with expected ones. The column helpers build lines in the layout the body writer reads, and
 * InvoiceBodyTill puts a header line before them, keeps the job and catches postings through till
 * hooks. Registry settings go in before write, because the layout, the printing of prices and the
 * posting depend on them.
 */
#include "invoicing/invoice_print_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/till.h"
#include "invoicing/invoice_document.h"
#include "invoicing/invoice_document_record.h"
#include "invoicing/invoice_print_job.h"
#include "platform/text.h"
#include "tests/support/money.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"

namespace invoicing {
namespace {

using namespace platform::literals;
using testing_support::money;
using testing_support::padded;
using testing_support::rightIn;

const std::string kIndent(57, ' ');
constexpr InvoiceDocumentKind kInvoiceKind = InvoiceDocumentKind::Invoice;

// An item line of the invoice text as the text writer lays it out: the code in 1-13, the name,
// the amount in 75-84 and the total in 85-95 (a wide line: 73-84 and 85-96), the VAT in 97-98.
std::string bodyItemLine(const std::string& code, const std::string& name,
                         const std::string& amount, const std::string& total,
                         const std::string& vat, bool wide = false) {
    // Code and name take 72 columns. Either branch below adds 24, so the VAT lands in 97-98 for
    // both widths; any other sum would shift it out of its field.
    std::string line = padded(code, 14) + padded(name, 58);
    line += wide ? rightIn(amount, 12) + rightIn(total, 12)
                 : "  " + rightIn(amount, 10) + rightIn(total, 11) + " ";
    return line + rightIn(vat, 2);
}

std::string bodyTextLine(const std::string& text) {
    return padded(std::string(14, ' ') + text, 98);
}

// The records the body wrote, from 31 on, without their trailing blanks.
std::vector<std::string> bodyRecords(const InvoicePrintJob& job) {
    std::vector<std::string> records;
    // recordCount is also the number of the last record, so the loop includes it: a count of 32
    // gives two body records. An empty record stays in the list as an empty string.
    for (int32_t n = kFirstPrintLineRecord; n <= job.recordCount(); ++n)
        records.push_back(platform::trimRight(job.record(n)));
    return records;
}

// Holds one till, sale and job for one write. The posting hook captures this, so an object must
// stay where it was built.
class InvoiceBodyTill {
  public:
    InvoiceBodyTill() {
        t.hooks.postSpecialCustomerInvoiceLine =
            [this](core::Till&, std::string_view code, int32_t key, platform::Currency unitPrice,
                   platform::Currency quantity, int16_t vat, char kind, platform::Currency amount) {
                // Prices go in as raw ten-thousandths, so 74.40 reads 744000, and the fields are
                // joined with bars to give one string per posting.
                posted.push_back(std::string(1, kind) + "|" + platform::trimRight(code) + "|" +
                                 std::to_string(key) + "|" + std::to_string(unitPrice.raw()) + "|" +
                                 std::to_string(quantity.raw()) + "|" + std::to_string(vat) + "|" +
                                 std::to_string(amount.raw()));
            };
        t.hooks.accountPostingTexts = [](const core::Till&) {
            return std::vector<std::string>{"Myynti An  100.00", "Myyntisaamiset Per  124.00"};
        };
    }
    void set(const std::string& key, const std::string& value) {
        t->registry.set("Asiakas", key, value);
    }
    std::optional<InvoiceBody> write(InvoiceDocumentKind kind,
                                     const std::vector<std::string>& lines) {
        std::vector<std::string> all = {"000042" + std::string(92, ' ')};
        all.insert(all.end(), lines.begin(), lines.end());
        return writeInvoiceBody(*t, kind, {"/tyo/lasku.tmp", all}, sale, job);
    }

    testing_support::TestTill t;
    InvoiceBodySale sale;
    InvoicePrintJob job;
    std::vector<std::string> posted;
};

// Traces 60.00 and 40.00 at 24 % into one rate line of 100.00 with VAT 24.00, and 50.00 at 0 %
// into the net sum only: 150.00 + 24.00 = 174.00. In the old currency that is 174.00 * 5.94573 =
// 1034.56.
TEST(InvoicePrintLines, LayoutAListsTheLinesNetTotalsPerRateAndTheOldCurrency) {
    InvoiceBodyTill b;
    b.sale.oldCurrencyTotal = true;
    const std::vector<std::string> lines = {
        bodyTextLine("TUOTERYHMÄ"_w),
        bodyItemLine("1001", "KAHVI", "60.00", "74.40", "24"),
        bodyItemLine("1002", "TEE", "40.00", "49.60", "24"),
        bodyItemLine("9", "KIRJA (*)", "50.00", "50.00", "0"),
    };
    const auto body = b.write(kInvoiceKind, lines);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->grandTotal, money("174.00"));
    // The four text lines and seven totals records count; the empty record and the margin-tax note
    // after them do not.
    EXPECT_EQ(body->countedLines, 11);
    std::vector<std::string> expected;
    for (const std::string& line : lines)
        expected.push_back(platform::trimRight(line.substr(0, 84)));
    const std::vector<std::string> totals = {
        std::string(84, '-'),
        kIndent + "=   VEROTON          150.00",
        kIndent + "+    100.00   24%     24.00",
        kIndent + std::string(27, '-'),
        kIndent + "YHTEENSÄ EUR         174.00"_w,
        kIndent + "=        MK         1034.56",
        kIndent + std::string(27, '='),
        "",
        "(*) marginaaliverotus, ei sisällä vähennettävää veroa"_w,
    };
    expected.insert(expected.end(), totals.begin(), totals.end());
    EXPECT_EQ(bodyRecords(b.job), expected);
    // Nothing of the text line's columns 85-98 reaches the document.
    EXPECT_EQ(b.job.record(32).size(), kDocumentRecordSize);
}

TEST(InvoicePrintLines, ExampleTotalsOfOneRateInBothLayouts) {
    InvoiceBodyTill a;
    a.sale.oldCurrencyTotal = true;
    ASSERT_TRUE(a.write(kInvoiceKind, {bodyItemLine("1001", "KAHVI", "100.00", "124.00", "24")}));
    // Behind the one item line come the dashes at index 1 and the net sum at 2, so the rate line
    // is 3, the total 5 and the old currency 6.
    EXPECT_EQ(bodyRecords(a.job)[3], kIndent + "+    100.00   24%     24.00");
    EXPECT_EQ(bodyRecords(a.job)[5], kIndent + "YHTEENSÄ EUR         124.00"_w);
    EXPECT_EQ(bodyRecords(a.job)[6], kIndent + "=        MK          737.27");

    // Layout B: the text was written with VAT, so its amounts are gross.
    const std::vector<std::string> lines = {bodyItemLine("1001", "KAHVI", "124.00", "124.00", "24"),
                                            bodyItemLine("2", "LAHJA", "50.00", "50.00", "0")};
    InvoiceBodyTill b;
    b.set("AlvLasku", "1");
    const auto body = b.write(kInvoiceKind, lines);
    ASSERT_TRUE(body);
    // Two lines and five totals records; here the VAT lines under the closing rule count as well.
    EXPECT_EQ(body->countedLines, 7);
    // The 124.00 at 24 % splits into 124.00 / 1.24 = 100.00 net and 24.00 VAT. Unlike layout A,
    // the 0 % rate gets its own line, and it comes first although its item came last.
    const std::vector<std::string> expected = {
        platform::trimRight(lines[0].substr(0, 84)),
        platform::trimRight(lines[1].substr(0, 84)),
        std::string(84, '-'),
        kIndent + "YHTEENSÄ EUR         174.00"_w,
        kIndent + std::string(27, '='),
        "VEROTON      50.00    ALV  0%       0.00",
        "VEROTON     100.00    ALV 24%      24.00",
    };
    EXPECT_EQ(bodyRecords(b.job), expected);
}

TEST(InvoicePrintLines, TheLayoutFollowsAlvLaskuAndTheKind) {
    struct Case {
        std::string setting;
        InvoiceDocumentKind kind;
        bool gross;
    };
    // A setting of 99 gives the gross layout to the order confirmation but not to the invoice or
    // the offer; an empty setting acts like 0.
    const std::vector<Case> cases = {
        {"", kInvoiceKind, false},
        {"0", kInvoiceKind, false},
        {"1", kInvoiceKind, true},
        {"99", kInvoiceKind, false},
        {"99", InvoiceDocumentKind::OrderConfirmation, true},
        {"99", InvoiceDocumentKind::Offer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("AlvLasku \"" + c.setting + "\" kind " +
                     std::to_string(static_cast<int>(c.kind)));
        InvoiceBodyTill b;
        b.set("AlvLasku", c.setting);
        ASSERT_TRUE(b.write(c.kind, {bodyItemLine("1", "A", "10.00", "12.40", "24")}));
        // With one item line, index 2 is the grand total in the gross layout but the net sum in
        // the other, which tells the two apart.
        EXPECT_EQ(bodyRecords(b.job)[2].find("YHTEENSÄ"_w) != std::string::npos, c.gross);
    }
}

TEST(InvoicePrintLines, AWideLineIsReadFromItsWiderColumns) {
    InvoiceBodyTill b;
    // The wide total ends in column 96, so reading 85-95 would drop its last digit.
    const auto body =
        b.write(kInvoiceKind, {bodyItemLine("1", "AUTO", "1000000.00", "1240000.00", "24", true)});
    ASSERT_TRUE(body);
    EXPECT_EQ(body->grandTotal, money("1240000.00"));
    EXPECT_EQ(bodyRecords(b.job)[2], kIndent + "=   VEROTON      1000000.00");
    EXPECT_EQ(bodyRecords(b.job)[3], kIndent + "+1000000.00   24% 240000.00");
}

TEST(InvoicePrintLines, ADeliveryNoteWithoutPricesEndsAfterItsLines) {
    const std::vector<std::string> lines = {bodyItemLine("1001", "KAHVI", "60.00", "74.40", "24"),
                                            bodyTextLine("HUOM")};
    for (const std::string& setting : {std::string(), std::string("On")}) {
        SCOPED_TRACE("Lähete \"" + setting + "\"");
        InvoiceBodyTill b;
        b.set("Lähete"_w, setting);
        const auto body = b.write(InvoiceDocumentKind::DeliveryNote, lines);
        ASSERT_TRUE(body);
        // Two lines give records 31 and 32 and no totals records, yet the grand total is still
        // summed from the total column.
        EXPECT_EQ(body->countedLines, 2);
        EXPECT_EQ(body->grandTotal, money("74.40"));
        ASSERT_EQ(b.job.recordCount(), 32);
        // An empty setting cuts the line at column 58, before the amounts; On passes it on uncut.
        EXPECT_EQ(b.job.record(31),
                  documentRecord(setting.empty() ? lines[0].substr(0, 58) : lines[0]));
    }
}

TEST(InvoicePrintLines, TheDeliveryNoteFormPostsEveryLineAndTheTotal) {
    InvoiceBodyTill b;
    b.set("LaskuMuoto", "Lähete"_w);
    const auto body = b.write(kInvoiceKind, {bodyItemLine("1001", "KAHVI", "60.00", "74.40", "24"),
                                             bodyItemLine("1002", "TEE", "40.00", "44.00", "10"),
                                             bodyTextLine("KIITOS")});
    ASSERT_TRUE(body);
    // Each item posts its total, 74.40 and 44.00, in the quantity place with a unit price of
    // 1.0000. The closing posting carries the code of the last item and the sum 118.40 in the
    // amount place; the text line posts nothing.
    EXPECT_EQ(b.posted, (std::vector<std::string>{"$|1001|42|10000|744000|24|0",
                                                  "$|1002|42|10000|440000|10|0",
                                                  "\xA3|1002|42|10000|0|2|1184000"}));
    // The posting lines follow the totals, uncounted.
    const auto records = bodyRecords(b.job);
    // Three lines, then seven totals records: two rules of dashes, the net sum, a line for each of
    // the two rates, the grand total and the closing rule.
    EXPECT_EQ(body->countedLines, 3 + 7);
    EXPECT_EQ(records[records.size() - 2], "Myynti An  100.00");
    EXPECT_EQ(records.back(), "Myyntisaamiset Per  124.00");
    EXPECT_EQ(records[records.size() - 3], kIndent + std::string(27, '='));

    // Layout B never posts.
    InvoiceBodyTill gross;
    gross.set("LaskuMuoto", "Lähete"_w);
    gross.set("AlvLasku", "1");
    ASSERT_TRUE(gross.write(kInvoiceKind, {bodyItemLine("1001", "KAHVI", "74.40", "74.40", "24")}));
    EXPECT_TRUE(gross.posted.empty());
}

TEST(InvoicePrintLines, ReceiptLinesFollowOrReplaceTheBodyByKindAndGoods) {
    const std::vector<std::string> cashReceipt = {" Kauppa",          " kahvi   74.40",
                                                  " Maksettu  80.00", " Takaisin  5.60",
                                                  " ALV-%-  Veroton", " 24  60.00"};
    const std::vector<std::string> cardReceipt = {" Maksukortti", " Kortti  VISA", " Summa  74.40"};
    const auto upper = [](const std::string& line) {
        return platform::trimRight(platform::upperCase(line));
    };
    struct Case {
        InvoiceDocumentKind kind;
        bool goods;
        std::vector<std::string> receipt;  // the lines expected after the two empty records
        bool bodyKept;
    };
    // With goods the cash receipt adds just its payment and change lines, and the card receipt
    // drops its heading. Without goods the receipt takes the body's place, the cash one ending
    // before its VAT table.
    const std::vector<Case> cases = {
        {InvoiceDocumentKind::CashInvoice, true, {cashReceipt[2], cashReceipt[3]}, true},
        {InvoiceDocumentKind::CashInvoice,
         false,
         {cashReceipt[0], cashReceipt[1], cashReceipt[2], cashReceipt[3]},
         false},
        {InvoiceDocumentKind::CardPaymentDocument, true, {cardReceipt[1], cardReceipt[2]}, true},
        {InvoiceDocumentKind::CardPaymentDocument, false, cardReceipt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) +
                     (c.goods ? " with goods" : " without"));
        InvoiceBodyTill b;
        b.sale = {false, c.goods, cashReceipt, cardReceipt};
        // A longer body than the receipt, so that a receipt in its place must cut it short.
        std::vector<std::string> lines(12, bodyItemLine("1", "A", "1.00", "1.24", "24"));
        const auto body = b.write(c.kind, lines);
        ASSERT_TRUE(body);
        // Twelve lines and six totals records; the count stays 18 even when the receipt replaces
        // them.
        EXPECT_EQ(body->countedLines, 12 + 6);
        std::vector<std::string> expected;
        if (c.bodyKept) {
            expected = bodyRecords(b.job);
            expected.resize(12 + 6);
        }
        expected.push_back("");
        expected.push_back("");
        for (const std::string& line : c.receipt) expected.push_back(upper(line));
        EXPECT_EQ(bodyRecords(b.job), expected);
        // The last record is compared untrimmed, and its number shows that no record of the longer
        // body is left behind it.
        EXPECT_EQ(b.job.record(b.job.recordCount()),
                  documentRecord(platform::upperCase(c.receipt.back()) + std::string(23, ' ')));
    }
}

TEST(InvoicePrintLines, AVatPercentOutsideTheTableStopsTheBodyNamingTheLine) {
    for (const std::string vat : {"-5", "A0"}) {
        SCOPED_TRACE(vat);
        InvoiceBodyTill b;
        std::string line = bodyItemLine("1", "A", "10.00", "12.40", "24");
        line.replace(96, 2, vat);
        const auto body = b.write(kInvoiceKind, {bodyTextLine("ALKU"), line});
        if (vat == "A0") {
            // Not a number: 0 %, as a blank field.
            ASSERT_TRUE(body);
            EXPECT_TRUE(b.t.boxes.shown().empty());
            continue;
        }
        EXPECT_FALSE(body);
        ASSERT_EQ(b.t.boxes.shown().size(), 1u);
        const std::string& prompt = b.t.boxes.shown()[0].prompt;
        EXPECT_NE(prompt.find("/tyo/lasku.tmp"), std::string::npos) << prompt;
        EXPECT_NE(prompt.find("rivillä 3"_w), std::string::npos) << prompt;
        EXPECT_NE(prompt.find("\"-5\""), std::string::npos) << prompt;
    }
}

}  // namespace
}  // namespace invoicing
