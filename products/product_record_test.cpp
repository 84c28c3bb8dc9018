/*
 * Checks the stored form of a product and the two rules read from it. RecordBytes builds a
 * 356-byte record by hand at literal offsets and decode turns it into a ProductRecord, so the
 * layout is tested against numbers that do not come from ProductRecord::fields. The last two tests
 * skip the bytes and set fields directly to try isListed and countsStock.
 */
#include "products/product_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>

#include "platform/record_codec.h"
#include "tests/support/record_bytes.h"

namespace products {
namespace {

using platform::Currency;
using testing_support::bytesOf;

// Bytes placed at the offsets of the record layout table, little-endian.
class RecordBytes {
  public:
    // The type given at the call sets how many bytes are written: put<int32_t>(41, 12) fills 41 to
    // 44. The bytes are copied in the machine's own order, so the result is little-endian on a
    // little-endian machine.
    template <class T>
    void put(std::size_t offset, T value) {
        std::memcpy(bytes_.data() + offset, &value, sizeof value);
    }
    // Text is padded with blanks to the field's width, and cut when longer, so the replacement
    // never changes the record's length.
    void text(std::size_t offset, std::size_t width, const std::string& text) {
        std::string field = text;
        field.resize(width, ' ');
        bytes_.replace(offset, width, field);
    }
    const std::string& bytes() const { return bytes_; }

  private:
    // Fields a test does not place stay zero bytes, as in a record area never written.
    std::string bytes_ = std::string(ProductRecord::kSize, '\0');
};

ProductRecord decode(const std::string& bytes) {
    return platform::decodeRecord<ProductRecord>(std::span(bytes.data(), bytes.size()));
}

// The offsets run on without a gap: the last field starts at 348 and ends at 348 + 8 = 356, the
// record size. The values differ from field to field, so two fields of equal width swapped in the
// layout would be noticed.
TEST(ProductRecord, EveryFieldLiesAtItsOffset) {
    RecordBytes stored;
    stored.text(0, 13, "6410000000017");
    stored.text(13, 25, "KAHVI 500 G");
    stored.text(38, 3, "PKT");
    stored.put<int32_t>(41, 12);
    stored.put<int32_t>(45, 34);
    stored.put<int32_t>(49, 5);
    stored.put<int64_t>(53, 45'900);  // 4.59
    stored.put<int16_t>(61, 14);
    stored.put<int64_t>(63, -30'000);  // -3
    stored.put<int64_t>(71, 21'250);   // 2.125
    stored.text(79, 1, "K");
    stored.put<int32_t>(80, 56);
    stored.put<double>(84, 45'000.25);
    stored.put<double>(92, 44'900.5);
    stored.put<double>(100, 45'001.75);
    stored.text(108, 2, "01");
    stored.text(110, 3, "SYS");
    stored.put<int32_t>(113, 789);
    stored.put<int32_t>(117, 3);
    stored.put<int16_t>(121, 365);
    stored.text(123, 3, "g");
    stored.text(126, 6, "500");
    stored.text(132, 200, "LT=2\r\nTAKUU=12");
    stored.put<int64_t>(332, 42'000);  // 4.20
    stored.put<int32_t>(340, 45'010);
    stored.put<int32_t>(344, 24);
    stored.put<int64_t>(348, 10'000);

    const ProductRecord product = decode(stored.bytes());
    EXPECT_EQ(product.code.text(), "6410000000017");
    EXPECT_EQ(product.name.text(), "KAHVI 500 G");
    EXPECT_EQ(product.unit.text(), "PKT");
    EXPECT_EQ(product.groupKeyRecord, 12);
    EXPECT_EQ(product.classKeyRecord, 34);
    EXPECT_EQ(product.alertLimit, 5);
    EXPECT_EQ(product.salesPrice, Currency::fromRaw(45'900));
    EXPECT_EQ(product.vatPercent, 14);
    EXPECT_EQ(product.stockQuantity, Currency::fromRaw(-30'000));
    EXPECT_EQ(product.averagePrice, Currency::fromRaw(21'250));
    EXPECT_EQ(product.stockMode.text(), "K");
    EXPECT_EQ(product.supplierKeyRecord, 56);
    EXPECT_EQ(product.inventoryDate, 45'000.25);
    EXPECT_EQ(product.validFrom, 44'900.5);
    EXPECT_EQ(product.lastTouchedAt, 45'001.75);
    EXPECT_EQ(product.storeId.text(), "01");
    EXPECT_EQ(product.recordedBy.text(), "SYS");
    EXPECT_EQ(product.lastLogRecord, 789);
    EXPECT_EQ(product.previousVersion, 3);
    EXPECT_EQ(product.inventoryIntervalDays, 365);
    // str() keeps the padding blanks that text() drops.
    EXPECT_EQ(product.contentUnit.str(), "g  ");
    EXPECT_EQ(product.contentQuantity.text(), "500");
    EXPECT_EQ(product.notes.text(), "LT=2\r\nTAKUU=12");
    EXPECT_EQ(product.secondPrice, Currency::fromRaw(42'000));
    EXPECT_EQ(product.incomingDate, 45'010);
    EXPECT_EQ(product.incomingQuantity, 24);
    EXPECT_EQ(product.reservedAmount, Currency::fromRaw(10'000));
    // Encoding must give back the same 356 bytes, which also covers the padding that the
    // comparisons by text() pass over.
    EXPECT_EQ(bytesOf(product), stored.bytes());
}

// The name, notes and store fields hold zero bytes here, not blanks, and must still read as empty
// text.
TEST(ProductRecord, ATextFieldNeverWrittenReadsAsEmpty) {
    RecordBytes stored;
    stored.text(0, 13, "100");
    const ProductRecord product = decode(stored.bytes());
    EXPECT_EQ(product.code.text(), "100");
    EXPECT_EQ(product.name.text(), "");
    EXPECT_EQ(product.notes.text(), "");
    EXPECT_EQ(product.storeId.text(), "");
    // Written blank is empty as well.
    stored.text(13, 25, "");
    EXPECT_EQ(decode(stored.bytes()).name.text(), "");
}

// The sign of the stock does not matter and neither does its size: raw 1, a ten-thousandth of a
// unit, is enough. With no stock, an alert limit of 2 keeps the product listed.
TEST(ProductRecord, AnAlertLimitOrAnyStockKeepsAProductListed) {
    struct Case {
        int64_t stock;  // ten-thousandths
        int32_t alertLimit;
        bool listed;
    };
    for (const Case& c : {Case{-30'000, 0, true}, Case{0, 0, false}, Case{0, 2, true},
                          Case{1, 0, true}, Case{50'000, 0, true}}) {
        ProductRecord product;
        product.stockQuantity = Currency::fromRaw(c.stock);
        product.alertLimit = c.alertLimit;
        EXPECT_EQ(product.isListed(), c.listed) << c.stock << " " << c.alertLimit;
    }
}

// The "-" comes from a stock typed as "-0": its amount is zero, so the first character of the text
// becomes the mode, and the product still counts stock.
TEST(ProductRecord, OnlyStockModeEKeepsAProductOutsideStockAccounting) {
    struct Case {
        std::string mode;
        bool counted;
    };
    for (const Case& c : {Case{"0", true}, Case{"K", true}, Case{"-", true}, Case{"E", false}}) {
        ProductRecord product;
        product.stockMode = c.mode;
        EXPECT_EQ(product.countsStock(), c.counted) << c.mode;
    }
}

}  // namespace
}  // namespace products
