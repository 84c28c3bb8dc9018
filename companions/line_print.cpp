#include "companions/line_print.h"

#include <algorithm>

#include "companions/companion_notices.h"
#include "companions/line_print_progress.h"

#include "platform/device_file.h"
#include "platform/file.h"
#include "platform/kept_printout.h"
#include "platform/line_print_handover.h"
#include "platform/port_device.h"
#include "platform/text.h"
#include "platform/whole_file.h"

namespace companions {
namespace {

using namespace platform::literals;

constexpr std::size_t kPortWidth = 5;

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// The queue whose name is the port's, without regard to case.
std::optional<std::string> queueOfPort(platform::PrintQueues& queues, const std::string& port) {
    const auto installed = queues.installed();
    if (!installed) return std::nullopt;
    for (const std::string& queue : *installed)
        if (platform::upperCase(queue) == platform::upperCase(port)) return queue;
    return std::nullopt;
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return path.substr(slash == std::string::npos ? 0 : slash + 1);
}

// The till's own name of a spool, handed over or not, upper-cased.
std::string ownSpoolName(const std::string& spool) {
    const std::string name = nameOf(spool);
    const auto handOver = platform::parseLinePrintHandOver(name);
    return platform::upperCase(handOver ? handOver->spool : name);
}

// A kick's spool (an ING till's kick has a spool of its own).
bool isKick(const std::string& spool) {
    const std::string own = ownSpoolName(spool);
    return own == "DALMO.KPD" || own == "DALMO.KPL";
}

// What is kept of a document is text in the till's own letters.
std::string inTillLetters(const std::string& spool, const platform::Registry& registry,
                          const std::string& bytes) {
    const bool dos = platform::upperCase(registry.get("Kuitit", "Merkistö"_w, "WIN")) == "DOS";
    return platform::spoolInTillLetters(ownSpoolName(spool), dos, bytes);
}

}  // namespace

std::optional<LinePrintJob> parseLinePrintArgument(std::string_view argument) {
    if (argument.size() <= kPortWidth) return std::nullopt;
    std::string_view path = argument.substr(kPortWidth);
    if (path.starts_with(' ')) path.remove_prefix(1);
    if (path.empty()) return std::nullopt;
    return LinePrintJob{platform::trim(std::string(argument.substr(0, kPortWidth))),
                        std::string(path)};
}

namespace {

enum class Earlier { None, Printed, Waits };

// What a companion killed while it printed this hand-over left recorded, in a record that can be
// believed (companions/line_print_progress.h): the part a device took is cut off the file (`bytes`
// becomes the rest), and a raw job it handed to a queue is looked for there: found, the hand-over
// is printed and goes. Waits while the queue does not answer.
Earlier settleEarlierCompanion(const LinePrintJob& job, platform::PrintQueues& queues,
                               std::string& bytes) {
    const auto earlier = earlierProgress(job.spool, bytes);
    if (!earlier) return Earlier::None;
    if (earlier->queue) {
        const auto jobs = queues.jobNumbers(*earlier->queue);
        if (!jobs) return Earlier::Waits;
        for (const int number : *jobs) {
            if (number <= earlier->lastJob) continue;
            platform::deleteFile(job.spool);
            dropProgress(job.spool);
            return Earlier::Printed;
        }
    } else if (earlier->taken > 0) {
        if (earlier->taken == bytes.size()) {
            platform::deleteFile(job.spool);
            dropProgress(job.spool);
            return Earlier::Printed;
        }
        // The record names the rest before the file is cut to it: a kill after the cut leaves a
        // record the rest is known by, not one that would set it aside and print the head again.
        const std::string rest = bytes.substr(earlier->taken);
        LinePrintProgress cutting = *earlier;
        cutting.restDigest = progressOf(rest).digest;
        if (!writeProgress(job.spool, cutting, true)) return Earlier::Waits;
        const platform::WholeFileReplace cut = platform::replaceFileWhole(job.spool, rest, false);
        tellCleared(cut.cleared);
        if (!cut.written) return Earlier::Waits;
        bytes = rest;
    }
    dropProgress(job.spool);
    return Earlier::None;
}

// The bytes on the device, what it takes noted as it goes; how many it took.
platform::DeviceWrite writeNoted(const LinePrintJob& job, const std::string& device,
                                 const std::string& bytes, int timeLimitMs) {
    LinePrintProgress progress = progressOf(bytes);
    if (!writeProgress(job.spool, progress, true)) return {};
    return platform::writeToDevice(device, bytes, timeLimitMs, [&](std::size_t taken) {
        progress.taken = taken;
        // A note that cannot be written leaves the one before: a kill then costs a part again.
        writeProgress(job.spool, progress, false);
    });
}

// A raw job on the queue, the queue's newest job noted before; nullopt when the print system did
// not answer in time, and the job may have been taken: the hand-over then waits, with its note,
// for the next companion.
std::optional<bool> submitNoted(const LinePrintJob& job, platform::PrintQueues& queues,
                                const std::string& queue, const std::string& bytes) {
    const auto jobs = queues.jobNumbers(queue);
    if (!jobs) return false;
    LinePrintProgress progress = progressOf(bytes);
    progress.queue = queue;
    for (const int number : *jobs) progress.lastJob = std::max(progress.lastJob, number);
    if (!writeProgress(job.spool, progress, true)) return false;
    const platform::RawSubmission answer = queues.submitRaw(queue, job.spool, "NoxWin");
    if (answer.outcome == platform::RawSubmission::Outcome::NoAnswer) return std::nullopt;
    dropProgress(job.spool);
    return answer.outcome == platform::RawSubmission::Outcome::Taken;
}

}  // namespace

LinePrintOutcome printOnLinePrinter(const LinePrintJob& job, const platform::Registry& registry,
                                    platform::PrintQueues& queues, double now, int timeLimitMs) {
    std::string bytes;
    try {
        bytes = platform::File::openSharedRead(job.spool).readAll();
    } catch (const platform::FileError&) {
        return {};
    }
    switch (settleEarlierCompanion(job, queues, bytes)) {
        case Earlier::Printed:
            return {LinePrintOutcome::Result::Printed, {}};
        case Earlier::Waits:
            return {LinePrintOutcome::Result::Waiting, {}};
        case Earlier::None:
            break;
    }
    std::size_t taken = 0;
    const std::string device = platform::portDeviceFile(registry, job.port);
    if (!device.empty()) {
        const platform::DeviceWrite sent = writeNoted(job, device, bytes, timeLimitMs);
        taken = sent.taken;
        if (sent.whole) {
            platform::deleteFile(job.spool);
            dropProgress(job.spool);
            return {LinePrintOutcome::Result::Printed, {}};
        }
    } else if (const auto queue = queueOfPort(queues, job.port)) {
        const std::optional<bool> went = submitNoted(job, queues, *queue, bytes);
        if (!went) return {LinePrintOutcome::Result::Waiting, {}};
        if (*went) {
            platform::deleteFile(job.spool);
            return {LinePrintOutcome::Result::Printed, {}};
        }
    }
    // What the device took is printed; only the rest is kept. The note of what it took goes with
    // the hand-over, not before: a hand-over left standing is cut by it.
    const std::string rest = bytes.substr(taken);
    if (isKick(job.spool)) {
        platform::deleteFile(job.spool);
        dropProgress(job.spool);
        return {LinePrintOutcome::Result::KickDropped, {}};
    }
    const std::string kept =
        platform::keepPrintout(folderOf(job.spool), now, inTillLetters(job.spool, registry, rest));
    if (!kept.empty()) {
        platform::deleteFile(job.spool);
        dropProgress(job.spool);
    }
    return {LinePrintOutcome::Result::Kept, kept, platform::isLabelJob(ownSpoolName(job.spool))};
}

std::vector<LinePrintOutcome> runLinePrintJob(const LinePrintJob& job,
                                              const platform::Registry& registry,
                                              platform::PrintQueues& queues, double now,
                                              int timeLimitMs) {
    const std::string folder = folderOf(job.spool);
    const auto lock =
        platform::LinePortLock::acquire(platform::linePrintLockPath(folder, job.port));
    if (!lock) return {};
    std::vector<LinePrintOutcome> outcomes;
    const auto own = platform::parseLinePrintHandOver(nameOf(job.spool));
    if (own && own->port == platform::linePrintPortTag(job.port)) {
        for (const auto& waiting : platform::waitingHandOvers(folder, job.port)) {
            if (waiting.number >= own->number) break;
            outcomes.push_back(printOnLinePrinter({job.port, folder + waiting.name}, registry,
                                                  queues, now, timeLimitMs));
        }
    }
    // The job's own file may have gone already, printed by a companion started before it.
    if (platform::fileExists(job.spool)) {
        outcomes.push_back(printOnLinePrinter(job, registry, queues, now, timeLimitMs));
    } else {
        outcomes.push_back({LinePrintOutcome::Result::Printed, {}});
    }
    return outcomes;
}

}  // namespace companions
