// The mark of a receipt owed after its voucher's commit, as its bytes lie in a folder that other
// tills and people can write: read back only when every part is of its layout.

#include "devices/owed_receipt.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace devices {
namespace {

// Written by hand from the layout: a heading line, the voucher's six digits, then the card part's
// and the receipt's lines, each counted and each given with its length.
const std::string kMark =
    "KUITTI\r\n"
    "tosite=000042\r\n"
    "kortti=0\r\n"
    "kuitti=2\r\n"
    "5: TEE \r\n"
    "0:\r\n";

TEST(OwedReceiptMark, ReadsTheLayoutAsWrittenByHand) {
    const std::optional<OwedReceipt> owed = decodeOwedReceipt(kMark);
    ASSERT_TRUE(owed.has_value());
    EXPECT_EQ(owed->voucher, "000042");
    EXPECT_TRUE(owed->cardPart.empty());
    EXPECT_EQ(owed->receipt, (std::vector<std::string>{" TEE ", ""}));
    EXPECT_EQ(encodeOwedReceipt(*owed), kMark);
}

// An offer's or order's receipt copy names it by its five digits.
TEST(OwedReceiptMark, ReadsAnOffersAndAnOrdersCopyAsWrittenByHand) {
    const std::pair<std::string, OwedReceiptOf> documents[] = {{"tarjous", OwedReceiptOf::Offer},
                                                               {"tilaus", OwedReceiptOf::Order}};
    for (const auto& [field, of] : documents) {
        SCOPED_TRACE(field);
        const std::string mark = "KUITTI\r\n" + field + "=00012\r\nkortti=0\r\nkuitti=1\r\n1:x\r\n";
        const std::optional<OwedReceipt> owed = decodeOwedReceipt(mark);
        ASSERT_TRUE(owed.has_value());
        EXPECT_EQ(owed->of, of);
        EXPECT_EQ(owed->voucher, "00012");
        EXPECT_EQ(owed->receipt, std::vector<std::string>{"x"});
        EXPECT_EQ(encodeOwedReceipt(*owed), mark);
    }
}

// A line may hold any byte, line ends included: its length says where it ends.
TEST(OwedReceiptMark, KeepsEveryByteOfALine) {
    const OwedReceipt owed{
        "999999", {"\r\n\x1b!", std::string(38, '\xC4')}, {std::string("a\0b", 3)}};
    EXPECT_EQ(decodeOwedReceipt(encodeOwedReceipt(owed)), owed);
}

TEST(OwedReceiptMark, RefusesWhatIsNotOfItsLayout) {
    const std::vector<std::pair<const char*, std::string>> refused = {
        {"empty", ""},
        {"another heading", "KUITIT\r\ntosite=000042\r\nkortti=0\r\nkuitti=1\r\n1:x\r\n"},
        {"letters in the voucher", "KUITTI\r\ntosite=00004A\r\nkortti=0\r\nkuitti=1\r\n1:x\r\n"},
        {"a short voucher", "KUITTI\r\ntosite=42\r\nkortti=0\r\nkuitti=1\r\n1:x\r\n"},
        {"no receipt lines", "KUITTI\r\ntosite=000042\r\nkortti=0\r\nkuitti=0\r\n"},
        {"fewer lines than counted", "KUITTI\r\ntosite=000042\r\nkortti=0\r\nkuitti=2\r\n1:x\r\n"},
        {"a line longer than said", "KUITTI\r\ntosite=000042\r\nkortti=0\r\nkuitti=1\r\n1:xy\r\n"},
        {"a line wider than a receipt",
         "KUITTI\r\ntosite=000042\r\nkortti=0\r\nkuitti=1\r\n39:" + std::string(39, 'x') + "\r\n"},
        {"a count beyond any receipt", "KUITTI\r\ntosite=000042\r\nkortti=99999999999\r\n"},
        {"a negative count", "KUITTI\r\ntosite=000042\r\nkortti=-1\r\nkuitti=1\r\n1:x\r\n"},
        {"an offer of six digits", "KUITTI\r\ntarjous=000012\r\nkortti=0\r\nkuitti=1\r\n1:x\r\n"},
        {"an order of four digits", "KUITTI\r\ntilaus=0012\r\nkortti=0\r\nkuitti=1\r\n1:x\r\n"},
        {"offer number 0", "KUITTI\r\ntarjous=00000\r\nkortti=0\r\nkuitti=1\r\n1:x\r\n"},
        {"an unknown document", "KUITTI\r\nlasku=00012\r\nkortti=0\r\nkuitti=1\r\n1:x\r\n"},
        {"bytes after the end", kMark + "x"},
        {"cut short", kMark.substr(0, kMark.size() - 1)},
    };
    for (const auto& [name, bytes] : refused) {
        EXPECT_FALSE(decodeOwedReceipt(bytes).has_value()) << name;
    }
}

}  // namespace
}  // namespace devices
