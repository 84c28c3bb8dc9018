/*
 * Ties a count file's import progress to the exact bytes of that file. The identity is taken from
 * the content, written into the record text together with the number of merged lines applied, and
 * compared again when a record is found. The search goes from the cheapest test to the strictest:
 * kind of file, size, layout, identity, range. Only a record that passes them all gives a line to
 * go on from.
 */
#include "products/count_file_progress.h"

#include <charconv>
#include <optional>
#include <vector>

#include "core/md5_digest.h"
#include "core/text_lines.h"
#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/text.h"

namespace products {

using namespace platform::literals;

namespace {

constexpr const char* kCountProgressExtension = ".ink";
// A record is three short lines; anything longer is no record of ours.
constexpr int64_t kLongestCountProgress = 100;
constexpr std::size_t kDigestLength = 32;

// Digits only, as the record writes them.
std::optional<int64_t> countProgressNumber(std::string_view text) {
    int64_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes a leading minus, so "-1" and "-0" are refused by hand; "+1" fails in the
    // parse and "1x" leaves stop short of the end.
    if (text.empty() || text.front() == '-' || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

UntrustedCountProgress untrusted(std::string finding) {
    return UntrustedCountProgress{std::move(finding)};
}

}  // namespace

CountFileIdentity countFileIdentityOf(std::string_view content) {
    return CountFileIdentity{static_cast<int64_t>(content.size()), core::md5Hex(content)};
}

std::string countProgressPath(const std::string& countFilePath) {
    const std::size_t slash = countFilePath.find_last_of('/');
    const std::size_t dot = countFilePath.find_last_of('.');
    // A dot counts only after the last slash: "/work.d/laskenta" has none there and becomes
    // "/work.d/laskenta.ink".
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return platform::resolvePath((extension ? countFilePath.substr(0, dot) : countFilePath) +
                                 kCountProgressExtension);
}

// With 10 digits of count, 19 of length, 32 of digest and three line ends this comes to 67 bytes
// at most, within kLongestCountProgress.
std::string countProgressText(const CountFileIdentity& identity, int applied) {
    return std::to_string(applied) + "\r\n" + std::to_string(identity.length) + "\r\n" +
           identity.digest + "\r\n";
}

FoundCountProgress findCountProgress(const std::string& path, const CountFileIdentity& identity,
                                     int mergedLines) {
    // Must come before the record is opened: opening a FIFO for reading can block until a writer
    // appears.
    if (const std::optional<platform::NotPlainFile> found = platform::notPlainFileAt(path)) {
        return untrusted("on " + platform::notPlainFileName(*found) + ", ei tiedosto");
    }
    const int64_t length = platform::fileLength(path);
    if (length < 0) return NoCountProgress{};
    if (length > kLongestCountProgress) return untrusted("ei ole kirjauksen kohdan tieto");
    std::string text;
    try {
        text = platform::File::openSharedRead(path).readAll();
    } catch (const platform::FileError& error) {
        return untrusted(std::string("ei ole luettavissa (") + error.what() + ")");
    }
    const std::vector<std::string> lines = core::splitTextLines(text);
    // Lines are indexed only when there are exactly three; lines[2] below is reached only when
    // both numbers were read, which implies the same.
    const std::optional<int64_t> applied =
        lines.size() == 3 ? countProgressNumber(lines[0]) : std::nullopt;
    const std::optional<int64_t> countedLength =
        lines.size() == 3 ? countProgressNumber(lines[1]) : std::nullopt;
    if (!applied || !countedLength || lines[2].size() != kDigestLength) {
        return untrusted("on viallinen");
    }
    // The digest is compared as text, so a lower-case copy of the right digest is refused too.
    if (*countedLength != identity.length || lines[2] != identity.digest) {
        return untrusted("kuuluu toiselle tiedostolle kuin sen nimellä nyt oleva"_w);
    }
    // Equal is allowed: 2 of 2 merged lines means everything is applied, while 3 of 2 is refused.
    // The bound also makes the cast to int below lossless.
    if (*applied > mergedLines) return untrusted("osoittaa tiedoston lopun yli");
    return CountProgress{static_cast<int>(*applied)};
}

}  // namespace products
