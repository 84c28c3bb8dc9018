/*
 * Turns free text into forms with tighter limits, byte by byte in a single-byte character set. The
 * three public functions are independent of each other and keep no state. The address block is
 * made in two stages: the text is first cut into lines of at most 40 characters, then neighbours
 * are joined until four lines are left or no join fits.
 */
#include "core/text_filters.h"

#include <vector>

#include "platform/text.h"

namespace core {
namespace {

constexpr std::size_t kAddressLineWidth = 40;
constexpr std::size_t kAddressLines = 4;
// Two lines joined with two blanks between them still fit in one.
constexpr std::size_t kJoinableLength = kAddressLineWidth - 2;

// Takes an unsigned char because the letters from 196 up would be negative in a signed char and
// match no case.
bool keptInFreeText(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    switch (c) {
        case '\t':
        case ' ':
        case '(':
        case ')':
        case '*':
        case '+':
        case '-':
        case '.':
        case 196:  // Ä
        case 197:  // Å
        case 214:  // Ö
        case 228:  // ä
        case 229:  // å
        case 246:  // ö
            return true;
        default:
            return false;
    }
}

// An empty line in the text stays as an empty item, but a CR LF at the very end adds none, since
// nothing is left to cut.
std::vector<std::string> addressLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        // A CR LF right after 40 characters ends that line too: breaking the line there as well
        // would make an empty line of it and push a real one past the fourth.
        const std::size_t end = text.find("\r\n");
        if (end != std::string_view::npos && end <= kAddressLineWidth) {
            lines.push_back(platform::trimRight(text.substr(0, end)));
            text.remove_prefix(end + 2);
        } else {
            const std::size_t width = std::min(text.size(), kAddressLineWidth);
            lines.push_back(platform::trimRight(text.substr(0, width)));
            text.remove_prefix(width);
        }
    }
    return lines;
}

}  // namespace

std::string filterFreeText(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (!keptInFreeText(static_cast<unsigned char>(c))) c = ' ';
    }
    return out;
}

std::string extractMailtoAddress(std::string_view text) {
    static constexpr std::string_view kTag = "MAILTO:";
    // The position found in the upper-case copy is used in the original text, so upperCase must
    // keep the length.
    const std::size_t tag = platform::upperCase(text).find(kTag);
    if (tag == std::string::npos) return {};
    std::string address = platform::trimLeft(text.substr(tag + kTag.size()));
    address = address.substr(0, address.find(' '));
    address = address.substr(0, address.find("\r\n"));
    if (address.find_first_of("@/") == std::string::npos) return {};
    return address;
}

std::string wrapAddressBlock(std::string_view text) {
    std::vector<std::string> lines = addressLines(text);
    std::size_t line = 0;
    while (lines.size() > kAddressLines && line < kAddressLines) {
        // The next line exists: there are at least five and `line` is at most 3. After a join
        // `line` stays, so the joined line is tried again with its new neighbour; lengths 20 and
        // 18 just fit, giving 40.
        if (lines[line].size() + lines[line + 1].size() <= kJoinableLength) {
            lines[line] += "  " + lines[line + 1];
            lines.erase(lines.begin() + static_cast<long>(line) + 1);
        } else {
            ++line;
        }
    }
    std::string block;
    for (std::size_t i = 0; i < kAddressLines; ++i) {
        std::string shown = i < lines.size() ? lines[i] : std::string();
        // Only pads: neither the cutting nor the joining makes a line longer than 40.
        shown.resize(kAddressLineWidth, ' ');
        block += shown;
    }
    return block;
}

}  // namespace core
