#pragma once
// The in-memory sort of the index rebuilds: a Shell sort with the diminishing gaps n/2, n/4, ...,
// 1. An element moves only past a strictly greater key, so two elements with equal keys are never
// swapped with each other directly; a rebuilt index therefore orders equal keys the same way on
// every till and at every repair.

#include <cstddef>
#include <utility>
#include <vector>

namespace core {

// Sorts ascending by `less` (a strict order of the keys).
template <class T, class Less>
void shellSort(std::vector<T>& items, Less less) {
    const auto n = static_cast<std::ptrdiff_t>(items.size());
    for (std::ptrdiff_t gap = n / 2; gap > 0; gap /= 2) {
        for (std::ptrdiff_t i = gap; i < n; ++i) {
            for (std::ptrdiff_t j = i - gap; j >= 0; j -= gap) {
                if (!less(items[j + gap], items[j])) break;
                std::swap(items[j], items[j + gap]);
            }
        }
    }
}

}  // namespace core
