// Key events of the window system as the forms get them: the classic key code, the shift state
// and the Windows-1252 character, on the Finnish keyboard.

#include "ui/qt/key_translation.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/text.h"
#include "ui/key_codes.h"

namespace ui::qt {
namespace {

using namespace platform::literals;

// One row of the table: what a key event carries, then the three fields expected of its
// translation.
struct KeyTranslationCase {
    const char* name;
    // A plain int, since Qt may give a key as its bare character code, such as 0x20AC for the euro
    // sign.
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    const char* text;  // UTF-8, as Qt reports it
    int keyCode;
    // Can hold more than modifiers does: "@" arrives with no modifier, yet Ctrl and Alt are
    // expected, because AltGr is read back from the character.
    int shift;
    std::optional<char> typed;
};

// The rows take each way through translateKey. Keypad 1 is found by the keypad lookup, while
// keypad Enter falls through it to the named keys. Shift+1 arrives as Key_Exclam, which neither
// lookup knows, so its text "!" leads to key '1'. Ctrl with minus brings the control character
// 0x1F, which is not printable, so the key is found by its Qt name, 0x2D, and types nothing.
TEST(KeyTranslation, GivesTheClassicCodesOfTheFinnishKeyboard) {
    // The expected byte must be in Windows-1252. In plain UTF-8 both this letter and its capital
    // are two bytes starting with 0xC3, so a first byte taken from there could not tell them
    // apart.
    const char aUmlaut = "ä"_w[0];
    const char capitalAUmlaut = "Ä"_w[0];
    // Letter and digit codes are written as 'A' and '1', which also ties kKeyA and kKey0 to the
    // character values.
    const std::vector<KeyTranslationCase> cases = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", kKeyReturn, 0, '\r'},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", kKeyReturn, 0, '\r'},
        {"Ctrl+Enter types a line feed", Qt::Key_Return, Qt::ControlModifier, "", kKeyReturn,
         kCtrlMask, '\n'},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, "\x1b", kKeyEscape, 0, '\x1b'},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", kKeyBack, 0, '\b'},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", kKeyTab, 0, '\t'},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "", kKeyTab, kShiftMask, '\t'},
        {"Space", Qt::Key_Space, Qt::NoModifier, " ", kKeySpace, 0, ' '},
        {"Left", Qt::Key_Left, Qt::NoModifier, "", kKeyLeft, 0, std::nullopt},
        {"Up", Qt::Key_Up, Qt::NoModifier, "", kKeyUp, 0, std::nullopt},
        {"Right", Qt::Key_Right, Qt::NoModifier, "", kKeyRight, 0, std::nullopt},
        {"Down", Qt::Key_Down, Qt::NoModifier, "", kKeyDown, 0, std::nullopt},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, "", kKeyPageUp, 0, std::nullopt},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, "", kKeyPageDown, 0, std::nullopt},
        {"Home", Qt::Key_Home, Qt::NoModifier, "", kKeyHome, 0, std::nullopt},
        {"End", Qt::Key_End, Qt::NoModifier, "", kKeyEnd, 0, std::nullopt},
        {"Insert", Qt::Key_Insert, Qt::NoModifier, "", kKeyInsert, 0, std::nullopt},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "", kKeyDelete, 0, std::nullopt},
        {"F1", Qt::Key_F1, Qt::NoModifier, "", kKeyF1, 0, std::nullopt},
        {"F12", Qt::Key_F12, Qt::NoModifier, "", kKeyF12, 0, std::nullopt},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", kKeyShift, kShiftMask, std::nullopt},
        {"a", Qt::Key_A, Qt::NoModifier, "a", 'A', 0, 'a'},
        {"Shift+a", Qt::Key_A, Qt::ShiftModifier, "A", 'A', kShiftMask, 'A'},
        {"a with Caps Lock", Qt::Key_A, Qt::NoModifier, "A", 'A', 0, 'A'},
        {"Ctrl+a types control character 1", Qt::Key_A, Qt::ControlModifier, "\x01", 'A', kCtrlMask,
         '\x01'},
        {"Alt+a types nothing", Qt::Key_A, Qt::AltModifier, "a", 'A', kAltMask, std::nullopt},
        {"digit 1", Qt::Key_1, Qt::NoModifier, "1", '1', 0, '1'},
        {"Shift+1 is !", Qt::Key_Exclam, Qt::ShiftModifier, "!", '1', kShiftMask, '!'},
        {"keypad 1", Qt::Key_1, Qt::KeypadModifier, "1", kKeyNumpad0 + 1, 0, '1'},
        {"keypad comma", Qt::Key_Comma, Qt::KeypadModifier, ",", kKeyDecimal, 0, ','},
        {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, "+", kKeyAdd, 0, '+'},
        {"< is the <> key", Qt::Key_Less, Qt::NoModifier, "<", kKeyLessGreater, 0, '<'},
        {"> is Shift and the <> key", Qt::Key_Greater, Qt::ShiftModifier, ">", kKeyLessGreater,
         kShiftMask, '>'},
        {"| is AltGr and the <> key", Qt::Key_Bar, Qt::NoModifier, "|", kKeyLessGreater,
         kCtrlMask | kAltMask, '|'},
        {"@ is AltGr and 2", Qt::Key_At, Qt::NoModifier, "@", '2', kCtrlMask | kAltMask, '@'},
        {"euro sign", 0x20AC, Qt::NoModifier, "€", 'E', kCtrlMask | kAltMask, "€"_w[0]},
        {"a umlaut", Qt::Key_Adiaeresis, Qt::NoModifier, "ä", kKeyAdiaeresis, 0, aUmlaut},
        {"capital A umlaut", Qt::Key_Adiaeresis, Qt::ShiftModifier, "Ä", kKeyAdiaeresis, kShiftMask,
         capitalAUmlaut},
        {"Ctrl with a punctuation key types nothing", Qt::Key_Minus, Qt::ControlModifier, "\x1f",
         kKeyMinus, kCtrlMask, std::nullopt},
        {"a dead key types nothing yet", Qt::Key_Dead_Diaeresis, Qt::NoModifier, "", kKeyDiaeresis,
         0, std::nullopt},
        {"a character no key types comes as a packet", Qt::Key_Eacute, Qt::NoModifier, "é",
         kKeyPacket, 0, "é"_w[0]},
    };
    for (const KeyTranslationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Decoding turns the three UTF-8 bytes of "€" into one QChar; translateKey takes a text as
        // typed only when it is one character long.
        const auto key = translateKey(c.qtKey, c.modifiers, QString::fromUtf8(c.text));
        // Must stop the test here, as the lines below read through the optional.
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->keyCode, c.keyCode);
        EXPECT_EQ(key->shift, c.shift);
        // Compares whole optionals, so a key that types nothing matches only nullopt and never
        // some character.
        EXPECT_EQ(key->typed, c.typed);
    }
}

// These keys pass every step unmatched: no lookup lists them, the text is empty, and their Qt
// codes lie far above 0xFF, the end of the range tried by name.
TEST(KeyTranslation, KeysWithoutAClassicCodeAreNotDelivered) {
    EXPECT_FALSE(translateKey(Qt::Key_MediaPlay, Qt::NoModifier, QString()).has_value());
    EXPECT_FALSE(translateKey(Qt::Key_VolumeUp, Qt::NoModifier, QString()).has_value());
}

}  // namespace
}  // namespace ui::qt
