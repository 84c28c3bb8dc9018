/*
 * Edits a string through two offsets, anchor_ and caret_, whose span is the selection; equal
 * offsets mean a bare caret. Both must stay within 0 and the text's size, which the setters and
 * key() ensure by clamping. Typing and deleting both end in replaceSelection(), and a deletion
 * without a selection first selects the one character to remove. The buffer notifies nobody:
 * callers learn of a change from the results.
 */
#include "ui/edit_buffer.h"

#include <algorithm>
#include <cstdlib>

#include "ui/key_codes.h"

namespace ui {
namespace {

int clampTo(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

}  // namespace

void EditBuffer::setText(std::string text) {
    text_ = std::move(text);
    anchor_ = 0;
    caret_ = 0;
}

int EditBuffer::selStart() const {
    // The caret lies before the anchor after extending to the left, so the start is the smaller of
    // the two.
    return std::min(anchor_, caret_);
}

int EditBuffer::selLength() const {
    return std::abs(caret_ - anchor_);
}

std::string EditBuffer::selText() const {
    return text_.substr(static_cast<std::size_t>(selStart()),
                        static_cast<std::size_t>(selLength()));
}

void EditBuffer::setSelStart(int start) {
    caret_ = anchor_ = clampTo(start, 0, static_cast<int>(text_.size()));
}

void EditBuffer::setSelLength(int length) {
    const int start = selStart();
    anchor_ = start;
    // With 5 characters and the start at 3, a length of 10 is cut to 2 and the caret lands on 5. A
    // negative length selects nothing.
    caret_ = start + clampTo(length, 0, static_cast<int>(text_.size()) - start);
}

void EditBuffer::selectAll() {
    anchor_ = 0;
    caret_ = static_cast<int>(text_.size());
}

bool EditBuffer::replaceSelection(std::string_view text) {
    const int start = selStart();
    const int length = selLength();
    if (length == 0 && text.empty()) return false;
    // Must be compared before the replacement overwrites the old characters. Typing b over a
    // selected b returns false, yet the caret still moves behind it.
    const bool same =
        text_.compare(static_cast<std::size_t>(start), static_cast<std::size_t>(length), text) == 0;
    text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), text);
    caret_ = anchor_ = start + static_cast<int>(text.size());
    return !same;
}

bool EditBuffer::type(char character, int maxLength, bool multiLine) {
    // Unsigned, so that characters above 127 do not count as control characters below 32.
    const auto c = static_cast<unsigned char>(character);
    if (c == 8) {
        if (selLength() == 0) {
            if (caret_ == 0) return false;
            // Selects the character before the caret: with the caret at 3 the span 2 to 3 is
            // removed.
            anchor_ = caret_ - 1;
        }
        return replaceSelection("");
    }
    std::string_view insert;
    if (c == 13 || c == 10) {
        if (!multiLine) return false;
        insert = "\r\n";
    } else if (c < 32 || c == 127) {
        return false;
    } else {
        insert = std::string_view(&character, 1);
    }
    // The selection is about to go, so it does not count: 10 characters with 3 selected and 1
    // typed make 8. A line break counts as 2.
    const int lengthAfter =
        static_cast<int>(text_.size()) - selLength() + static_cast<int>(insert.size());
    if (maxLength > 0 && lengthAfter > maxLength) return false;
    return replaceSelection(insert);
}

bool EditBuffer::key(int keyCode, int shift, bool allowEdit, bool& changed) {
    changed = false;
    const bool extend = (shift & kShiftMask) != 0;
    const int size = static_cast<int>(text_.size());
    int target = caret_;
    switch (keyCode) {
        case kKeyLeft:
            // Without Shift a selection collapses to the side of the arrow: with 1 to 4 selected,
            // Left goes to 1 and Right to 4.
            target = (!extend && selLength() > 0) ? selStart() : caret_ - 1;
            break;
        case kKeyRight:
            target = (!extend && selLength() > 0) ? selStart() + selLength() : caret_ + 1;
            break;
        case kKeyHome:
            target = 0;
            break;
        case kKeyEnd:
            target = size;
            break;
        case kKeyDelete:
            // Delete counts as used even when it may not edit or stands at the end of the text;
            // changed stays false then.
            if (!allowEdit) return true;
            if (selLength() == 0) {
                if (caret_ >= size) return true;
                anchor_ = caret_ + 1;
            }
            changed = replaceSelection("");
            return true;
        default:
            return false;
    }
    // Left at 0 and Right at the end step outside the text and are brought back here. With Shift
    // the anchor stays, which makes the selection grow or shrink.
    caret_ = clampTo(target, 0, size);
    if (!extend) anchor_ = caret_;
    return true;
}

}  // namespace ui
