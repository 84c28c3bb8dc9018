#pragma once
// What the journal proves of a day close's plan. The plan lies in the shared data folder, in a
// layout anyone can make, so it decides nothing the journal does not bear out: a plan of the
// running day (its start the day marker's) ends within the committed journal, after the log-out
// of this till that began its close (the close stores it in its own bracket before it writes the
// plan), and its settlement names this till and the time that day began; a plan of an ended day
// is of the day that the till's latest close marked in the journal, the only day whose close can
// have been stopped after its marker went. A plan that carries only the appends of ended closes
// names no day and is not judged here.

#include <cstdint>
#include <optional>
#include <string>

#include "dayclose/day_close_plan.h"

namespace core {
struct Till;
}

namespace dayclose {

// Why the journal does not bear the plan out, in the words of the message that sets it aside;
// nullopt when it does. `openDayStart` is the start the marker names, nullopt without one.
std::optional<std::string> unprovenDayClosePlan(core::Till& till, const DayClosePlan& plan,
                                                std::optional<int32_t> openDayStart);

}  // namespace dayclose
