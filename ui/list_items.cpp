/*
 * Keeps list rows and puts new ones in their place. Comparison turns each byte into a weight
 * through a table built once, and add uses it when the list is sorted and no index was given. That
 * search needs rows already in order: setSorted only sets a flag and moves no rows, and a row
 * added at an explicit index stays where it was put.
 */
#include "ui/list_items.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/text.h"

namespace ui {
namespace {

// Codes are spread by four to leave room for three letters between neighbours: Z weighs 360, Å
// 361, Ä 362 and Ö 363, before the next code at 364. Ü at 357 falls between Y (356) and Z.
int collationWeight(char character) {
    auto upper = static_cast<unsigned char>(platform::upperChar(character));
    switch (upper) {
        case 0xA0:
            return ' ' * 4;
        case 0xC5:
            return 'Z' * 4 + 1;  // Å
        case 0xC4:
            return 'Z' * 4 + 2;  // Ä
        case 0xC6:
            return 'Z' * 4 + 2;  // Æ as Ä
        case 0xD6:
            return 'Z' * 4 + 3;  // Ö
        case 0xD8:
            return 'Z' * 4 + 3;  // Ø as Ö
        case 0xDC:
            return 'Y' * 4 + 1;  // Ü with Y
        default:
            return upper * 4;
    }
}

// Sorted lists compare every character of their texts: the weights are looked up, not worked out.
const std::array<int, 256>& collationWeights() {
    // A local static is filled on the first call, and C++ makes that safe when threads arrive
    // together.
    static const std::array<int, 256> weights = [] {
        std::array<int, 256> table{};
        for (int byte = 0; byte < 256; ++byte) {
            table[static_cast<std::size_t>(byte)] = collationWeight(static_cast<char>(byte));
        }
        return table;
    }();
    return weights;
}

}  // namespace

int compareListText(std::string_view a, std::string_view b) {
    const std::array<int, 256>& weight = collationWeights();
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // char may be signed, so a byte such as 0xC4 would give a negative index without the cast.
        const int difference =
            weight[static_cast<unsigned char>(a[i])] - weight[static_cast<unsigned char>(b[i])];
        if (difference != 0) return difference;
    }
    // With the common part equal, the shorter text sorts first: "AB" before "ABC".
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

int ListItems::add(std::string text, int index) {
    if (index > count() || index < -1) {
        throw std::out_of_range("list row " + std::to_string(index) + " of " +
                                std::to_string(count()));
    }
    auto position = items_.end();
    // An explicit index wins even in a sorted list; -1 leaves the choice to the order or the end.
    if (index >= 0) {
        position = items_.begin() + index;
    } else if (sorted_ && !items_.empty() && compareListText(text, items_.back().text) < 0) {
        // Rows that come in order (a sorted file read into the list) go to the end unsearched.
        position = std::upper_bound(items_.begin(), items_.end(), text,
                                    [](const std::string& value, const ListItem& item) {
                                        // The search stops at the first row that sorts after the
                                        // text: "b" added to a, B, c becomes row 2.
                                        return compareListText(value, item.text) < 0;
                                    });
    }
    const auto inserted = items_.insert(position, ListItem{std::move(text), 0, false});
    // Counted from the iterator insert returned, since growth can invalidate position.
    return static_cast<int>(inserted - items_.begin());
}

void ListItems::remove(int index) {
    // Called only for its range check, which throws before erase could get a bad iterator.
    at(index);
    items_.erase(items_.begin() + index);
}

const ListItem& ListItems::at(int index) const {
    if (!has(index)) {
        throw std::out_of_range("list row " + std::to_string(index) + " of " +
                                std::to_string(count()));
    }
    return items_[static_cast<std::size_t>(index)];
}

ListItem& ListItems::at(int index) {
    // Casting const away is sound because this overload runs only on a non-const object.
    return const_cast<ListItem&>(static_cast<const ListItems&>(*this).at(index));
}

}  // namespace ui
