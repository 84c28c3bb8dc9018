#include "core/batched_import.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/damaged_data_file.h"
#include "core/md5_digest.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/told_change.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace core {

using namespace platform::literals;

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

// Where each line of the text ends, past its line end (as splitTextLines cuts them): the part
// of the file that the first n lines take is its first ends[n - 1] bytes.
std::vector<std::size_t> lineEndsOf(std::string_view text) {
    std::vector<std::size_t> ends;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t stop = std::min(text.find('\r', at), text.find('\n', at));
        if (stop == std::string_view::npos) {
            at = text.size();
        } else {
            at = stop +
                 (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n' ? 2 : 1);
        }
        ends.push_back(at);
    }
    return ends;
}

// The length and digest of the part of the file the lines taken make, then the lines taken, the
// lines stored and the refused lines.
std::string progressText(const ImportFile& file, std::size_t takenLength,
                         const ImportProgress& progress) {
    const std::string_view taken = std::string_view(file.content).substr(0, takenLength);
    std::string text = std::to_string(taken.size()) + "\r\n" + md5Hex(taken) + "\r\n" +
                       std::to_string(progress.taken) + "\r\n" + std::to_string(progress.stored) +
                       "\r\n";
    for (const std::string& line : progress.refused) text += line + "\r\n";
    return text;
}

// What the progress file says of the file as the run read it.
struct Followed {
    ImportProgress progress;  // from the start when there is no progress file
    bool changed = false;     // the part taken is not what the file begins with now
    bool beyond = false;      // lines were taken past the run's copy, from the file grown since
};

// The progress the progress file holds, followed when the part of the file it took is the same
// now, byte for byte: a file that grew since goes on after it. A taken part that changed (or a
// progress file that makes no sense) is not followed: taking the lines again from the start could
// double them. One that cannot be read stops the bracket (FileError).
Followed progressOf(const ImportFile& file, const std::vector<std::size_t>& ends,
                    int64_t lengthOnDisk, const std::string& writtenByThisRun) {
    const std::string path = importProgressPath(file);
    Followed followed;
    if (!platform::fileExists(path)) return followed;
    const std::string text = platform::File::openSharedRead(path).readAll();
    const std::vector<std::string> lines = splitTextLines(text);
    const std::optional<int64_t> length =
        lines.size() >= kProgressHeadLines ? countIn(lines[0]) : std::nullopt;
    const std::optional<int64_t> taken =
        lines.size() >= kProgressHeadLines ? countIn(lines[2]) : std::nullopt;
    const std::optional<int64_t> stored =
        lines.size() >= kProgressHeadLines ? countIn(lines[3]) : std::nullopt;
    if (!length || !taken || !stored) {
        followed.changed = true;
        return followed;
    }
    if (*length > static_cast<int64_t>(file.content.size())) {
        // Past the end of the copy: another run read more of the file; or the file is shorter.
        followed.beyond = *length <= lengthOnDisk;
        followed.changed = !followed.beyond;
        return followed;
    }
    const auto takenLines = static_cast<std::size_t>(*taken);
    const std::size_t takenEnd =
        takenLines == 0 ? 0 : (takenLines <= ends.size() ? ends[takenLines - 1] : 0);
    if (takenLines > ends.size() || static_cast<int64_t>(takenEnd) != *length ||
        (text != writtenByThisRun &&
         md5Hex(std::string_view(file.content).substr(0, takenEnd)) != lines[1])) {
        followed.changed = true;
        return followed;
    }
    followed.progress = ImportProgress{
        .taken = takenLines,
        .stored = *stored,
        .refused = std::vector<std::string>(
            lines.begin() + static_cast<std::ptrdiff_t>(kProgressHeadLines), lines.end()),
    };
    return followed;
}

// Whether the file on disk holds [from, to) of the run's copy as the run read it.
bool holdsAsRead(const ImportFile& file, std::size_t from, std::size_t to) {
    if (to <= from) return true;
    std::string bytes(to - from, '\0');
    bytes.resize(
        platform::File::openSharedRead(file.path).readAt(static_cast<int64_t>(from), bytes));
    return std::string_view(file.content).substr(from, to - from) == bytes;
}

void tellTakenPartChanged(Till& till, const ImportFile& file) {
    till.boxes.show("Tiedoston "_w + file.path +
                        " jo tuotujen rivien kohta on muuttunut tuonnin jälkeen. Tiedostoa ei "
                        "tuotu loppuun eikä nimetty uudelleen: tarkista se. Jos se tuodaan "
                        "alusta, poista ensin tiedosto "_w +
                        importProgressPath(file) + ".",
                    ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

// At most `most` lines, and after the first only while the bracket's time lasts.
void takeLinesOfBracket(
    Till& till, ImportProgress& progress, std::size_t count, int most,
    const std::function<void(std::size_t number, ImportProgress& progress)>& takeLine) {
    const int64_t start = till.clock.tickMs();
    for (int inBracket = 0; progress.taken < count && inBracket < most &&
                            (inBracket == 0 || till.clock.tickMs() - start < kImportBracketMs);
         ++inBracket) {
        ++progress.taken;
        takeLine(progress.taken, progress);
    }
}

}  // namespace

bool importFileThere(Till& till, const std::string& path, const std::string& state) {
    try {
        setAsideUnlessPlainFile(path, state);
    } catch (const DamagedDataFile& damaged) {
        tellDamagedDataFile(till, damaged);
        return false;
    } catch (const platform::FileError& error) {
        till.boxes.show(error.what(), ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
        return false;
    }
    return platform::fileExists(path);
}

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

namespace {

// A bracket that found its lines changed under the run: taken back whole, nothing told.
struct ChangedUnderRun {};

// What a bracket came to.
enum class BracketEnd { more, lastTaken, leftToNextRun };

// The user's texts of the bracket that takes the lines after `taken` (header lines counted, as
// the file numbers them), `progress` the bracket's own as far as it came.
ToldChangeTexts bracketTexts(const ImportFile& file, const std::size_t& taken,
                             const ImportProgress& progress) {
    const std::string name = file.path.substr(file.path.find_last_of('/') + 1);
    ToldChangeTexts texts{.notStored = {},
                          .stillOpen = {},
                          .stored = "Tiedoston "_w + name + " tuodut rivit on tallennettu"};
    texts.notStoredNow = [name, &taken, &progress] {
        const std::string lines =
            progress.taken > taken
                ? " rivejä "_w + std::to_string(taken + 1) + "–"_w + std::to_string(progress.taken)
                : std::string(" rivejä"_w);
        const std::string before =
            taken == 0 ? std::string()
                       : "Rivit 1–"_w + std::to_string(taken) + " on tuotu jo aiemmin. ";
        return std::pair("Tiedoston "_w + name + lines + " ei tallennettu",
                         before +
                             "Tuomatta jääneet rivit odottavat tiedostossaan, ja ne "
                             "tuodaan, kun annat tunnuksesi uudelleen."_w);
    };
    return texts;
}

}  // namespace

ImportRun takeImportLines(
    Till& till, const ImportFile& file,
    const std::function<void(std::size_t number, ImportProgress& progress)>& takeLine,
    int linesPerBracket) {
    const std::vector<std::size_t> ends = lineEndsOf(file.content);
    const std::string progressPath = importProgressPath(file);
    const std::size_t count = std::min(file.lines.size(), ends.size());
    const int most = std::max(1, linesPerBracket);
    const auto endOf = [&](std::size_t taken) { return taken == 0 ? 0 : ends[taken - 1]; };
    // The progress this run wrote last: found unchanged, its digest needs no second reckoning.
    std::string written;
    ImportRun run;
    for (;;) {
        std::size_t takenBefore = 0;
        ImportProgress progress;
        BracketEnd end = BracketEnd::more;
        // Told once the bracket is left, so that no box keeps the other tills from writing.
        bool takenPartChanged = false;
        // The progress goes with the lines it counts: a bracket not stored leaves both as they
        // were, and the next login takes its lines once.
        const auto bracket = [&] {
            // Gone: another till took the last line.
            const int64_t lengthOnDisk = platform::fileLength(file.path);
            if (lengthOnDisk < 0) {
                end = BracketEnd::leftToNextRun;
                return;
            }
            const Followed followed = progressOf(file, ends, lengthOnDisk, written);
            if (followed.changed || followed.beyond) {
                end = BracketEnd::leftToNextRun;
                takenPartChanged = followed.changed;
                return;
            }
            progress = followed.progress;
            takenBefore = progress.taken;
            const std::size_t from = endOf(progress.taken);
            takeLinesOfBracket(till, progress, count, most, takeLine);
            // The lines taken must be the file's as it is now, or the bracket is given up: the
            // next login takes the file as it finds it then, after its taken part when that
            // stayed as it was. The done name goes only to the file as it was read, whole; one
            // grown since keeps its name and its progress, and the next login takes what was
            // added.
            const std::size_t to = endOf(progress.taken);
            if (!holdsAsRead(file, from, to)) throw ChangedUnderRun{};
            const bool last = progress.taken >= count;
            const bool whole = last && lengthOnDisk == static_cast<int64_t>(file.content.size()) &&
                               holdsAsRead(file, 0, from);
            written = whole ? std::string() : progressText(file, to, progress);
            replaceWithBracket(till, progressPath, written);
            if (whole) renameWithBracket(till, file.path, file.donePath);
            end = whole  ? BracketEnd::lastTaken
                  : last ? BracketEnd::leftToNextRun
                         : BracketEnd::more;
        };
        try {
            run.stored = changeInToldBracket(till, bracketTexts(file, takenBefore, progress),
                                             bracket, [&written] { written.clear(); });
        } catch (const ChangedUnderRun&) {
            return run;
        }
        if (takenPartChanged) tellTakenPartChanged(till, file);
        if (!run.stored) return run;
        if (end == BracketEnd::lastTaken) run.done = progress;
        if (end != BracketEnd::more) return run;
    }
}

}  // namespace core
