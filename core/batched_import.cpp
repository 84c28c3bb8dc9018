#include "core/batched_import.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/md5_digest.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"

namespace core {

namespace {

// A bracket of lines ends once it has run this long, so that a till waiting to write gets its
// turn within a tenth of a second.
constexpr int64_t kImportBracketMs = 40;

// The lines of a progress file before the refused lines.
constexpr std::size_t kProgressHeadLines = 4;

std::optional<int64_t> countIn(std::string_view text) {
    int64_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 0) return std::nullopt;
    return value;
}

// The file's length and digest, then the lines taken, the lines stored and the refused lines.
std::string progressText(const ImportFile& file, const std::string& digest,
                         const ImportProgress& progress) {
    std::string text = std::to_string(file.content.size()) + "\r\n" + digest + "\r\n" +
                       std::to_string(progress.taken) + "\r\n" + std::to_string(progress.stored) +
                       "\r\n";
    for (const std::string& line : progress.refused) text += line + "\r\n";
    return text;
}

// The progress the progress file holds for the file as it is; from its start when there is none,
// or when it belongs to another file of the same name. A progress file that cannot be read stops
// the bracket (FileError): taking the lines again from the start would double them.
ImportProgress progressOf(const ImportFile& file, const std::string& digest) {
    const std::string path = importProgressPath(file);
    if (digest.empty() || !platform::fileExists(path)) return {};
    const std::vector<std::string> lines =
        splitTextLines(platform::File::openSharedRead(path).readAll());
    if (lines.size() < kProgressHeadLines || lines[1] != digest) return {};
    const std::optional<int64_t> length = countIn(lines[0]);
    const std::optional<int64_t> taken = countIn(lines[2]);
    const std::optional<int64_t> stored = countIn(lines[3]);
    if (!length || *length != static_cast<int64_t>(file.content.size()) || !taken ||
        *taken > static_cast<int64_t>(file.lines.size()) || !stored) {
        return {};
    }
    return ImportProgress{
        .taken = static_cast<std::size_t>(*taken),
        .stored = *stored,
        .refused = std::vector<std::string>(
            lines.begin() + static_cast<std::ptrdiff_t>(kProgressHeadLines), lines.end()),
    };
}

}  // namespace

std::optional<ImportFile> readImportFile(Till& till, const std::string& path,
                                         const std::string& donePath) {
    const std::string found = platform::resolvePath(path);
    std::optional<std::string> content = readTextFile(till, found);
    if (!content) return std::nullopt;
    std::vector<std::string> lines = splitTextLines(*content);
    return ImportFile{.path = found,
                      .donePath = donePath,
                      .content = std::move(*content),
                      .lines = std::move(lines)};
}

std::string importProgressPath(const ImportFile& file) {
    const std::string& done = file.donePath;
    const std::size_t dot = done.find_last_of('.');
    const std::size_t slash = done.find_last_of('/');
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return platform::resolvePath((extension ? done.substr(0, dot) : done) + ".kes");
}

std::optional<ImportProgress> takeImportLines(
    Till& till, const ImportFile& file,
    const std::function<void(std::size_t number, ImportProgress& progress)>& takeLine,
    int linesPerBracket) {
    const std::string digest = md5Hex(file.content);
    const std::string progressPath = importProgressPath(file);
    const std::size_t count = file.lines.size();
    const int most = std::max(1, linesPerBracket);
    for (;;) {
        WriteModeScope bracket(till);
        // Gone: another till took the last line. Another length: another file came meanwhile,
        // which the next login takes as it finds it.
        if (platform::fileLength(file.path) != static_cast<int64_t>(file.content.size())) {
            bracket.leave();
            return std::nullopt;
        }
        ImportProgress progress = progressOf(file, digest);
        const int64_t start = till.clock.tickMs();
        for (int inBracket = 0; progress.taken < count && inBracket < most &&
                                (inBracket == 0 || till.clock.tickMs() - start < kImportBracketMs);
             ++inBracket) {
            ++progress.taken;
            takeLine(progress.taken, progress);
        }
        const bool last = progress.taken >= count;
        replaceWithBracket(till, progressPath,
                           last ? std::string() : progressText(file, digest, progress));
        if (last) renameWithBracket(till, file.path, file.donePath);
        bracket.leave();
        if (last) return progress;
    }
}

}  // namespace core
