/*
 * Settles whether a print job that got no answer was taken after all. The spool, queue, last known
 * job and byte count wait in one record of the till's device state, which counts only while its
 * spool is the current one.
 */
#include "devices/unanswered_job.h"

#include "core/till.h"
#include "devices/devices_state.h"
#include "devices/print_handover.h"
#include "devices/spool_file.h"
#include "devices/spool_outcome.h"
#include "platform/file.h"
#include "platform/queued_page_print.h"

namespace devices {

bool unansweredJobWaits(const core::Till& till) {
    const auto& unanswered = till.devices.unansweredJob;
    return unanswered && unanswered->spool == till.devices.currentSpoolFile;
}

std::optional<int> newestJob(core::Till& till, const std::string& queue) {
    if (till.devices.printQueues == nullptr) return std::nullopt;
    return platform::newestQueueJob(*till.devices.printQueues, queue);
}

bool settleUnansweredJob(core::Till& till) {
    DevicesState& devices = till.devices;
    if (!unansweredJobWaits(till)) return true;
    // Copied, because the reset below empties the record while its byte count is still needed.
    const UnansweredJob unanswered = *devices.unansweredJob;
    const std::optional<int> newest = newestJob(till, unanswered.queue);
    if (!newest) return false;
    // Reached only once the queue has answered; until then the record stays for the next try.
    devices.unansweredJob.reset();
    // With last known job 41, a newest job of 41 means nothing was taken, 42 that the document
    // was.
    if (*newest <= unanswered.lastKnownJob) {
        handOverAnswered(till);
        return true;
    }
    devices.lastRawJob = *newest;
    handOverTaken(till, unanswered.bytes);
    keepSpoolRest(till, unanswered.bytes);
    if (!platform::fileExists(spoolPath(till))) spoolSent(till);
    handOverAnswered(till);
    return true;
}

void leaveJobUnanswered(core::Till& till, const std::string& queue, int lastKnownJob,
                        std::size_t bytes) {
    till.devices.unansweredJob =
        UnansweredJob{till.devices.currentSpoolFile, queue, lastKnownJob, bytes};
}

}  // namespace devices
