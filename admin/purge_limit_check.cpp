/*
 * Compares the limit with the earliest open day found through the journal and builds the Finnish
 * refusal text when the limit reaches it; later open days need no check of their own.
 */
#include "admin/purge_limit_check.h"

#include "core/date_format.h"
#include "core/open_days.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/day_number.h"
#include "platform/text.h"

namespace admin {

using namespace platform::literals;

std::optional<std::string> purgeLimitRefusal(const core::Till& till, int32_t limitDay) {
    if (limitDay <= 0) return std::nullopt;
    const std::optional<core::OpenDayStart> open =
        core::earliestOpenDay(till, till.files.at(core::kJournalSlot));
    // The limit day itself is purged, so an open day 100 allows limit 99 but refuses 100.
    if (!open || platform::wholeDay(open->time) > limitDay) return std::nullopt;
    return "Rajapäiväys "_w + core::formatDateLong(limitDay) +
           " ulottuu päättämättömään päivään: kassan "_w + open->tillId + " päivä alkoi "_w +
           core::formatDateLong(open->time) +
           ". Päättämättömän päivän tapahtumia ei poisteta. Valitse aikaisempi rajapäiväys tai "
           "päätä kassan päivä ensin."_w;
}

}  // namespace admin
