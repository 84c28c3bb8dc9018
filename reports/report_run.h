#pragma once
// The run of the report chosen in the report window: the window starts it when the user leaves the
// last limit (through the report service, core/report_service.h), and the report engine writes the
// report's lines.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

// Produces the report chosen in the report window into DALMO.txt of the work folder: the journal
// selection of a journal-based report, the six header lines, the body of the report number's
// family, then the remembered limits, the limit summary and the view from the top. A run
// cancelled on its way ends where it was, without the summary and unseen.
void runReport(core::Till& till);

// What the selection pass of a journal-based report starts from: the period, or the voucher
// chosen for a settlement reprint, or the period with the same days a year earlier; and the
// detail mode that picks the settlement variant.
struct SelectionArguments {
    int32_t start = 0;
    int16_t detailMode = 0;

    bool operator==(const SelectionArguments&) const = default;
};
SelectionArguments selectionArguments(core::Till& till, int16_t reportNumber);

}  // namespace reports
