#include "companions/line_print.h"

#include "platform/device_file.h"
#include "platform/file.h"
#include "platform/kept_printout.h"
#include "platform/line_print_handover.h"
#include "platform/port_device.h"
#include "platform/text.h"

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

LinePrintOutcome printOnLinePrinter(const LinePrintJob& job, const platform::Registry& registry,
                                    platform::PrintQueues& queues, double now, int timeLimitMs) {
    std::string bytes;
    try {
        bytes = platform::File::openSharedRead(job.spool).readAll();
    } catch (const platform::FileError&) {
        return {};
    }
    std::size_t taken = 0;
    const std::string device = platform::portDeviceFile(registry, job.port);
    if (!device.empty()) {
        const platform::DeviceWrite sent = platform::writeToDevice(device, bytes, timeLimitMs);
        taken = sent.taken;
        if (sent.whole) {
            platform::deleteFile(job.spool);
            return {LinePrintOutcome::Result::Printed, {}};
        }
    } else if (const auto queue = queueOfPort(queues, job.port)) {
        if (queues.submitRaw(*queue, job.spool, "NoxWin").outcome ==
            platform::RawSubmission::Outcome::Taken) {
            platform::deleteFile(job.spool);
            return {LinePrintOutcome::Result::Printed, {}};
        }
    }
    // What the device took is printed; only the rest is kept.
    const std::string rest = bytes.substr(taken);
    if (isKick(job.spool)) {
        platform::deleteFile(job.spool);
        return {LinePrintOutcome::Result::KickDropped, {}};
    }
    const std::string kept =
        platform::keepPrintout(folderOf(job.spool), now, inTillLetters(job.spool, registry, rest));
    if (!kept.empty()) platform::deleteFile(job.spool);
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
