/*
 * Turns a message number into a box: messageText fetches the text and kind from DALMO.MSG, and
 * showMessage passes them to the till's boxes, the kind choosing icon, title and beep. Nothing is
 * kept between calls. A file error or an unusable record ends in a substitute text, so the user
 * still sees a box.
 */
#include "core/messages.h"

#include "core/file_table.h"
#include "platform/text.h"

namespace core {

using namespace platform::literals;

std::string messageTitle(int16_t kind) {
    switch (kind) {
        case 16:
            return " VIRHETILANNE";
        case 32:
            return " HUOMAUTUS";
        case 48:
            return " KONTROLLI";
        case 64:
            return " OHJE";
        default:
            return "";
    }
}

MessageText messageText(const Till& till, Message message) {
    const auto messageNumber = static_cast<int16_t>(message);
    if (messageNumber == 0) return {};
    std::optional<MessageRecord> record;
    try {
        const auto file = platform::File::openSharedRead(till.programFolder + "DALMO.MSG");
        record = readRecord<MessageRecord>(file, messageNumber);
        // A damaged or foreign file: another message's record would show the wrong text.
        if (record && platform::leadingNumber(record->numberText.view()) != messageNumber)
            record.reset();
    } catch (const platform::FileError&) {
        record.reset();
    }
    if (!record) {
        // The program has no texts of its own: say at least which message could not be shown.
        return {"Viestiä "_w + std::to_string(messageNumber) +
                    " ei löydy viestitiedostosta DALMO.MSG. Asenna ohjelma uudelleen."_w,
                static_cast<int16_t>(ui::kIconStop)};
    }
    // Trimming comes before the added blank, so an empty text gives a prompt of one blank; a kind
    // of "7x" gives 7.
    return {record->text.trimmed() + " ",
            static_cast<int16_t>(platform::leadingNumber(record->kind.view()))};
}

void showMessage(Till& till, Message message, int32_t extraStyle) {
    if (message == Message::none) return;
    const MessageText shown = messageText(till, message);
    // Beeps first, because show returns only once the box is closed.
    if (shown.kind == 16 || shown.kind == 48) till.boxes.beep();
    till.boxes.show(shown.prompt, shown.kind + extraStyle, messageTitle(shown.kind));
}

}  // namespace core
