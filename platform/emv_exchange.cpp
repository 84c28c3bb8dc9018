#include "platform/emv_exchange.h"

#include <cctype>

namespace platform {

namespace {

// An item's name is a member's name: letters only, and not long.
constexpr std::size_t kLongestItemName = 32;
// No terminal hands over more than this in one item; a longer length is not a length at all.
constexpr std::size_t kLongestItemValue = 1 << 20;

bool isItemName(std::string_view name) {
    if (name.empty() || name.size() > kLongestItemName) return false;
    for (const char c : name) {
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

std::optional<std::size_t> itemLength(std::string_view digits) {
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::size_t length = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        length = length * 10 + static_cast<std::size_t>(c - '0');
    }
    if (length > kLongestItemValue) return std::nullopt;
    return length;
}

}  // namespace

std::string emvRequestLine(std::string_view name, std::string_view value) {
    std::string line(name);
    line += '=';
    for (const char c : value) line += (c == '\r' || c == '\n') ? ' ' : c;
    line += '\n';
    return line;
}

std::string emvAnswerItem(std::string_view name, std::string_view value) {
    std::string item(name);
    item += ' ';
    item += std::to_string(value.size());
    item += '\n';
    item += value;
    item += '\n';
    return item;
}

std::optional<EmvAnswerItem> takeEmvAnswerItem(std::string& pending, bool& unreadable) {
    unreadable = false;
    const std::size_t headerEnd = pending.find('\n');
    if (headerEnd == std::string::npos) {
        // A header cannot be longer than a name, a blank and eight digits.
        unreadable = pending.size() > kLongestItemName + 10;
        return std::nullopt;
    }
    const std::string_view header(pending.data(), headerEnd);
    const std::size_t blank = header.find(' ');
    const std::optional<std::size_t> length =
        blank == std::string_view::npos ? std::nullopt : itemLength(header.substr(blank + 1));
    if (!length || !isItemName(header.substr(0, blank))) {
        unreadable = true;
        return std::nullopt;
    }
    const std::size_t valueStart = headerEnd + 1;
    if (pending.size() < valueStart + *length + 1) return std::nullopt;
    if (pending[valueStart + *length] != '\n') {
        unreadable = true;
        return std::nullopt;
    }
    EmvAnswerItem item{std::string(header.substr(0, blank)), pending.substr(valueStart, *length)};
    pending.erase(0, valueStart + *length + 1);
    return item;
}

}  // namespace platform
