#pragma once
// A step after the purge's commit that the disk would not let through: the purge is made by then,
// so the user is told so, with what is still missing, and may make room and try the step again.

#include <functional>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace ui {
class ListBox;
}  // namespace ui

namespace admin {

// Shows `missing` (what the purge still lacks) and `reason` with Retry and Cancel, the purge told
// as made; Retry runs `step` again, a platform::FileError of it shown the same way. True when the
// step went through, false when the user cancelled.
bool retryAfterPurge(core::Till& till, const std::string& missing, std::string reason,
                     const std::function<void()>& step);

// The purge's table printed after the purge (admin/print_after_stored_change.h), from `table`
// (the page's print list).
void printPurgeTable(core::Till& till, ui::ListBox& table);

}  // namespace admin
