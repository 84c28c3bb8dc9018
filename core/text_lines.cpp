#include "core/text_lines.h"

#include <optional>

#include <algorithm>
#include <cstring>

#include "core/damaged_data_file.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/own_state_folder.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace core {

using namespace platform::literals;

std::optional<std::string> readTextFile(Till& till, const std::string& path) {
    const std::string found = platform::resolvePath(path);
    if (!platform::fileExists(found)) return std::nullopt;
    try {
        return platform::File::openSharedRead(found).readAll();
    } catch (const platform::FileError& error) {
        till.boxes.show(error.what(), ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
        return std::nullopt;
    }
}

std::optional<std::vector<std::string>> readTextLines(Till& till, const std::string& path) {
    if (!platform::fileExists(platform::resolvePath(path))) return std::nullopt;
    return splitTextLines(readTextFile(till, path).value_or(std::string()));
}

namespace {

// The first `wanted` byte from `from`, or `end`.
const char* nextTextByte(const char* from, const char* end, char wanted) {
    const void* found = std::memchr(from, wanted, static_cast<std::size_t>(end - from));
    return found == nullptr ? end : static_cast<const char*>(found);
}

// Hands each line of the text, without its end, to `take` as its first and past-last byte.
template <class Take>
void cutTextLines(std::string_view text, Take take) {
    if (text.empty()) return;
    const char* const end = text.data() + text.size();
    const char* start = text.data();
    // The next carriage return and line feed, each looked for again once passed.
    const char* cr = nextTextByte(start, end, '\r');
    const char* lf = nextTextByte(start, end, '\n');
    while (start < end) {
        if (cr < start) cr = nextTextByte(start, end, '\r');
        if (lf < start) lf = nextTextByte(start, end, '\n');
        const char* stop = std::min(cr, lf);
        take(start, stop);
        if (stop + 1 < end && *stop == '\r' && stop[1] == '\n') ++stop;
        start = stop + 1;
    }
}

}  // namespace

std::vector<std::string> splitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    cutTextLines(
        text, [&lines](const char* start, const char* stop) { lines.emplace_back(start, stop); });
    return lines;
}

std::vector<std::string_view> textLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    cutTextLines(text, [&lines](const char* start, const char* stop) {
        lines.emplace_back(start, static_cast<std::size_t>(stop - start));
    });
    return lines;
}

std::optional<std::vector<std::string>> readDataTextLines(Till& till, const std::string& name) {
    return readTextLines(till, till.dataFolder + name);
}

namespace {

// The content under the temporary name, on the disk. A write that fails (a full disk) takes the
// temporary away again, so that a replace given up leaves no work file behind.
void writeTemporaryText(const std::string& temporary, std::string_view content,
                        bool ownerOnly = false) {
    std::optional<platform::File> file = platform::File::openExclusive(temporary);
    try {
        if (ownerOnly) platform::keepToOwner(temporary, false);
        // Left by a write stopped halfway: emptied first. A new one needs no change of its own.
        if (file->size() > 0) file->truncate(0);
        file->writeAt(0, content);
        file.reset();
        platform::flushFile(temporary);
    } catch (const platform::FileError&) {
        file.reset();
        platform::deleteFile(temporary);
        throw;
    }
}

}  // namespace

namespace {

void replaceWith(const Till& till, const std::string& path, std::string_view content,
                 bool ownerOnly) {
    const std::string temporary = path + kReplacementSuffix;
    clearWorkNameTold(till, temporary);
    writeTemporaryText(temporary, content, ownerOnly);
    platform::renameFile(temporary, path);
    // The new name lasts, before whatever the new content records is done. The rename stands
    // whatever the flush says, so a failed flush is not told as a file left unreplaced; nor is it
    // tried again, since a flush that fails has lost what it was to store, and one after it that
    // succeeds proves nothing of that.
    const std::string actual = platform::resolvePath(path);
    const std::string folder = actual.substr(0, actual.find_last_of('/') + 1);
    try {
        platform::flushFolder(folder);
    } catch (const platform::FileError& error) {
        throw ReplacedNotFlushed(std::string(error.what()) + ". Tiedoston " + actual +
                                     " uusi sisältö on silti paikallaan"_w,
                                 error.failure());
    }
}

}  // namespace

void replaceTextFile(const Till& till, const std::string& path, std::string_view content) {
    replaceWith(till, path, content, false);
}

void replaceOwnTextFile(const Till& till, const std::string& path, std::string_view content) {
    replaceWith(till, path, content, true);
}

void removeLeftReplacementTold(const Till& till, const std::string& path) {
    removeLeftWorkNameTold(till, path + kReplacementSuffix);
}

void deleteLeftReplacement(const std::string& path) {
    const std::string temporary = path + kReplacementSuffix;
    if (platform::fileExists(temporary)) platform::deleteFile(temporary);
}

void appendTextFile(const std::string& path, std::string_view content) {
    const bool existed = platform::fileExists(path);
    platform::File file = platform::File::open(
        path, platform::Access::ReadWrite, platform::Share::DenyWrite, platform::Create::IfMissing);
    const int64_t before = file.size();
    try {
        file.writeAt(before, content);
        file.sync();
    } catch (const platform::FileError& error) {
        // A cut that fails as well leaves the part written where readers see it: told as such,
        // never as lines not written.
        std::string uncut;
        try {
            file.truncate(before);
        } catch (const platform::FileError& cut) {
            uncut = cut.what();
        }
        if (!existed) {
            if (platform::deleteFile(path) || !platform::fileExists(path)) {
                uncut.clear();
            } else if (uncut.empty()) {
                uncut = "Tiedostoa "_w + path + " ei voitu poistaa"_w;
            }
        }
        if (uncut.empty()) throw;
        throw AppendLeftInFile(std::string(error.what()) + ". " + uncut + ", joten tiedostossa "_w +
                                   path +
                                   " voi olla lisätyistä riveistä kaikki, osa tai ei mitään"_w,
                               error.failure(), existed ? before : -1);
    }
}

std::string fittedLine(std::string_view line, std::size_t width) {
    std::string item(line.substr(0, width));
    item.resize(width, ' ');
    return item;
}

}  // namespace core
