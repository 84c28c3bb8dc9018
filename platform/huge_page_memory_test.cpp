#include "platform/huge_page_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

namespace platform {
namespace {

// A table grows from heap memory into mapped blocks and back down to nothing, its values kept
// across every move and the new part of a mapped block zero.
TEST(HugePageMemory, TableKeepsItsValuesAcrossTheMappedBlocks) {
    HugePageVector<int64_t> table(1000);
    std::iota(table.begin(), table.end(), 1);
    table.resize(700'000);  // 5.6 MB: mapped
    EXPECT_EQ(table[999], 1000);
    EXPECT_EQ(table[1000], 0);
    EXPECT_EQ(table.back(), 0);
    table.back() = 7;
    table.resize(1'500'000);
    EXPECT_EQ(table[0], 1);
    EXPECT_EQ(table[699'999], 7);
    EXPECT_EQ(table[1'499'999], 0);
    HugePageVector<int64_t> moved = std::move(table);
    EXPECT_EQ(moved[699'999], 7);
    moved.clear();
    moved.shrink_to_fit();
    EXPECT_TRUE(moved.empty());
}

TEST(HugePageMemory, BlocksStartOnLargePageBoundaries) {
    for (const std::size_t bytes :
         {std::size_t{300'000}, std::size_t{2} << 20, std::size_t{5} << 20}) {
        void* const block = mapHugePages(bytes);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (std::size_t{2} << 20), 0u);
        static_cast<char*>(block)[bytes - 1] = 1;
        unmapHugePages(block, bytes);
    }
}

}  // namespace
}  // namespace platform
