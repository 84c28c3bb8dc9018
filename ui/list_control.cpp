/*
 * Keeps the current row and the newest row's index in step with the rows. Additions go through
 * placeRow, which renumbers silently, and addItem or Filling reports them afterwards. Keys, typed
 * characters and clicks end in setListIndex when the row changes; it stores the index, calls the
 * hook for derived classes, reports the change and fires Click, in that order.
 */
#include "ui/list_control.h"

#include <algorithm>
#include <stdexcept>

#include "ui/key_codes.h"

namespace ui {

ListControl::ListControl(Form& form, std::string name, int index, ControlKind kind)
    : Control(form, std::move(name), index, kind) {}

void ListControl::resetOwn() {
    items_ = ListItems{};
    listIndex_ = -1;
    newIndex_ = -1;
}

void ListControl::placeRow(std::string text, int index) {
    const int position = items_.add(std::move(text), index);
    newIndex_ = position;
    // Equality counts too: a row inserted at the current position 2 pushes the current item to 3.
    // With no current row, -1 is below every position and stays.
    if (listIndex_ >= position) ++listIndex_;
}

void ListControl::addItem(std::string text, int index) {
    placeRow(std::move(text), index);
    changed(Property::List);
}

void ListControl::removeItem(int index) {
    items_.remove(index);
    if (listIndex_ == index) {
        listIndex_ = -1;
        currentRowMoved();
    } else if (listIndex_ > index) {
        // The item is still the same and only its number changes, so currentRowMoved() is not
        // called.
        --listIndex_;
    }
    changed(Property::List);
}

void ListControl::clear() {
    items_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
    currentRowMoved();
    changed(Property::List);
}

std::string ListControl::list(int index) const {
    return items_.has(index) ? items_.at(index).text : std::string();
}

void ListControl::setList(int index, std::string text) {
    items_.at(index).text = std::move(text);
    changed(Property::List);
    // The index has not moved, but a derived class that shows the current row's text gets the
    // chance to fetch the new one.
    if (index == listIndex_) currentRowMoved();
}

void ListControl::setItemData(int index, int32_t data) {
    items_.at(index).itemData = data;
}

void ListControl::setListIndex(int index) {
    if (index < -1 || index >= items_.count()) {
        throw std::out_of_range(name() + ": ListIndex " + std::to_string(index) + " of " +
                                std::to_string(items_.count()));
    }
    if (index == listIndex_) return;
    // Stored before Click fires, so a handler reads the new row, and one that sets the same index
    // again returns at the check above.
    listIndex_ = index;
    currentRowMoved();
    changed(Property::ListIndex);
    fireClick();
}

// Does no range check, so the caller must pass -1 or the index of an existing row.
void ListControl::setCurrentRowQuietly(int index) {
    if (index == listIndex_) return;
    listIndex_ = index;
    changed(Property::ListIndex);
}

void ListControl::chooseByUser(int index) {
    // setListIndex returns early for an unchanged index, so Click has to be fired here.
    if (index == listIndex_) {
        fireClick();
    } else {
        setListIndex(index);
    }
}

bool ListControl::moveByKey(int keyCode) {
    const int count = items_.count();
    const int last = count - 1;
    const int current = listIndex_;
    int target = current;
    switch (keyCode) {
        case kKeyUp:
            target = current < 0 ? 0 : current - 1;
            break;
        case kKeyDown:
            target = current + 1;
            break;
        case kKeyPageUp:
            // Moving one row less than a page keeps a row of the old page in view; max keeps the
            // step at 1 when a page is a single row.
            target = current < 0 ? 0 : current - std::max(1, pageRows() - 1);
            break;
        case kKeyPageDown:
            target = current + std::max(1, pageRows() - 1);
            break;
        case kKeyHome:
            target = 0;
            break;
        case kKeyEnd:
            target = last;
            break;
        default:
            return false;
    }
    // The key still counts as handled. Going on would clamp the target to 0, which setListIndex
    // rejects in an empty list.
    if (count == 0) return true;
    target = std::max(0, std::min(target, last));
    if (target != current) setListIndex(target);
    return true;
}

void ListControl::jumpToCharacter(char character) {
    const int count = items_.count();
    const char typed[] = {character};
    for (int step = 1; step <= count; ++step) {
        // Starts after the current row and tries that row last: with five rows and row 3 current,
        // the order is 4, 0, 1, 2, 3. An empty list never enters the loop, so count is not 0 here.
        const int row = (std::max(listIndex_, -1) + step) % count;
        const std::string& text = items_.at(row).text;
        if (!text.empty() && compareListText(text.substr(0, 1), std::string_view(typed, 1)) == 0) {
            chooseByUser(row);
            return;
        }
    }
}

}  // namespace ui
