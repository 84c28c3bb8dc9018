/*
 * Checks that one field list gives the same packed bytes whether a record is encoded, decoded
 * whole or read field by field, and that fixed strings cut long text.
 */
#include "platform/record_codec.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct Sample {
    int16_t a = 0;
    int32_t b = 0;
    float c = 0;
    double d = 0;
    Currency e;
    FixedString<5> f;

    // 2 + 4 + 4 + 8 + 8 + 5 stored bytes; sizeof(Sample) may be larger through alignment padding.
    static constexpr std::size_t kSize = 31;
    template <class V>
    constexpr void fields(V& v) {
        v(a), v(b), v(c), v(d), v(e), v(f);
    }
};
static_assert(checkRecordSize<Sample>());

TEST(RecordCodec, PacksFieldsLittleEndianWithoutGaps) {
    Sample s;
    s.a = -2;
    s.b = 0x01020304;
    s.c = 1.0f;
    s.d = 2.0;
    s.e = Currency::fromRaw(0x1122334455667788);
    s.f = "ab";
    const auto bytes = encodeRecord(s);
    // The explicit length keeps the zero bytes from ending the string early. "ab" needs its own
    // literal, or \x11 would take both letters as hex digits.
    const std::string expected(
        "\xFE\xFF"
        "\x04\x03\x02\x01"
        "\x00\x00\x80\x3F"
        "\x00\x00\x00\x00\x00\x00\x00\x40"
        "\x88\x77\x66\x55\x44\x33\x22\x11"
        "ab   ",
        31);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    const Sample back = decodeRecord<Sample>(bytes);
    EXPECT_EQ(back.a, -2);
    EXPECT_EQ(back.e.raw(), 0x1122334455667788);
    EXPECT_EQ(back.f.str(), "ab   ");
    EXPECT_EQ(back.f.trimmed(), "ab");
    // A field alone reads as the whole record reads it.
    EXPECT_EQ(decodeField<&Sample::b>(bytes), 0x01020304);
    // Found at offset 18, after 2 + 4 + 4 + 8 bytes.
    EXPECT_EQ(decodeField<&Sample::e>(bytes).raw(), 0x1122334455667788);
    EXPECT_EQ(decodeField<&Sample::f>(bytes).str(), "ab   ");
}

TEST(RecordCodec, FixedStringsCutAndPad) {
    FixedString<3> s("ABCDE");
    EXPECT_EQ(s.str(), "ABC");
    s = "";
    EXPECT_TRUE(s.isBlank());
}

}  // namespace
}  // namespace platform
