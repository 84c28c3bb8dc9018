#include "products/in_store_code.h"

#include <gtest/gtest.h>

namespace products {
namespace {

TEST(InStoreCode, ReadsTheProductAndTheValueByThePrefix) {
    struct Case {
        const char* code;
        std::optional<InStoreCode> expected;
    };
    const Case cases[] = {
        {"2012345012349", InStoreCode{"123450", "1234"}},
        {"2112345012349", InStoreCode{"123450", "12340"}},
        {"2212345012349", InStoreCode{"123450", "123400"}},
        {"2300123012348", InStoreCode{"1230", "-1234"}},
        {"2412345012349", InStoreCode{"123450", "-12340"}},
        {"2512345012349", InStoreCode{"123450", "-123400"}},
        // Trailing blanks of a padded field do not count.
        {"2012345012349   ", InStoreCode{"123450", "1234"}},
        // The check digit is the scale's business: a wrong one is read all the same.
        {"2012345012340", InStoreCode{"123450", "1234"}},
        // Not in-store codes: looked up as they stand.
        {"2612345012349", std::nullopt},
        {"1912345012349", std::nullopt},
        {"201234501234", std::nullopt},
        {"20123450123490", std::nullopt},
        {"20-2345012349", std::nullopt},
        {"231234501234-", std::nullopt},
        {" 2012345012349", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeInStoreCode(c.code), c.expected) << '"' << c.code << '"';
    }
}

}  // namespace
}  // namespace products
