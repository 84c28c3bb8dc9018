/*
 * Cuts address and e-invoice texts out of customer information by plain scanning; the functions
 * share no state.
 */
#include "invoicing/invoice_address_lines.h"

#include "platform/text.h"

namespace invoicing {

std::vector<std::string> invoiceAddressLines(std::string_view infoText,
                                             std::string_view customerCode) {
    std::string text = platform::trimRight(platform::upperCase(infoText));
    if (text.empty()) text = std::string(customerCode);
    // The added line end closes the last line like the others: "AB" ends at 2, and the next start,
    // 4, stops the loop.
    text += "\r\n";
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (lines.size() < kAddressLines && from < text.size()) {
        const std::size_t end = text.find("\r\n", from);
        if (end == std::string::npos) break;
        const std::size_t length = end - from;
        if (length > kAddressLineWidth) {
            lines.push_back(text.substr(from, kAddressLineWidth));
            from += kAddressLineWidth;
        } else {
            // Exactly 41 characters come here, so the line end is skipped and no empty line
            // follows.
            lines.push_back(text.substr(from, length));
            from = end + 2;
        }
    }
    return lines;
}

std::string markedAddressLine(std::string_view caption) {
    if (caption.substr(0, 8) != platform::w("Merkintä")) return {};
    // Positions count from 1: the mark fills 1 to 8 and a blank 9.
    return platform::mid(caption, 10);
}

std::string eInvoiceAddressFromNotes(std::string_view notes) {
    const std::size_t at = notes.find("XML");
    if (at == std::string_view::npos) return {};
    const std::string after = platform::mid(platform::trim(notes.substr(at + 3)), 2);
    return platform::trim(after.substr(0, after.find_first_of("\r\n")));
}

}  // namespace invoicing
