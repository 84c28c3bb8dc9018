#pragma once
// The control-record work that goes with some prints: the day change at the first print of a
// day, the number of a new campaign, and the stamp that tells the other tills to reload their
// settings.

#include <cstdint>

#include "core/print_service.h"

namespace core {
struct Till;
}  // namespace core

namespace devices {

// For kinds below 20, on the first print of a day (the whole day of now differs from that of
// ControlRecord::lastPrintDay): rebuilds the benefit table, then stamps lastPrintDay and
// lastChangeTime in its own bracket.
void runDayChange(core::Till& till, core::DocumentKind kind);

// The campaign number of a new campaign (blank tag of cfase.akoodi4): the counter advanced and
// stamped, the tag set to it as "0000". The caller holds the write-mode bracket.
void numberNewCampaign(core::Till& till);

// Stamps lastChangeTime and settingsChangedTime in its own bracket, and this till's
// settingsLoadedTime with the same time, so that every other till reloads the settings at its
// next refresh and this one does not.
void stampSettingsChange(core::Till& till);

}  // namespace devices
