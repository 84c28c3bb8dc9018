#pragma once
// The rows of a list box or combo box, each with its item data, in insertion order or sorted.
//
// Sorted lists use the Finnish alphabetical order of Windows-1252 text, case-insensitively:
// characters compare by their upper case, A to Z are followed by Å, Ä and Ö, the no-break space
// (160) counts as a blank and other characters by their code. A row equal to rows already in the
// list goes after them, so equal rows keep the order in which they came.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct ListItem {
    std::string text;
    int32_t itemData = 0;
    bool selected = false;
};

// <0, 0 or >0 as a sorts before, with or after b in a sorted list.
int compareListText(std::string_view a, std::string_view b);

class ListItems {
  public:
    bool sorted() const { return sorted_; }
    void setSorted(bool sorted) { sorted_ = sorted; }

    // Inserts a row: at index when given (0 to count; std::out_of_range otherwise), else at its
    // sorted place or at the end. Returns where it went.
    int add(std::string text, int index = -1);
    // std::out_of_range when there is no such row.
    void remove(int index);
    void clear() { items_.clear(); }

    int count() const { return static_cast<int>(items_.size()); }
    bool has(int index) const { return index >= 0 && index < count(); }
    // std::out_of_range when there is no such row.
    const ListItem& at(int index) const;
    ListItem& at(int index);

  private:
    bool sorted_ = false;
    std::vector<ListItem> items_;
};

}  // namespace ui
