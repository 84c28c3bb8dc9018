/*
 * Finds which rows of a list were marked or unmarked, reports their keys through a callback and
 * brings the rows' two marks level.
 */
#include "core/limit_marks.h"

#include "core/search_window_view.h"
#include "core/till.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace core {
namespace {

constexpr std::size_t kKeyWidth = 14;

}  // namespace

std::string limitRowKey(std::string_view row) {
    // A row under 15 characters has no full key column, so everything before its last character is
    // taken.
    if (row.size() < kKeyWidth + 1) return platform::trim(row.substr(0, row.size() - 1));
    return platform::trim(row.substr(row.size() - 1 - kKeyWidth, kKeyWidth));
}

void takeLimitMarks(ui::ListControl& rows,
                    const std::function<void(const std::string& key, bool chosen)>& chosen) {
    for (int index = 0; index < rows.listCount(); ++index) {
        std::string row = rows.list(index);
        if (row.size() < 2) continue;
        const char now = row.front();
        const char filled = row.back();
        if (now == filled) continue;
        // Other differing marks report nothing, yet the last column is still updated.
        if (now == 'X' && filled == ' ') chosen(limitRowKey(row), true);
        if (now == ' ' && filled == 'X') chosen(limitRowKey(row), false);
        row.back() = now;
        rows.setList(index, row);
    }
}

ui::ListControl* limitList(const Till& till) {
    // The window is looked up on each call, so a later loading is noticed.
    SearchWindowView* search = searchWindowView(till);
    return search == nullptr ? nullptr : &search->limitRows();
}

}  // namespace core
