#include "platform/md5_digest.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace platform {
namespace {

using namespace platform::literals;

TEST(Md5Digest, GivesTheDigestOfTheWindowsBytesInUpperCaseHex) {
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        // Its byte 0x01 keeps the leading zero.
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        // One byte, 228, not the two of UTF-8.
        {"ä"_w, "C15BCC5577F9FADE4B4A3256190A59B0"},
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"NOXWINK1200042", "9619C3AB96F70E6BD2B8BC76734E3B96"},
    };
    for (const auto& c : cases) EXPECT_EQ(md5Hex(c.text), c.digest) << c.text;
}

}  // namespace
}  // namespace platform
