#pragma once
// The day close's work that folders built below it call (core/day_close_service.h): the program
// start sets it as Till::services.dayClose.

#include "core/day_close_service.h"

namespace dayclose {

const core::DayCloseService& dayCloseServiceOfDayclose();

}  // namespace dayclose
