#pragma once
// The rest times of the devices: busy waits of the window thread that count only the seconds
// field (0 to 59) of the time passed, so a wait begun 61 seconds after the last print sees one
// second.

namespace core {
struct Till;
}  // namespace core

namespace devices {

// The seconds field of the time from `since` to `now` (day numbers).
int secondsField(double since, double now);
// Waits, without letting window events run, while the seconds field of the time since `since`
// is below `seconds` (0 to 59).
void waitWhileSecondsBelow(core::Till& till, double since, int seconds);

}  // namespace devices
