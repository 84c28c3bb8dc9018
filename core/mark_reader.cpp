/*
 * Appends the fields of a mark to a string, reads them back and deletes the mark's file.
 * MarkReader works from the front through a view of the caller's bytes, which must outlive it.
 * Each successful step cuts what it matched off rest_, so fields are asked for in the order
 * written. A field that fails midway is not rewound, so the first refusal has to end the reading.
 */
#include "core/mark_reader.h"

#include <cerrno>
#include <charconv>

#include "platform/file.h"
#include "platform/system_error_text.h"

namespace core {

void deleteMarkFile(const std::string& markPath, const std::string& folder) {
    const std::string path = platform::resolvePath(markPath);
    if (!platform::fileExists(path) && !platform::notPlainFileAt(path)) return;
    if (!platform::deleteFile(path)) {
        // errno is saved at once because the checks below may change it. If nothing is left at the
        // path, say because another till deleted the mark first, that counts as success; only
        // something still there is an error.
        const int error = errno;
        if (platform::fileExists(path) || platform::notPlainFileAt(path)) {
            throw platform::FileError(
                platform::systemErrorText(error, platform::FileStep::Delete, path),
                platform::OpenFailure{platform::OpenFailure::Kind::Other, error, path});
        }
    }
    platform::flushFolder(folder);
}

void putMarkLines(std::string& bytes, std::string_view name,
                  const std::vector<std::string>& lines) {
    // The lines "ab" and "c" under the name L give "L=2", "2:ab" and "1:c", each ended by CR LF.
    bytes += std::string(name) + "=" + std::to_string(lines.size()) + "\r\n";
    for (const std::string& line : lines)
        bytes += std::to_string(line.size()) + ":" + line + "\r\n";
}

void putMarkText(std::string& bytes, std::string_view name, std::string_view text) {
    bytes +=
        std::string(name) + "=" + std::to_string(text.size()) + ":" + std::string(text) + "\r\n";
}

void putMarkValue(std::string& bytes, std::string_view name, std::string_view value) {
    bytes += std::string(name) + "=" + std::string(value) + "\r\n";
}

bool MarkReader::take(std::string_view expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(expected.size());
    return true;
}

std::optional<std::size_t> MarkReader::number(char end, std::size_t most) {
    std::size_t value = 0;
    const auto [stop, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    // The end is tested before *stop is read, since a number running up to the last byte has no
    // terminator. "12" is refused when `most` is 10, and so are a sign, a leading blank and an
    // overflow.
    if (error != std::errc() || stop == rest_.data() || stop == rest_.data() + rest_.size() ||
        *stop != end || value > most)
        return std::nullopt;
    rest_.remove_prefix(static_cast<std::size_t>(stop - rest_.data()) + 1);
    return value;
}

// "<length>:<bytes>\r\n".
std::optional<std::string> MarkReader::sized(std::size_t most) {
    const std::optional<std::size_t> length = number(':', most);
    // Checked before the cut: remove_prefix beyond the view's size is undefined, and substr alone
    // would quietly return a shorter text.
    if (!length || rest_.size() < *length) return std::nullopt;
    std::string taken(rest_.substr(0, *length));
    rest_.remove_prefix(*length);
    if (!take("\r\n")) return std::nullopt;
    return taken;
}

std::optional<std::vector<std::string>> MarkReader::lines(std::string_view name,
                                                          std::size_t mostLines,
                                                          std::size_t mostWidth) {
    if (!take(name) || !take("=")) return std::nullopt;
    const std::optional<std::size_t> count = number('\r', mostLines);
    if (!count || !take("\n")) return std::nullopt;
    std::vector<std::string> lines;
    for (std::size_t n = 0; n < *count; ++n) {
        std::optional<std::string> line = sized(mostWidth);
        if (!line) return std::nullopt;
        lines.push_back(std::move(*line));
    }
    return lines;
}

std::optional<std::string> MarkReader::text(std::string_view name, std::size_t most) {
    if (!take(name) || !take("=")) return std::nullopt;
    return sized(most);
}

std::optional<std::string> MarkReader::digitsField(std::string_view name, std::size_t count) {
    if (!take(name) || !take("=")) return std::nullopt;
    std::optional<std::string> value = digits(count);
    // One digit too many fails here: with a count of 3, "0042" yields "004" and the "2" stands
    // where CR LF is due.
    if (!value || !take("\r\n")) return std::nullopt;
    return value;
}

std::optional<std::size_t> MarkReader::numberField(std::string_view name, std::size_t most) {
    if (!take(name) || !take("=")) return std::nullopt;
    const std::optional<std::size_t> value = number('\r', most);
    if (!value || !take("\n")) return std::nullopt;
    return value;
}

std::optional<std::string> MarkReader::digits(std::size_t count) {
    if (rest_.size() < count) return std::nullopt;
    const std::string_view taken = rest_.substr(0, count);
    for (const char digit : taken) {
        if (digit < '0' || digit > '9') return std::nullopt;
    }
    rest_.remove_prefix(count);
    // Returned as text, so that leading zeros survive.
    return std::string(taken);
}

}  // namespace core
