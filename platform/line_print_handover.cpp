/*
 * Builds and reads back the names that queue spools for a port, and takes the lock that lets one
 * holder at a time use that port. The queue has no index: the file names in the folder are the
 * queue, and listing, parsing and sorting them gives its order. Names and lock path both go
 * through linePrintPortTag, so different spellings of a port meet at the same queue and lock.
 * Numbering is shared by the spools of a port.
 */
#include "platform/line_print_handover.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // Dots become "_" too, which keeps the tag a single part of the dotted name. "LPT1:" gives
    // "LPT1_", and an empty port gives "_", since the parser refuses an empty port part.
    for (char& c : tag)
        if (!plainCharacter(c)) c = '_';
    return tag.empty() ? std::string("_") : tag;
}

std::string linePrintHandOverName(const std::string& spool, const std::string& port,
                                  uint64_t number) {
    std::string digits = std::to_string(number);
    // Pads to the fixed width that the parser demands: 3 becomes "0000000003".
    if (digits.size() < kNumberDigits) digits.insert(0, kNumberDigits - digits.size(), '0');
    return spool + "." + linePrintPortTag(port) + "." + digits;
}

std::optional<LinePrintHandOver> parseLinePrintHandOver(const std::string& name) {
    // Searched from the right because the spool's own name may hold dots. In
    // "DALMO.KPA.LPT1.0000000003" the dots found are at 14 and 9, leaving "LPT1" between them and
    // "DALMO.KPA" in front.
    const std::size_t numberDot = name.rfind('.');
    if (numberDot == std::string::npos || numberDot == 0) return std::nullopt;
    const std::size_t portDot = name.rfind('.', numberDot - 1);
    if (portDot == std::string::npos || portDot == 0 || portDot + 1 == numberDot)
        return std::nullopt;
    const std::string digits = name.substr(numberDot + 1);
    uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character that is no digit and still reports success, so the
    // end is compared as well: "12345ABCDE" has the right length but is refused.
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
        // The pattern can also match inside a spool's name: "A.LPT1.COM1.0000000001" fits
        // "*.LPT1.*" but belongs to COM1. The parsed port decides.
        if (handOver && handOver->port == tag) waiting.push_back(std::move(*handOver));
    }
    std::sort(waiting.begin(), waiting.end(),
              [](const auto& a, const auto& b) { return a.number < b.number; });
    return waiting;
}

std::string nextHandOverName(const std::string& folder, const std::string& spool,
                             const std::string& port) {
    const auto waiting = waitingHandOvers(folder, port);
    // The list is sorted, so its last entry has the highest number: with 3 and 7 waiting the next
    // is 8. Gaps are not filled, as a new document must come after those waiting. With none
    // waiting, numbering starts again at 1.
    return linePrintHandOverName(spool, port, waiting.empty() ? 1 : waiting.back().number + 1);
}

std::string linePrintLockPath(const std::string& folder, const std::string& port) {
    return folder + "DAL02." + linePrintPortTag(port) + ".LCK";
}

std::optional<LinePortLock> LinePortLock::acquire(const std::string& lockFile) {
    // Without waiting, so that a device laid at the name cannot hold the printing up; only a
    // plain file is a lock.
    const int fd = ::open(lockFile.c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // Start and length stay zero, which covers the file to its end however long it is; open file
    // description locks also require the zeroed l_pid.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    for (;;) {
        // O_NONBLOCK does not shorten this wait. A signal may interrupt it, and then it is begun
        // again; other errors give up.
        if (::fcntl(fd, F_OFD_SETLKW, &whole) == 0) return LinePortLock(fd);
        if (errno != EINTR) break;
    }
    ::close(fd);
    return std::nullopt;
}

LinePortLock::~LinePortLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
