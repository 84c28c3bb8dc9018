#include "platform/line_print_handover.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "platform/file.h"
#include "platform/text.h"

namespace platform {
namespace {

constexpr std::size_t kNumberDigits = 10;

bool plainCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string linePrintPortTag(const std::string& port) {
    std::string tag = upperCase(trim(port));
    for (char& c : tag)
        if (!plainCharacter(c)) c = '_';
    return tag.empty() ? std::string("_") : tag;
}

std::string linePrintHandOverName(const std::string& spool, const std::string& port,
                                  uint64_t number) {
    std::string digits = std::to_string(number);
    if (digits.size() < kNumberDigits) digits.insert(0, kNumberDigits - digits.size(), '0');
    return spool + "." + linePrintPortTag(port) + "." + digits;
}

std::optional<LinePrintHandOver> parseLinePrintHandOver(const std::string& name) {
    const std::size_t numberDot = name.rfind('.');
    if (numberDot == std::string::npos || numberDot == 0) return std::nullopt;
    const std::size_t portDot = name.rfind('.', numberDot - 1);
    if (portDot == std::string::npos || portDot == 0 || portDot + 1 == numberDot)
        return std::nullopt;
    const std::string digits = name.substr(numberDot + 1);
    uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.size() != kNumberDigits || error != std::errc() ||
        end != digits.data() + digits.size())
        return std::nullopt;
    const std::string port = name.substr(portDot + 1, numberDot - portDot - 1);
    if (!std::all_of(port.begin(), port.end(),
                     [](char c) { return plainCharacter(c) || c == '_'; }))
        return std::nullopt;
    return LinePrintHandOver{name, name.substr(0, portDot), port, number};
}

std::vector<LinePrintHandOver> waitingHandOvers(const std::string& folder,
                                                const std::string& port) {
    const std::string tag = linePrintPortTag(port);
    std::vector<LinePrintHandOver> waiting;
    for (const std::string& name : listFolder(folder, "*." + tag + ".*")) {
        auto handOver = parseLinePrintHandOver(name);
        if (handOver && handOver->port == tag) waiting.push_back(std::move(*handOver));
    }
    std::sort(waiting.begin(), waiting.end(),
              [](const auto& a, const auto& b) { return a.number < b.number; });
    return waiting;
}

std::string nextHandOverName(const std::string& folder, const std::string& spool,
                             const std::string& port) {
    const auto waiting = waitingHandOvers(folder, port);
    return linePrintHandOverName(spool, port, waiting.empty() ? 1 : waiting.back().number + 1);
}

std::string linePrintLockPath(const std::string& folder, const std::string& port) {
    return folder + "DAL02." + linePrintPortTag(port) + ".LCK";
}

std::optional<LinePortLock> LinePortLock::acquire(const std::string& lockFile) {
    File file = File::open(lockFile, Access::ReadWrite, Share::DenyNone, Create::IfMissing);
    // The port's turn is the first byte, apart from the range that the open's share mode holds,
    // so that a companion waiting for it has its file open beside the one printing.
    struct flock first {};
    first.l_type = F_WRLCK;
    first.l_whence = SEEK_SET;
    first.l_start = 0;
    first.l_len = 1;
    for (;;) {
        if (::fcntl(file.descriptor(), F_OFD_SETLKW, &first) == 0)
            return LinePortLock(std::move(file));
        if (errno != EINTR) return std::nullopt;
    }
}

}  // namespace platform
