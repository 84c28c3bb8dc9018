/*
 * Saves a print job as a desktop-readable text file. Control runs from keepPrintout to a free name
 * stamped with the moment, then to the conversion of the bytes, and then to a synced write. Its
 * input has to be Windows-1252 already, so a caller holding raw spool bytes passes them through
 * spoolInTillLetters first. No state is kept between calls: the folder's contents decide the
 * number in a name.
 */
#include "platform/kept_printout.h"

#include <cstdio>

#include "platform/code_pages.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"

namespace platform {
namespace {

std::string freeName(const std::string& folder, double now) {
    const CivilDate date = civilDate(now);
    const TimeOfDay time = timeOfDay(now);
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "TULOSTE-%04d%02d%02d-%02d%02d%02d", date.year, date.month,
                  date.day, time.hour, time.minute, time.second);
    std::string name = std::string(stamp) + ".TXT";
    // The first name bears no number, so counting starts at 2: a third printout in the same second
    // ends in "-3.TXT".
    for (int n = 2; fileExists(folder + name); ++n)
        name = std::string(stamp) + "-" + std::to_string(n) + ".TXT";
    return name;
}

bool isText(unsigned char byte) {
    return byte == '\t' || byte == '\f' || isWindows1252Text(static_cast<char>(byte));
}

std::string desktopText(const std::string& printed) {
    std::string text;
    text.reserve(printed.size());
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const char c = printed[i];
        if (c == '\r' || c == '\n') {
            // Steps over the LF of a CR LF pair, which would otherwise add a second, empty line.
            // The bound check covers a CR that is the last byte.
            if (c == '\r' && i + 1 < printed.size() && printed[i + 1] == '\n') ++i;
            text += '\n';
        } else if (isText(static_cast<unsigned char>(c))) {
            text += c;
        }
    }
    // Converted last, because isText judges single Windows-1252 bytes and would misjudge the parts
    // of a UTF-8 sequence.
    return toUtf8(text);
}

}  // namespace

bool isLabelJob(std::string_view spoolName) {
    return upperCase(std::string(spoolName)) == upperCase(kLabelJobFile);
}

std::string spoolInTillLetters(std::string_view spoolName, bool receiptPrinterTakesDos,
                               const std::string& bytes) {
    return isLabelJob(spoolName) || receiptPrinterTakesDos ? dosToAnsi(bytes) : bytes;
}

std::string keepPrintout(const std::string& folder, double now, const std::string& text) {
    std::string leftover;
    return keepPrintout(folder, now, text, leftover);
}

std::string keepPrintout(const std::string& folder, double now, const std::string& text,
                         std::string& leftover) {
    const std::string path = folder + freeName(folder, now);
    try {
        File file = File::open(path, Access::ReadWrite, Share::DenyWrite, Create::IfMissing);
        file.truncate(0);
        file.writeAt(0, desktopText(text));
        file.sync();
        return path;
    } catch (const FileError&) {
        // A printout cut short is none: no file is left that the user would take for it.
        if (fileExists(path) && !deleteFile(path)) leftover = path;
        return {};
    }
}

}  // namespace platform
