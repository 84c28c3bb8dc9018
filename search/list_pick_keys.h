#pragma once
// The events that the register list and the report pick list share: a change of the current row
// previews it, Enter, "<", ">", the Nordic "<>" key and a double click pick, Esc cancels, and
// typed characters do nothing (the list has no jump to a letter).

#include <functional>

namespace ui {
class ListBox;
}

namespace search {

struct ListPickActions {
    std::function<void()> gotFocus;
    std::function<void()> preview;
    std::function<void()> pick;
    std::function<void()> cancel;
};

void attachListPickKeys(ui::ListBox& list, const ListPickActions& actions);

}  // namespace search
