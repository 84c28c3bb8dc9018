#pragma once
// A job handed to a print queue whose answer did not come within the till's limit: a raw job, or
// a document of the desktop's printing whose program was ended at the limit. The print system may
// have taken it all the same, so before the spool goes again its queue is asked for a job newer
// than the last one the till knew of: found, the head of the spool that job carried is dropped
// and never printed twice; not found, the spool goes again whole. While the queue does not
// answer, the spool waits. The hand-over's record (devices/print_handover.h) stays until the
// queue tells, so that a till that stops meanwhile asks at its next start.

#include <cstddef>
#include <optional>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// Whether a job of the current spool was left without an answer in this run.
bool unansweredJobWaits(const core::Till& till);
// Looks for the job left without an answer, if any; false while the print system still does not
// answer.
bool settleUnansweredJob(core::Till& till);
// The newest job of the queue (0 when it has none); nullopt when the print system does not
// answer.
std::optional<int> newestJob(core::Till& till, const std::string& queue);
// The current spool's hand-over of `bytes` to `queue`, whose newest job was `lastKnownJob`
// before, got no answer in time.
void leaveJobUnanswered(core::Till& till, const std::string& queue, int lastKnownJob,
                        std::size_t bytes);

}  // namespace devices
