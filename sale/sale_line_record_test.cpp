/*
 * Builds a sale line's file form by hand at literal offsets, decodes it and encodes it again, so a
 * reordering in fields() that leaves the size at 119 bytes still fails.
 */
#include "sale/sale_line_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>

#include "tests/support/record_bytes.h"

namespace sale {
namespace {

template <class T>
void put(std::string& bytes, std::size_t offset, T value) {
    // Copied bytewise because the fields are packed: the first amount starts at odd offset 49 (13
    // + 36), unaligned for an int64_t.
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

void text(std::string& bytes, std::size_t offset, std::size_t width, std::string value) {
    // Pads or cuts to the field width, so the replace below never shifts later offsets.
    value.resize(width, ' ');
    bytes.replace(offset, width, value);
}

TEST(SaleLineRecord, EveryFieldLiesAtItsOffset) {
    std::string bytes(SaleLineRecord::kSize, '\0');
    text(bytes, 0, 13, "6410000000017");
    text(bytes, 13, 36, "KAHVI 500 G");
    put<int64_t>(bytes, 49, 20'000);  // 2
    put<int64_t>(bytes, 57, 45'900);  // 4.59
    text(bytes, 65, 3, "PKT");
    // 2 x 4.59 = 9.18; the next amount, 5.10 less 10 %, gives the 4.59.
    put<int64_t>(bytes, 68, 91'800);
    put<int64_t>(bytes, 76, 51'000);
    put<float>(bytes, 84, 10.0f);
    put<int16_t>(bytes, 88, 14);
    put<int32_t>(bytes, 90, 6);
    put<int16_t>(bytes, 94, 24);
    put<int32_t>(bytes, 96, 11);
    put<int32_t>(bytes, 100, 12);
    text(bytes, 104, 15, "Tuoreena");

    const auto line = platform::decodeRecord<SaleLineRecord>(std::span(bytes.data(), bytes.size()));
    EXPECT_EQ(line.itemCode.view(), "6410000000017");
    EXPECT_EQ(line.quantity, platform::Currency::fromUnits(2));
    EXPECT_EQ(line.unitPrice.raw(), 45'900);
    EXPECT_EQ(line.unit.view(), "PKT");
    EXPECT_EQ(line.lineTotal.raw(), 91'800);
    EXPECT_EQ(line.listPrice.raw(), 51'000);
    EXPECT_EQ(line.discountPercent, 10.0f);
    EXPECT_EQ(line.vatPercent, 14);
    EXPECT_EQ(line.benefitKeyRecord, 6);
    EXPECT_EQ(line.warrantyMonths, 24);
    EXPECT_EQ(line.classKeyRecord, 11);
    EXPECT_EQ(line.supplierKeyRecord, 12);
    // The view keeps the padding: 8 letters and 7 blanks.
    EXPECT_EQ(line.noteText.view(), "Tuoreena       ");
    // Also covers lineText, which has no check of its own above.
    EXPECT_EQ(testing_support::bytesOf(line), bytes);
}

}  // namespace
}  // namespace sale
