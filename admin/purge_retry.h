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

// Prints the purge's table from `table` (the page's print list, which the print empties). A table
// that could not be written into its spool, or whose print a file error stopped, is told in one
// box, the purge as made, and offered again: a Retry prints the table only when it did not go,
// and makes the print's own changes. On Cancel the table stays unprinted and the list empty. A
// table written whose hand-over to the printer could not begin is told as waiting in its spool,
// to go out ahead of the next document printed there.
void printPurgeTable(core::Till& till, ui::ListBox& table);

}  // namespace admin
