#include "companions/line_print_progress.h"

#include <charconv>
#include <sstream>

#include "companions/companion_notices.h"
#include "platform/file.h"
#include "platform/whole_file.h"

namespace companions {
namespace {

std::optional<long long> number(const std::string& text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

std::string progressPath(const std::string& handOver) {
    return handOver + ".KESKEN";
}

// "LAITE <length> <taken>" or "JONO <length> <last job> <queue>", ended by CR LF.
std::optional<LinePrintProgress> readProgress(const std::string& handOver) {
    std::string text;
    try {
        text = platform::File::openSharedRead(progressPath(handOver)).readAll();
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
    if (!text.ends_with("\r\n")) return std::nullopt;
    std::istringstream fields(text.substr(0, text.size() - 2));
    std::string kind;
    std::string length;
    std::string value;
    fields >> kind >> length >> value;
    const auto fileLength = number(length);
    const auto count = number(value);
    if (!fileLength || !count) return std::nullopt;
    LinePrintProgress progress;
    progress.length = static_cast<std::size_t>(*fileLength);
    if (kind == "LAITE") {
        progress.taken = static_cast<std::size_t>(*count);
        if (progress.taken > progress.length) return std::nullopt;
        return progress;
    }
    std::string queue;
    std::getline(fields >> std::ws, queue);
    if (kind != "JONO" || queue.empty()) return std::nullopt;
    progress.queue = queue;
    progress.lastJob = static_cast<int>(*count);
    return progress;
}

bool writeProgress(const std::string& handOver, const LinePrintProgress& progress, bool flushed) {
    const std::string text = progress.queue ? "JONO " + std::to_string(progress.length) + " " +
                                                  std::to_string(progress.lastJob) + " " +
                                                  *progress.queue + "\r\n"
                                            : "LAITE " + std::to_string(progress.length) + " " +
                                                  std::to_string(progress.taken) + "\r\n";
    // A kill leaves what was written to the system; only the first record must outlast a power
    // cut, so that a hand-over never goes without one.
    const platform::WholeFileReplace replace =
        platform::replaceFileWhole(progressPath(handOver), text, flushed);
    tellCleared(replace.cleared);
    return replace.written;
}

void dropProgress(const std::string& handOver) {
    platform::deleteFile(progressPath(handOver));
}

}  // namespace companions
