#pragma once
// Numbered messages: a condition is shown to the user by its number alone; the texts and their
// kinds live in DALMO.MSG beside the program, read on every call so that a replaced file is used
// from the next message on.

#include <cstdint>
#include <string>

#include "core/message_numbers.h"
#include "core/till.h"

namespace core {

// One 100-byte record of DALMO.MSG.
struct MessageRecord {
    platform::FixedString<4> numberText;  // the message's own number, right-aligned
    platform::FixedString<2> kind;
    platform::FixedString<92> text;
    platform::FixedString<2> lineEnd;

    static constexpr std::size_t kSize = 100;
    template <class V>
    constexpr void fields(V& v) {
        v(numberText), v(kind), v(text), v(lineEnd);
    }
};
static_assert(platform::checkRecordSize<MessageRecord>());

// Title of the box of a message kind (" VIRHETILANNE", " HUOMAUTUS", " KONTROLLI", " OHJE" or "").
std::string messageTitle(int16_t kind);

// A numbered message as it is shown: its text (with the blank that ends every prompt) and its kind,
// the box's icon (16, 32, 48 or 64). A missing file or record, or a record that carries another
// number (a damaged or foreign file), gives the stop kind and a text naming the number.
struct MessageText {
    std::string prompt;
    int16_t kind = 0;
};
MessageText messageText(const Till& till, Message message);

// Shows the message in a modal OK box; Message::none shows nothing. extraStyle is added to the
// kind (4096 makes the box system-modal). Returns when the box is closed. A missing file or record,
// or a record that carries another number (a damaged or foreign file), gives a stop box naming the
// number.
void showMessage(Till& till, Message message, int32_t extraStyle = 0);

}  // namespace core
