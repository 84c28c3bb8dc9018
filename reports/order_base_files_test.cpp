// The rows the order base takes from one order book or one stored order or offer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/order_base_files.h"
#include "tests/support/money.h"
#include "tests/support/record_bytes.h"
#include "tests/support/stored_document_rows.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_columns.h"

namespace {

using testing_support::money;

goodsin::OrderBookRecord orderBookFixtureRecord(const char* code, const char* quantity,
                                                const char* price, const char* id) {
    goodsin::OrderBookRecord record;
    record.itemCode = code;
    record.quantity = money(quantity);
    record.price = money(price);
    record.orderId = id;
    return record;
}

// The weeks 0902 to 0915 keep A and C. A's 0912A lies inside despite its letter, while B's 0915A
// falls past the last week; C's blanks around 0915 do not shut it out. D's id is in range too, but
// its record is cut to 30 bytes, so it must not appear.
TEST(OrderBaseFiles, OrderBookKeepsTheWeeksRowsAndIgnoresATornLastRecord) {
    const testing_support::TempFolder folder;
    const std::string bytes =
        testing_support::bytesOf(orderBookFixtureRecord("A", "1", "2", "0912A")) +
        testing_support::bytesOf(orderBookFixtureRecord("B", "3", "4", "0915A")) +
        testing_support::bytesOf(orderBookFixtureRecord("C", "5", "6", " 0915 ")) +
        testing_support::bytesOf(orderBookFixtureRecord("D", "7", "8", "0913")).substr(0, 30);
    testing_support::writeBytes(folder.file("00000031.0tt"), bytes);
    // A file name without a number, to show that the supplier then becomes 0 while the rows are
    // still read.
    testing_support::writeBytes(
        folder.file("TOIMITUS.0TT"),
        testing_support::bytesOf(orderBookFixtureRecord("E", "1", "1", "0914")));
    const reports::WeekRange weeks{"0902", "0915"};

    const auto rows = reports::orderBookFileRows(folder.file("00000031.0tt"), weeks);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].itemCode.trimmed(), "A");
    EXPECT_EQ(rows[0].lineText.trimmed(), "0912A");
    EXPECT_EQ(rows[1].itemCode.trimmed(), "C");
    EXPECT_EQ(rows[1].lineText.trimmed(), " 0915");  // the id as stored, blanks and all
    EXPECT_EQ(rows[1].quantity, money("5"));
    EXPECT_EQ(rows[1].unitPrice, money("6"));
    // The supplier comes from the digits of the file name 00000031.0tt.
    EXPECT_EQ(rows[1].benefitKeyRecord, 31);

    const auto unnamed = reports::orderBookFileRows(folder.file("TOIMITUS.0TT"), weeks);
    ASSERT_EQ(unnamed.size(), 1u);
    EXPECT_EQ(unnamed[0].benefitKeyRecord, 0);
}

TEST(OrderBaseFiles, StoredDocumentRowsTakeTheHeaderAndSkipTextLines) {
    using testing_support::padded;
    using testing_support::StoredRow;
    // The fixed part of the header fills 53 columns; the free text after it supplies the rows'
    // line text up to the @MY mark, and the mark's value ABC becomes their unit.
    const std::string header = padded("00004209.12.2025TILAUS 00017", 53) + "LAHETYS 5 @MY = ABC";
    const std::vector<std::string> order = {
        header,
        testing_support::storedRowLine(
            StoredRow{"4711", "KAHVI", "10", "12.40", "", "124.00", "24"}),
        testing_support::storedTextLine("Toimitus perjantaina"),
        testing_support::storedRowLine(StoredRow{"4712", "TEE", "2", "5.00", "", "10.00", "14"}),
    };
    // Four lines give two rows: the header and the text line between the items yield none.
    const auto rows = reports::storedDocumentFileRows(order, reports::StoredDocumentKind::order, 2);
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        EXPECT_EQ(row.lineText.trimmed(), "LAHETYS 5");
        EXPECT_EQ(row.unit.str(), "ABC");
        EXPECT_EQ(row.benefitKeyRecord, 2);  // no " @AS = ": the header key's number
    }
    // The stored total 124.00 includes 24 % VAT, and the row carries 124.00 / 1.24 = 100.00. The
    // unit price below stays 5.00 as stored.
    EXPECT_EQ(rows[0].lineTotal, money("100.00"));
    EXPECT_EQ(rows[1].unitPrice, money("5.00"));

    // A header without item lines and a file without any lines both give an empty list, not an
    // error.
    EXPECT_TRUE(
        reports::storedDocumentFileRows({header}, reports::StoredDocumentKind::order, 2).empty());
    EXPECT_TRUE(reports::storedDocumentFileRows({}, reports::StoredDocumentKind::offer, 2).empty());
}

}  // namespace
