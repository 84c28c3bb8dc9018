/*
 * Reads a product's stock list into memory, and writes a changed list back together with its
 * movement lines. The order in the writer matters: the log is opened and its length noted in the
 * rollback journal, then the stock file is replaced, and the log is appended to last.
 */
#include "products/serial_files.h"

#include <optional>

#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/product_file_name.h"

namespace products {

std::vector<std::string> readSerialStock(core::Till& till, std::string_view code) {
    const std::string path = productFilePath(till, code, "SER");
    std::vector<std::string> serials;
    if (!platform::fileExists(path)) return serials;
    std::vector<std::string> lines =
        core::splitTextLines(platform::File::openSharedRead(path).readAll());
    serials.reserve(lines.size());
    for (std::string& line : lines) {
        // Lines are nearly always written without blanks: those are taken as they are.
        if (!line.empty() && line.front() != ' ' && line.back() != ' ') {
            serials.push_back(std::move(line));
        } else if (std::string serial = platform::trim(line); !serial.empty()) {
            serials.push_back(std::move(serial));
        }
    }
    return serials;
}

void writeSerialMovements(core::Till& till, std::string_view code,
                          const std::vector<std::string>& serials, std::string_view reference,
                          const std::vector<SerialMovement>& movements) {
    std::string lines;
    for (const SerialMovement& movement : movements) {
        // With the reference "H000042-003", TAB, "05.03.2025", a sale of S2 gives that text, TAB,
        // "-", TAB, "S2".
        lines.append(reference).append(1, '\t').append(1, movement.sign).append(1, '\t');
        lines.append(movement.serial).append("\r\n");
    }
    // Stays empty when there are no movements, so the log is then neither opened nor written.
    std::optional<platform::File> log;
    if (!lines.empty()) {
        log.emplace(core::openWithBracket(till, productFilePath(till, code, "LOG")));
        // Only appended to: its length now, flushed to the journal with the stock's old content.
        till.rollbackJournal.beforeAppend(*log);
    }

    std::size_t length = 0;
    // The 2 is for CR LF: S1 and S2 take 8 bytes.
    for (const std::string& serial : serials) length += serial.size() + 2;
    std::string content;
    content.reserve(length);
    for (const std::string& serial : serials) content.append(serial).append("\r\n");
    core::replaceWithBracket(till, productFilePath(till, code, "SER"), content);

    // Nothing has been appended since the length was noted, so the lines start exactly where a
    // rollback would cut the log.
    if (log) log->writeAt(log->size(), lines);
}

}  // namespace products
