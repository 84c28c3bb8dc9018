#pragma once
// The line-printer companion's work (DAL02.EXE, also reached through DALPR.BAT): a spool file
// that the till handed over, put on the printer of its port. The port is the device file that
// the till's settings give it (platform/port_device.h) or else the print queue of the port's
// name, as a raw job. A document that cannot be put anywhere is kept whole as a TULOSTE file
// beside the spool, and the spool goes, so that nothing prints twice or is lost; a drawer kick
// (DALMO.KPD) stays in its spool for the next kick.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print_queues.h"
#include "platform/registry.h"

namespace companions {

struct LinePrintJob {
    std::string port;   // the port field, trimmed ("LPT1", "A4", "USB01")
    std::string spool;  // the spool file's path
};

// The argument: the five characters of the port field, then the spool's path, directly or after
// one blank (the form the batch companion is given). Nothing without a path.
std::optional<LinePrintJob> parseLinePrintArgument(std::string_view argument);

struct LinePrintOutcome {
    // Left: nothing could be read; KickDropped: a drawer kick that no device took; Waiting: the
    // print system did not answer about a raw job that it may have taken, and the hand-over waits
    // for the next companion, which looks for the job in the queue first.
    enum class Result { Printed, Kept, Left, KickDropped, Waiting };
    Result result = Result::Left;
    std::string keptAs;     // the TULOSTE file of a kept document; empty when none could be written
    bool labelJob = false;  // the document is a label job: the label printer's commands
};

// One spool file on the job's port. Every device write within `timeLimitMs`; `now` names a kept
// file (a day number).
LinePrintOutcome printOnLinePrinter(const LinePrintJob& job, const platform::Registry& registry,
                                    platform::PrintQueues& queues, double now, int timeLimitMs);

// The companion's run: under the port's lock, every hand-over of the port that waits up to the
// job's own, oldest first (only the job's file when it is no hand-over). The outcome of each
// file printed, in order; the job's own last. Nothing when the lock cannot be had.
std::vector<LinePrintOutcome> runLinePrintJob(const LinePrintJob& job,
                                              const platform::Registry& registry,
                                              platform::PrintQueues& queues, double now,
                                              int timeLimitMs);

}  // namespace companions
