/*
 * Keeps a table's lines sorted by ui::compareListText and finds one by bisecting on its leading
 * characters. add keeps the order that find relies on, while replace leaves a line where it
 * stands, so changing a line's key calls for remove and add instead.
 */
#include "core/card_tables.h"

#include <algorithm>

#include "core/amount_format.h"
#include "platform/text.h"
#include "ui/list_items.h"

namespace core {

void CardTableLines::add(std::string line) {
    // Lines that come in order (a table file read in) go to the end unsearched.
    if (lines_.empty() || ui::compareListText(line, lines_.back()) >= 0) {
        lines_.push_back(std::move(line));
        return;
    }
    const auto position =
        std::upper_bound(lines_.begin(), lines_.end(), line,
                         [](const std::string& value, const std::string& standing) {
                             return ui::compareListText(value, standing) < 0;
                         });
    lines_.insert(position, std::move(line));
}

void CardTableLines::replace(std::size_t at, std::string line) {
    // Throws std::out_of_range past the end, whereas remove checks nothing and needs a position
    // below size().
    lines_.at(at) = std::move(line);
}

void CardTableLines::remove(std::size_t at) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
}

std::optional<std::size_t> CardTableLines::find(std::string_view key, int16_t length) const {
    // An empty key becomes all blanks, so it matches only a line that begins with that many
    // blanks.
    const std::string padded = padRight(key, length);
    std::ptrdiff_t low = 0;
    // Signed, so that high can reach -1 when the table is empty or its first line sorts above the
    // key.
    std::ptrdiff_t high = static_cast<std::ptrdiff_t>(lines_.size()) - 1;
    while (low <= high) {
        const std::ptrdiff_t mid = (low + high) / 2;
        const int order =
            platform::left(lines_[static_cast<std::size_t>(mid)], length).compare(padded);
        // Where several lines share the key, this is the one the bisection hits first, not
        // necessarily the topmost.
        if (order == 0) return static_cast<std::size_t>(mid);
        if (order < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return std::nullopt;
}

std::optional<std::string> CardTableLines::findLine(std::string_view key, int16_t length) const {
    const std::optional<std::size_t> at = find(key, length);
    if (!at) return std::nullopt;
    return lines_[*at];
}

}  // namespace core
