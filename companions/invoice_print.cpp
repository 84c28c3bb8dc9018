/*
 * Cuts the one argument from left to right into copies, work folder, data folder and print mode.
 * Each cut starts where the one before ended, so their order matters. A missing part or an empty
 * folder gives nullopt.
 */
#include "companions/invoice_print.h"

#include <algorithm>

#include "platform/text.h"

namespace companions {

namespace {

constexpr char kFolderSeparator = '\xFF';
constexpr std::size_t kCopyDigits = 3;
constexpr std::string_view kVatMode = "VAT=";

std::string folderText(std::string_view folder) {
    std::string text(folder);
    if (!text.ends_with('/')) text += '/';
    return text;
}

}  // namespace

std::optional<InvoicePrintArgument> parseInvoicePrintArgument(std::string_view argument,
                                                              bool vatForm) {
    // The length is tested first so that three characters are there to look at; "002" alone is
    // refused, as no folder follows.
    if (argument.size() <= kCopyDigits ||
        !std::all_of(argument.begin(), argument.begin() + kCopyDigits, platform::isDigit)) {
        return std::nullopt;
    }
    InvoicePrintArgument parsed;
    parsed.copies = std::stoi(std::string(argument.substr(0, kCopyDigits)));
    const std::string_view rest = argument.substr(kCopyDigits);
    const std::size_t work = rest.find(kFolderSeparator);
    if (work == std::string_view::npos || work == 0) return std::nullopt;
    parsed.workFolder = folderText(rest.substr(0, work));
    const std::string_view afterWork = rest.substr(work + 1);
    if (vatForm) {
        const std::size_t mode = afterWork.find(kVatMode);
        if (mode == std::string_view::npos || mode == 0) return std::nullopt;
        parsed.dataFolder = folderText(afterWork.substr(0, mode));
        // The mode keeps its "VAT=": "/data/VAT=SE 123" gives the folder "/data/" and the mode
        // "VAT=SE 123".
        parsed.printMode = afterWork.substr(mode);
        return parsed;
    }
    const std::size_t data = afterWork.find(kFolderSeparator);
    if (data == std::string_view::npos || data == 0) return std::nullopt;
    parsed.dataFolder = folderText(afterWork.substr(0, data));
    const std::string_view flags = afterWork.substr(data + 1);
    // "XS" gives true and "S", " R" gives false and "R". Empty flags are accepted but must not
    // reach substr(1), which would throw.
    parsed.bankTransfer = !flags.empty() && flags.front() == 'X';
    parsed.printMode = flags.empty() ? std::string() : std::string(flags.substr(1));
    return parsed;
}

}  // namespace companions
