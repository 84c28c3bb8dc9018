/*
 * Saves a printout that could not be printed as text in the work folder and tells the cashier
 * where it is. Lines are joined with CR LF into one document, so both entry points share the same
 * saving and the same notice.
 */
#include "devices/unprinted_text.h"

#include "core/print_after_commit.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/kept_printout.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace devices {

using namespace platform::literals;

std::string keepUnprintedText(core::Till& till, const std::vector<std::string>& lines) {
    if (lines.empty()) return {};
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return keepUnprintedDocument(till, text, platform::keptPrintoutAdvice());
}

std::string keepUnprintedDocument(core::Till& till, const std::string& text, const char* advice) {
    std::string leftover;
    const std::string path =
        platform::keepPrintout(till.workFolder, till.clock.now(), text, leftover);
    // An empty path means the saving failed: the notice then names the work folder instead of a
    // file and leaves out the advice, which is about a kept file.
    till.boxes.show(path.empty()
                        ? "Tulostetta ei voitu tulostaa eikä tallentaa työkansioon\r\n"_w +
                              till.workFolder + core::afterPrintFailure(till)
                        : "Tulostetta ei voitu tulostaa. Se on tallessa tiedostossa\r\n"_w + path +
                              "\r\n" + platform::toWindows1252(advice),
                    ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    // Told, and the disk mended: the part of a printout that could not be kept goes.
    if (!leftover.empty()) platform::deleteFile(leftover);
    return path;
}

}  // namespace devices
