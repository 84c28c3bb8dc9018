// The owed goods receipt's mark as bytes: its exact layout read back, and every other content
// refused, since the mark lies where others may write.

#include "devices/owed_goods_receipt.h"

#include <gtest/gtest.h>

#include <string>

namespace devices {
namespace {

// Each line of text is preceded by its length in bytes, so "INV 01" is 6 and an empty line is
// "0:"; the number after a list's name counts its lines.
const std::string kGoodsMark =
    "OSTOKUITTI\r\n"
    "tosite=000012\r\n"
    "laji=OT\r\n"
    "inventointi=1\r\n"
    "6:INV 01\r\n"
    "kuitti=2\r\n"
    "10:OSTOKUITTI\r\n"
    "0:\r\n";

TEST(OwedGoodsReceiptMark, ItsLayoutIsReadBackAsWritten) {
    const OwedGoodsReceipt owed{"000012", {{"INV 01"}, {"OSTOKUITTI", ""}, false}};
    EXPECT_EQ(encodeOwedGoodsReceipt(owed), kGoodsMark);
    EXPECT_EQ(decodeOwedGoodsReceipt(kGoodsMark), owed);
    // The voucher line holds its own line break: its length, not the break, must end it. The
    // inventory list is empty, which is allowed.
    const OwedGoodsReceipt cash{"999999", {{}, {"K\xC4TEISOSTOKUITTI\r\n"}, true}};
    EXPECT_EQ(decodeOwedGoodsReceipt(encodeOwedGoodsReceipt(cash)), cash);
}

TEST(OwedGoodsReceiptMark, AnythingElseIsRefused) {
    const auto replaced = [](const std::string& part, const std::string& with) {
        // A part missing from the mark makes replace throw, so a mistyped case fails instead of
        // testing the unchanged mark.
        std::string bytes = kGoodsMark;
        bytes.replace(bytes.find(part), part.size(), with);
        return bytes;
    };
    // "KTT" starts as a valid code but fails at the line end. A voucher of no lines is refused,
    // unlike an empty inventory. The 300-byte line states its true length, so it is the 256 limit
    // that refuses it.
    const std::string refused[] = {
        "",
        replaced("OSTOKUITTI\r\ntosite", "KUITTI\r\ntosite"),
        replaced("tosite=000012", "tosite=000000"),
        replaced("tosite=000012", "tosite=00012"),
        replaced("tosite=000012", "tosite=0000123"),
        replaced("tosite=000012", "tosite=00001x"),
        replaced("laji=OT", "laji=XX"),
        replaced("laji=OT", "laji=KTT"),
        replaced("inventointi=1", "inventointi=2"),
        replaced("6:INV 01", "7:INV 01"),
        replaced("kuitti=2\r\n10:OSTOKUITTI\r\n0:\r\n", "kuitti=0\r\n"),
        replaced("kuitti=2", "kuitti=99999999"),
        kGoodsMark.substr(0, kGoodsMark.size() - 1),
        kGoodsMark + "x",
        replaced("6:INV 01", "300:" + std::string(300, 'x')),
    };
    for (const std::string& bytes : refused) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(decodeOwedGoodsReceipt(bytes));
    }
}

}  // namespace
}  // namespace devices
