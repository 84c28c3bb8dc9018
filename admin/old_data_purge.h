#pragma once
// The purge of old data: everything dated on or before the purge page's limit date leaves the
// journal and the item history, and, as the page's boxes allow, the register entries that have
// nothing left; every record file is written anew with its references renumbered. The run builds
// the new files beside the old ones and switches over at one point (core/purge_switch.h), so a
// failure or a kill leaves the set as it was or wholly purged.

#include <cstdint>
#include <string>
#include <unordered_set>

#include "core/control_record.h"
#include "core/till_pointer.h"

namespace core {
struct Till;
}  // namespace core

namespace admin {

class SettingsWindow;

// Purges by the page's limit date (SettingsWindow::purgeLimitDay) and boxes Chk(10) to Chk(18).
// Expects the write mode entered once by the caller and no other till running; leaves write mode
// itself and enters and leaves it once more at the end: the caller finds its bracket ended.
// Shows its before/after table in the window's preview and prints it once (print list 6) when it
// ended well; a failure before its switch changes nothing and names the file in a message.
void purgeOldData(core::Till& till, SettingsWindow& window);

// -1 (keep) when the person's user code, the last three characters of the key, is "SYS", the
// acting seller's, or among the user codes of the surviving journal records; else 0.
int16_t isUserCodeInUse(const core::Till& till, const std::string& personKey,
                        const std::unordered_set<std::string>& survivingUserCodes);

// The till pointers and the control record as the switch will write them.
struct PurgedPointers {
    core::TillPointerRecord pointers;
    core::ControlRecord control;
};

// The till's pointers (both lowered by `removed`, not below 1) and the control record (account
// event series lowered, not below 0; counter change time 0) after `removed` journal records went
// from the front. Returns the base pointer as it was.
int32_t adjustLogPointersAfterPurge(int32_t removed, PurgedPointers& purged);

}  // namespace admin
