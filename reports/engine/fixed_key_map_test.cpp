#include "reports/engine/fixed_key_map.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace reports::engine {
namespace {

platform::FixedString<13> codeOf(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "P%010d", n);
    return platform::FixedString<13>(std::string_view(text));
}

// Filled a doubling at a time or made room for at once, and after keys were already in it, the
// map finds every key with its first value, and no key it was not given.
TEST(FixedKeyMap, FindsEveryKeyWhetherGrownOrReserved) {
    for (const std::size_t reserved : {std::size_t{0}, std::size_t{5'000}, std::size_t{20'000}}) {
        SCOPED_TRACE(reserved);
        FixedKeyMap<int> map;
        for (int n = 0; n < 100; ++n) map.emplace(codeOf(n), n);
        if (reserved > 0) map.reserve(reserved);
        for (int n = 0; n < 10'000; ++n) {
            const auto [value, added] = map.emplace(codeOf(n), -1);
            EXPECT_EQ(added, n >= 100) << n;
            if (added) *value = n;
        }
        for (int n = 0; n < 10'000; ++n) {
            const int* const found = map.find(codeOf(n));
            ASSERT_NE(found, nullptr) << n;
            EXPECT_EQ(*found, n);
        }
        EXPECT_EQ(map.find(codeOf(10'000)), nullptr);
        map.clear();
        EXPECT_EQ(map.find(codeOf(5)), nullptr);
    }
}

}  // namespace
}  // namespace reports::engine
