/*
 * Adds scrolling, selection marks and the handling of keys and clicks to the shared list control.
 * Single selection is read from the current row, while the multi-selection modes read a mark on
 * each item. When setListIndex moves the current row, currentRowMoved() scrolls just far enough to
 * show it.
 */
#include "ui/list_box.h"

#include <algorithm>

#include "ui/metrics.h"

namespace ui {

ListBox::ListBox(Form& form, std::string name, int index)
    : ListControl(form, std::move(name), index, ControlKind::ListBox) {}

void ListBox::resetOwn() {
    ListControl::resetOwn();
    multiSelect_ = kMultiSelectNone;
    topIndex_ = 0;
}

bool ListBox::selected(int index) const {
    // The test for index >= 0 keeps selected(-1) false when no row is current.
    if (multiSelect_ == kMultiSelectNone) return index >= 0 && index == listIndex();
    return items_.at(index).selected;
}

void ListBox::setSelected(int index, bool selected) {
    if (multiSelect_ == kMultiSelectNone) {
        items_.at(index);
        if (selected) {
            setListIndex(index);
        } else if (listIndex() == index) {
            setListIndex(-1);
        }
        return;
    }
    ListItem& item = items_.at(index);
    if (item.selected == selected) return;
    item.selected = selected;
    changed(Property::List);
}

int ListBox::selCount() const {
    if (multiSelect_ == kMultiSelectNone) return listIndex() >= 0 ? 1 : 0;
    int count = 0;
    for (int row = 0; row < items_.count(); ++row) count += items_.at(row).selected ? 1 : 0;
    return count;
}

void ListBox::setTopIndex(int index) {
    // For an empty list count() - 1 is -1, which the outer max turns into 0.
    const int clamped = std::max(0, std::min(index, items_.count() - 1));
    if (clamped == topIndex_) return;
    topIndex_ = clamped;
    changed(Property::TopIndex);
}

int ListBox::visibleRows() const {
    // The borders take four pixels, in twips. Integer division then drops a partly visible row,
    // and the max below gives one row even for a tiny height.
    constexpr int kBorders = 2 * 2 * kTwipsPerPixel;
    return std::max(1, (height() - kBorders) / textHeightTwips(fontSize()));
}

void ListBox::currentRowMoved() {
    const int row = listIndex();
    if (row < 0) return;
    if (row < topIndex_) {
        setTopIndex(row);
    } else if (row >= topIndex_ + visibleRows()) {
        // With five rows in view from row 0, moving to row 5 gives 5 - 5 + 1 = 1.
        setTopIndex(row - visibleRows() + 1);
    }
}

bool ListBox::defaultKeyDown(int keyCode, int /*shift*/) {
    const int before = listIndex();
    if (!moveByKey(keyCode)) return false;
    // Only the extended mode lets the mark follow the keys; in the simple mode keys move the
    // current row and leave the marks alone.
    if (multiSelect_ == kMultiSelectExtended && listIndex() != before && listIndex() >= 0) {
        for (int row = 0; row < items_.count(); ++row) {
            items_.at(row).selected = row == listIndex();
        }
        changed(Property::List);
    }
    return true;
}

void ListBox::defaultKeyPress(char character) {
    // Control characters such as Backspace start no search. The cast lets through letters above
    // 127, which a signed char holds as negative.
    if (static_cast<unsigned char>(character) >= 32) jumpToCharacter(character);
}

void ListBox::clickRow(int row) {
    if (multiSelect_ == kMultiSelectSimple) {
        ListItem& item = items_.at(row);
        item.selected = !item.selected;
        changed(Property::List);
    } else if (multiSelect_ == kMultiSelectExtended) {
        for (int other = 0; other < items_.count(); ++other) {
            items_.at(other).selected = other == row;
        }
        changed(Property::List);
    }
    // Comes after the marks are set, so a Click handler already sees the new selection.
    chooseByUser(row);
}

}  // namespace ui
