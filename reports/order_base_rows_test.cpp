// The pieces of the order base: week codes, the fields of its rows and the order of DALMO.tmp.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/day_number.h"
#include "reports/order_base_rows.h"
#include "reports/order_base_sort.h"
#include "reports/week_code.h"
#include "tests/support/money.h"
#include "tests/support/stored_document_rows.h"
#include "tests/support/text_columns.h"

namespace {

using platform::dayNumber;
using reports::OrderBaseMode;
using reports::StoredDocumentKind;
using testing_support::money;
using testing_support::padded;

// The two year digits come from the date itself and the week from the Monday-first week it falls
// in, so the two can belong to different years. Codes therefore do not always rise with the date:
// 31 December 2024 gives "2401", below the codes of the weeks before it.
TEST(OrderBaseWeekCode, CalendarYearDigitsAndMondayFirstWeeks) {
    struct Case {
        int year, month, day;
        const char* code;
    };
    const Case cases[] = {
        {2024, 12, 31, "2401"},  // a Tuesday of week 1 of 2025, written with the year 24
        {2021, 1, 1, "2153"},    // a Friday of week 53 of 2020
        {2009, 4, 15, "0916"},  {2008, 12, 29, "0801"},  // Monday of week 1 of 2009
        {2021, 1, 4, "2101"},                            // the first Monday of 2021
        {2020, 12, 27, "2052"},                          // a Sunday ends its week
        {2015, 12, 31, "1553"},                          // 2015 began on a Thursday
        {2016, 1, 3, "1653"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reports::weekCode(dayNumber(c.year, c.month, c.day)), c.code)
            << c.day << "." << c.month << "." << c.year;
    }
}

// Both ends of a range are week codes compared as text, where "95.." sorts after "09..". A start
// in 1995 would shut out the ids up to 2009, so the range opens at "0000" instead.
TEST(OrderBaseWeekCode, PeriodRangeOpensAtZeroForTheNinetiesAndIdsCompareAsText) {
    const auto ninety = reports::weekRangeOfPeriod(dayNumber(1995, 3, 1), dayNumber(2009, 4, 8));
    EXPECT_EQ(ninety.from, "0000");
    EXPECT_EQ(ninety.to, "0915");
    // 5 January 2009 is the Monday of week 2, which gives the lower bound "0902" that the cases
    // below are tested against.
    const auto plain = reports::weekRangeOfPeriod(dayNumber(2009, 1, 5), dayNumber(2009, 4, 8));
    EXPECT_EQ(plain.from, "0902");

    struct Case {
        const char* id;
        bool inside;
    };
    // A suffix makes an id sort after the bare week: "0915A" lies past the end "0915", while
    // "0912A" is still inside. Blanks around the id do not count, and the short ids "" and "09"
    // sort before "0902".
    const Case cases[] = {
        {"0915", true}, {"0915A", false}, {"0912A", true}, {"  0910       ", true}, {"0901", false},
        {"0902", true}, {"0916", false},  {"", false},     {"09", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reports::orderIdInWeeks(c.id, plain), c.inside) << '"' << c.id << '"';
    }
    // "0101" passes only because the range starts at "0000".
    EXPECT_TRUE(reports::orderIdInWeeks("0101", ninety));
}

TEST(OrderBaseRows, OrderBookSupplierFromTheEightCharactersBeforeTheExtension) {
    struct Case {
        const char* name;
        int32_t supplier;
    };
    // Covers a folder in front of the name, either case of the extension, a stem without a number,
    // a stem shorter than eight characters and the largest eight-digit number, which still fits in
    // int32_t.
    const Case cases[] = {
        {"00000012.0TT", 12}, {"/data/folder/00004711.0tt", 4711}, {"TOIMITTA.0TT", 0},
        {"12.0TT", 12},       {"/data/1/99999999.0TT", 99999999},
    };
    for (const Case& c : cases) EXPECT_EQ(reports::orderBookSupplier(c.name), c.supplier) << c.name;
}

TEST(OrderBaseRows, OrderBookRecordFillsItsFieldsAndLeavesTheUnitAsZeroBytes) {
    goodsin::OrderBookRecord record;
    record.itemCode = "4711";
    record.quantity = money("3");
    record.price = money("7.25");
    // The leading blank is deliberate: the id must reach the line text untrimmed, as the padded
    // comparison below checks.
    record.orderId = " 0912A";
    const sale::SaleLineRecord row = reports::orderBookRow(record, 12);
    EXPECT_EQ(row.itemCode.str(), padded("4711", 13));
    EXPECT_EQ(row.lineText.str(), padded(" 0912A", 36));
    EXPECT_EQ(row.quantity, money("3"));
    EXPECT_EQ(row.unitPrice, money("7.25"));
    // orderBookRow sets neither the line total nor the VAT percent, so both must still hold the
    // zero of a new record.
    EXPECT_EQ(row.lineTotal, platform::Currency{});
    EXPECT_EQ(row.vatPercent, 0);
    EXPECT_EQ(row.benefitKeyRecord, 12);
    // The expected value is built by count, since a string made from a literal of zero bytes would
    // end at the first one.
    EXPECT_EQ(std::string(row.unit.view()), std::string(3, '\0'));
}

// Line 1 as the sale writes it: customer, date, captions to column 62, then the tags.
std::string orderBaseHeaderLine(const std::string& tags) {
    // The captions end in column 62, so tags that open with a blank put their "@" in column 64.
    // The header text is then ten characters long, and its last one, a blank, is trimmed off.
    return padded("00004209.12.2025TILAUS 00017", 53) + "LAHETYS 5" + tags;
}

TEST(OrderBaseRows, StoredDocumentHeaderTextSellerAndCustomer) {
    struct Case {
        std::string line;
        StoredDocumentKind kind;
        std::string text;
        std::string seller;
        std::optional<int32_t> customer;
    };
    const std::string tagged = orderBaseHeaderLine(" @MY = ABC @AS = 000042 @AV = X");
    // With the "@" in column 64 an offer takes columns 49 to 58: five blanks and "LAHET". In the
    // line with "@MY" in column 8 the length would be 8 - 54 = -46, and with "@" in column 54 it
    // is 0; both leave the text empty, yet the seller and customer are still found. The seller
    // keeps its trailing blank, as in "AB ".
    const Case cases[] = {
        {tagged, StoredDocumentKind::order, "LAHETYS 5", "ABC", 42},
        // Offers begin five columns early and take the same count.
        {tagged, StoredDocumentKind::offer, "     LAHET", "ABC", 42},
        {orderBaseHeaderLine(" @MY = MYY"), StoredDocumentKind::order, "LAHETYS 5", "MYY", {}},
        {orderBaseHeaderLine(" @AS = 000007"), StoredDocumentKind::order, "LAHETYS 5", "SYS", 7},
        // No "@", or the first one before column 54: no header text rather than a bad length.
        {orderBaseHeaderLine(""), StoredDocumentKind::order, "", "SYS", {}},
        {"000042 @MY = AB  @AS = 000003", StoredDocumentKind::order, "", "AB ", 3},
        {padded("x", 53) + "@MY = ZZZ", StoredDocumentKind::order, "", "ZZZ", {}},
    };
    for (const Case& c : cases) {
        const auto header = reports::readStoredDocumentHeader(c.line, c.kind);
        EXPECT_EQ(header.text, c.text) << c.line;
        EXPECT_EQ(header.seller, c.seller) << c.line;
        EXPECT_EQ(header.customer, c.customer) << c.line;
    }
}

TEST(OrderBaseRows, ItemLineGivesUnitPriceAndTotalWithoutVat) {
    const reports::StoredDocumentHeader header{"LAHETYS 5", "ABC", 42};
    struct Case {
        testing_support::StoredRow row;
        const char* unitPrice;
        const char* lineTotal;
        int16_t vat;
    };
    // The unit price is worked out from the total and the quantity, so the cases that leave the
    // stored price blank still get one: 10.00 / 4 = 2.50. The line total is 124.00 / 1.24 = 100.00
    // and 50.00 / 1.24 = 40.3226, kept to four decimals. Two negative amounts give a positive unit
    // price, -20.00 / -2 = 10.
    const Case cases[] = {
        {{"4711", "KAHVI", "10", "12.40", "", "124.00", "24"}, "12.40", "100.00", 24},
        {{"4712", "TEE", "0", "", "", "50.00", "24"}, "0", "40.3226", 24},  // no division by 0
        {{"4713", "KIRJA", "3", "", "", "30.00", "10"}, "10", "27.2727", 10},
        {{"4714", "LAHJA", "-2", "", "", "-20.00", " 0"}, "10", "-20", 0},
        {{"4715", "OLUT", "4", "", "", "10.00", "14"}, "2.50", "8.7719", 14},
    };
    for (const Case& c : cases) {
        const auto row =
            reports::storedDocumentRow(testing_support::storedRowLine(c.row), header, 42);
        // An assertion that stops the test, because the lines below dereference the row.
        ASSERT_TRUE(row.has_value()) << c.row.code;
        EXPECT_EQ(row->itemCode.trimmed(), c.row.code);
        EXPECT_EQ(row->lineText.trimmed(), "LAHETYS 5");
        EXPECT_EQ(row->quantity, money(c.row.quantity.c_str()));
        EXPECT_EQ(row->unitPrice, money(c.unitPrice)) << c.row.code;
        EXPECT_EQ(row->lineTotal, money(c.lineTotal)) << c.row.code;
        EXPECT_EQ(row->vatPercent, c.vat);
        EXPECT_EQ(row->unit.str(), "ABC");
        EXPECT_EQ(row->benefitKeyRecord, 42);
        EXPECT_EQ(row->listPrice, platform::Currency{});
    }
    // A text line has nothing in the code columns, and an empty line has no columns at all;
    // neither may become a row.
    EXPECT_FALSE(reports::storedDocumentRow(testing_support::storedTextLine("Toimitus perjantaina"),
                                            header, 42));
    EXPECT_FALSE(reports::storedDocumentRow("", header, 42));
}

// Sets just the fields that the sort keys are built from; the rest keep their defaults.
sale::SaleLineRecord orderBaseSortRow(const char* code, const char* text, int32_t party) {
    sale::SaleLineRecord row;
    row.itemCode = code;
    row.lineText = text;
    row.benefitKeyRecord = party;
    return row;
}

// The line text serves as each row's label, so the order of rows with equal keys can be seen too.
std::vector<std::string> orderBaseSortTexts(const std::vector<sale::SaleLineRecord>& rows) {
    std::vector<std::string> texts;
    for (const auto& row : rows) texts.push_back(row.lineText.trimmed());
    return texts;
}

// The expected order of equal keys follows from the gaps and would change with another sort. For
// B1, C, A, B2 the gap of 2 swaps B1 with A and then C with B2, giving A, B2, B1, C; the gap of 1
// finds nothing to swap, since equal keys stay put.
TEST(OrderBaseSort, EachModeSortsByItsKeyAsTheShellSortOrdersEqualKeys) {
    struct Case {
        OrderBaseMode mode;
        std::vector<sale::SaleLineRecord> rows;
        std::vector<std::string> order;
    };
    // Keys compare as bytes, not as numbers: product "10" sorts before "2", and "A" padded with
    // blanks sorts before "AB". The six digits of the party are what puts supplier 9 in front of
    // 10, as "000009" is below "000010".
    const Case cases[] = {
        // By product, then the header text.
        {OrderBaseMode::customerOrders,
         {orderBaseSortRow("B", "t2", 1), orderBaseSortRow("A", "t9", 2),
          orderBaseSortRow("B", "t1", 3), orderBaseSortRow("AB", "t0", 4)},
         {"t9", "t0", "t1", "t2"}},
        {OrderBaseMode::customerOffers,
         {orderBaseSortRow("2", "b", 0), orderBaseSortRow("10", "a", 0)},
         {"a", "b"}},
        // By supplier as six digits, then product: supplier 9 before 10.
        {OrderBaseMode::supplierBySupplier,
         {orderBaseSortRow("A", "s10a", 10), orderBaseSortRow("B", "s9b", 9),
          orderBaseSortRow("A", "s9a", 9)},
         {"s9a", "s9b", "s10a"}},
        // Product only: equal keys end where the gaps leave them (B2 before B1), not kept stable.
        {OrderBaseMode::supplierByProduct,
         {orderBaseSortRow("B", "B1", 2), orderBaseSortRow("C", "C", 1),
          orderBaseSortRow("A", "A", 3), orderBaseSortRow("B", "B2", 1)},
         {"A", "B2", "B1", "C"}},
        {OrderBaseMode::supplierByProduct, {}, {}},
    };
    for (const Case& c : cases) {
        // The sort works in place and the case is const, so it gets a copy.
        auto rows = c.rows;
        reports::sortOrderBase(rows, c.mode);
        EXPECT_EQ(orderBaseSortTexts(rows), c.order) << static_cast<int>(c.mode);
    }
    // In this mode the key holds the party and the padded product code, without the line text.
    EXPECT_EQ(
        reports::orderBaseSortKey(orderBaseSortRow("X", "", 42), OrderBaseMode::supplierBySupplier),
        "000042" + padded("X", 13));
}

}  // namespace
