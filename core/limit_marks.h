#pragma once
// The marks of a limit list (the search window's haex) as the report and campaign windows take
// them when the list closes. Column 1 of a row is its current mark, the last column the mark it
// was filled with, and the 14 columns before the last hold the item's limit key.

#include <functional>
#include <string>
#include <string_view>

namespace ui {
class ListControl;
}

namespace core {

// The limit key of a row: the 14 characters before the last, blanks removed at both ends.
std::string limitRowKey(std::string_view row);

// For every row whose two marks differ: chosen(key, true) when it was marked since the filling,
// chosen(key, false) when its mark was taken away; then the last column takes column 1, so that
// a second taking changes nothing.
void takeLimitMarks(ui::ListControl& rows,
                    const std::function<void(const std::string& key, bool chosen)>& chosen);

// The search window's limit list of the run, or nullptr when the window was never loaded.
ui::ListControl* limitList(const struct Till& till);

}  // namespace core
