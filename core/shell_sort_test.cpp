#include "core/shell_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace core {
namespace {

using Keyed = std::pair<char, int>;  // key and the element's original place

std::vector<int> placesAfterSort(const std::string& keys) {
    std::vector<Keyed> items;
    for (std::size_t i = 0; i < keys.size(); ++i)
        items.emplace_back(keys[i], static_cast<int>(i + 1));
    shellSort(items, [](const Keyed& a, const Keyed& b) { return a.first < b.first; });
    std::vector<int> places;
    for (const auto& item : items) places.push_back(item.second);
    return places;
}

TEST(ShellSort, UsesHalvingGapsAndLeavesEqualNeighboursInPlace) {
    struct Case {
        std::string keys;
        std::vector<int> places;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"A", {1}},
        {"BA", {2, 1}},
        {"AAAA", {1, 2, 3, 4}},
        // Gaps 3 and 1. Not stable: the gap-3 pass carries the third element past the fifth.
        {"BCCACA", {4, 6, 1, 2, 5, 3}},
        {"DCBAEFGH", {4, 3, 2, 1, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) EXPECT_EQ(placesAfterSort(c.keys), c.places) << c.keys;
}

}  // namespace
}  // namespace core
