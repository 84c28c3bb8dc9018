#include "ui/qt/key_translation.h"

#include "ui/key_codes.h"
#include "ui/keyboard_layout.h"
#include "ui/qt/qt_text.h"

namespace ui::qt {
namespace {

constexpr int kAltGr = kCtrlMask | kAltMask;

int shiftOf(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) shift |= kShiftMask;
    if (modifiers.testFlag(Qt::ControlModifier)) shift |= kCtrlMask;
    if (modifiers.testFlag(Qt::AltModifier)) shift |= kAltMask;
    return shift;
}

// Keys of the numeric keypad while Num Lock is on.
std::optional<int> keypadCode(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return kKeyNumpad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
        case Qt::Key_Asterisk:
            return kKeyMultiply;
        case Qt::Key_Plus:
            return kKeyAdd;
        case Qt::Key_Minus:
            return kKeySubtract;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return kKeyDecimal;
        case Qt::Key_Slash:
            return kKeyDivide;
        default:
            return std::nullopt;
    }
}

// Keys that have a code of their own whatever they type.
std::optional<int> namedKeyCode(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return kKeyF1 + (qtKey - Qt::Key_F1);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return kKeyA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return kKey0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
        case Qt::Key_Backspace:
            return kKeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return kKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyReturn;
        case Qt::Key_Shift:
            return kKeyShift;
        case Qt::Key_Control:
            return kKeyControl;
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
            return kKeyMenu;
        case Qt::Key_Pause:
            return kKeyPause;
        case Qt::Key_CapsLock:
            return kKeyCapital;
        case Qt::Key_Escape:
            return kKeyEscape;
        case Qt::Key_Space:
            return kKeySpace;
        case Qt::Key_PageUp:
            return kKeyPageUp;
        case Qt::Key_PageDown:
            return kKeyPageDown;
        case Qt::Key_End:
            return kKeyEnd;
        case Qt::Key_Home:
            return kKeyHome;
        case Qt::Key_Left:
            return kKeyLeft;
        case Qt::Key_Up:
            return kKeyUp;
        case Qt::Key_Right:
            return kKeyRight;
        case Qt::Key_Down:
            return kKeyDown;
        case Qt::Key_Print:
            return kKeySnapshot;
        case Qt::Key_Insert:
            return kKeyInsert;
        case Qt::Key_Delete:
            return kKeyDelete;
        case Qt::Key_NumLock:
            return kKeyNumLock;
        case Qt::Key_ScrollLock:
            return kKeyScrollLock;
        // Dead keys type nothing themselves; the next key brings the composed character.
        case Qt::Key_Dead_Diaeresis:
        case Qt::Key_Dead_Circumflex:
        case Qt::Key_Dead_Tilde:
            return kKeyDiaeresis;
        case Qt::Key_Dead_Acute:
        case Qt::Key_Dead_Grave:
            return kKeyAcute;
        default:
            return std::nullopt;
    }
}

bool isDeadKey(int qtKey) {
    return qtKey >= Qt::Key_Dead_Grave && qtKey <= Qt::Key_Dead_Longsolidusoverlay;
}

// The single printable Windows-1252 character a key event's text holds.
std::optional<char> printableChar(const QString& text) {
    if (text.size() != 1) return std::nullopt;
    const QChar character = text.at(0);
    if (character.unicode() < 0x20 || character.unicode() == 0x7F) return std::nullopt;
    const std::string converted = fromQString(text);
    if (converted.size() != 1) return std::nullopt;
    return converted[0];
}

}  // namespace

std::optional<TranslatedKey> translateKey(int qtKey, Qt::KeyboardModifiers modifiers,
                                          const QString& text) {
    const int shift = shiftOf(modifiers);
    const bool ctrlOrAlt = (shift & kAltGr) != 0;
    const std::optional<char> printable = printableChar(text);

    std::optional<int> code;
    if (modifiers.testFlag(Qt::KeypadModifier)) code = keypadCode(qtKey);
    if (!code) code = namedKeyCode(qtKey);
    if (code) {
        TranslatedKey key{*code, shift, charForKey(*code, shift)};
        if (isDeadKey(qtKey)) key.typed.reset();
        // The text knows better what a letter or digit typed (Caps Lock, a composed letter),
        // unless Ctrl or Alt makes the key a command.
        if (printable && !ctrlOrAlt && key.typed &&
            static_cast<unsigned char>(*key.typed) >= 0x20) {
            key.typed = printable;
        }
        return key;
    }
    if (printable) {
        // A character key: the key that types it on the Finnish keyboard. Linux reports AltGr
        // as no modifier at all, the classic system as Ctrl and Alt.
        const KeyStroke stroke = keyForChar(*printable);
        const int altGr = (stroke.shift & kAltGr) == kAltGr ? kAltGr : 0;
        TranslatedKey key{stroke.keyCode, shift | altGr, printable};
        // Ctrl or Alt alone makes the key a command that types nothing.
        const int held = shift & kAltGr;
        if (held == kCtrlMask || held == kAltMask) key.typed.reset();
        return key;
    }
    if (qtKey >= 0x20 && qtKey <= 0xFF) {
        // A character key with Ctrl or Alt, whose text is empty or a control character: the
        // key by the (upper-case Latin-1) character Qt names it with.
        const char named = static_cast<char>(qtKey);
        const KeyStroke stroke = keyForChar(named);
        if (stroke.keyCode != kKeyPacket) return TranslatedKey{stroke.keyCode, shift, std::nullopt};
    }
    return std::nullopt;
}

}  // namespace ui::qt
