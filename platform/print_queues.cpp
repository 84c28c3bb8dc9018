#include "platform/print_queues.h"

#include <sstream>

#include "platform/file.h"
#include "platform/text.h"

namespace platform {

std::vector<std::string> CupsPrintQueues::installed() {
    std::vector<std::string> queues;
    const auto output = runClientProgram({"lpstat", "-e"}, timeLimit_);
    if (!output) return queues;
    std::istringstream lines(*output);
    for (std::string line; std::getline(lines, line);) {
        line = trim(toWindows1252(line));
        if (!line.empty()) queues.push_back(line);
    }
    return queues;
}

std::string CupsPrintQueues::defaultQueue() {
    // "system default destination: NAME", or "no system default destination".
    const auto output = runClientProgram({"lpstat", "-d"}, timeLimit_);
    if (!output) return {};
    const std::size_t colon = output->find(':');
    if (colon == std::string::npos) return {};
    return trim(toWindows1252(output->substr(colon + 1)));
}

bool CupsPrintQueues::submitRaw(const std::string& queue, const std::string& file,
                                const std::string& title) {
    return runClientProgram({"lp", "-d", toUtf8(queue), "-o", "raw", "-t", toUtf8(title), "--",
                             nativePath(file)},
                            timeLimit_)
        .has_value();
}

}  // namespace platform
