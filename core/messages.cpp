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

void showMessage(Till& till, Message message, int32_t extraStyle) {
    const auto messageNumber = static_cast<int16_t>(message);
    if (messageNumber == 0) return;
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
        till.boxes.beep();
        till.boxes.show("Viestiä "_w + std::to_string(messageNumber) +
                            " ei löydy viestitiedostosta DALMO.MSG. Asenna ohjelma uudelleen."_w,
                        ui::kIconStop + extraStyle, " VIRHETILANNE");
        return;
    }
    const std::string prompt = record->text.trimmed() + " ";
    const auto kind = static_cast<int16_t>(platform::leadingNumber(record->kind.view()));
    if (kind == 16 || kind == 48) till.boxes.beep();
    till.boxes.show(prompt, kind + extraStyle, messageTitle(kind));
}

}  // namespace core
