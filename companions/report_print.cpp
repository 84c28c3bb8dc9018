#include "companions/report_print.h"

#include <iostream>
#include <optional>
#include <span>

#include "companions/line_sort.h"
#include "platform/report_pages.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"

namespace companions {

using platform::literals::operator""_utf8;

std::vector<std::string> printedLines(const std::vector<std::string>& records, int32_t first,
                                      int32_t pageLines) {
    if (first > static_cast<int32_t>(records.size())) return {};
    if (first > 0) {
        return platform::reportPage(records, platform::reportPageOf(first, pageLines), pageLines);
    }
    std::vector<std::string> lines;
    const int32_t pages =
        platform::reportPageCount(static_cast<int32_t>(records.size()), pageLines);
    for (int32_t page = 1; page <= pages; ++page) {
        std::vector<std::string> printed = platform::reportPage(records, page, pageLines);
        if (page > 1 && !printed.empty()) printed.front().insert(0, 1, '\f');
        lines.insert(lines.end(), printed.begin(), printed.end());
    }
    return lines;
}

std::string spoolText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

bool appendToSpool(const std::string& spool, const std::string& text) {
    const bool existed = platform::fileExists(spool);
    std::optional<platform::File> file;
    int64_t before = 0;
    try {
        file.emplace(platform::File::open(spool, platform::Access::ReadWrite,
                                          platform::Share::DenyWrite, platform::Create::IfMissing));
        before = file->size();
        file->writeAt(before, std::span(text.data(), text.size()));
        // Printed is said only of pages on the disk, their new file's name with them.
        file->sync();
        if (!existed) platform::flushFolder(spool.substr(0, spool.find_last_of('/') + 1));
        return true;
    } catch (const platform::FileError&) {
        if (!file) return false;
    }
    // The pages go whole or not at all: what a failing write left is cut off again, so that the
    // pages kept instead are their only copy. A cut that fails too leaves the part told as the
    // end of the file it is (the pages are then kept and named all the same).
    try {
        file->truncate(before);
        file.reset();
        if (!existed) platform::deleteFile(spool);
    } catch (const platform::FileError& error) {
        std::cerr << "Tulostiedoston " << platform::toUtf8(spool)
                  << " loppuun jäi osa sivuista: "_utf8 << platform::toUtf8(error.what()) << '\n';
    }
    return false;
}

std::optional<HeldReportText> holdReportText(const std::string& path) {
    if (!platform::fileExists(path)) return std::nullopt;
    try {
        HeldReportText held{platform::File::openWriteLocked(path), {}};
        held.lines = splitLines(held.file.readAll());
        return held;
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

}  // namespace companions
