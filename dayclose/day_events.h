#pragma once
// The day close's list of who opened, took over and closed this till during the day
// ("TAPAHTUMAT KIRJASI"): one line per session event of this till's own store and till whose
// person is still in the register, in journal order between two single rules.

#include <cstdint>

namespace core {
struct Till;
}

namespace dayclose {

// The events from the day's start record (the marker's own record included) up to the
// second-to-last record of the journal: the last one is the closing's own log-out, which the
// lines already name as the closing.
void appendDayEvents(core::Till& till, int32_t startRecord);

}  // namespace dayclose
