/*
 * Both directions of the translation rest on one table of characters, key codes and shift states,
 * with letters worked out by arithmetic instead. Finding a key searches the table by character;
 * finding a character first settles Ctrl and Alt, then letters, the numeric pad and the control
 * keys, and searches the table by key and shift state last. The data is constant and no state is
 * kept, so calls may come in any order.
 */
#include "ui/keyboard_layout.h"

#include "ui/key_codes.h"

namespace ui {
namespace {

constexpr int kAltGr = kCtrlMask | kAltMask;

// The shift field is matched by equality, so an entry must use 0, kShiftMask or kAltGr, the values
// characterShift gives. The character is unsigned so that codes above 127 compare correctly.
struct LayoutKey {
    unsigned char character;
    int keyCode;
    int shift;
};

// Keys other than the letters A to Z, which are generated.
constexpr LayoutKey kKeys[] = {
    {'0', 48, 0},
    {'1', 49, 0},
    {'2', 50, 0},
    {'3', 51, 0},
    {'4', 52, 0},
    {'5', 53, 0},
    {'6', 54, 0},
    {'7', 55, 0},
    {'8', 56, 0},
    {'9', 57, 0},
    {'=', 48, kShiftMask},
    {'!', 49, kShiftMask},
    {'"', 50, kShiftMask},
    {'#', 51, kShiftMask},
    {0xA4, 52, kShiftMask},  // ¤
    {'%', 53, kShiftMask},
    {'&', 54, kShiftMask},
    {'/', 55, kShiftMask},
    {'(', 56, kShiftMask},
    {')', 57, kShiftMask},
    {'}', 48, kAltGr},
    {'@', 50, kAltGr},
    {0xA3, 51, kAltGr},  // £
    {'$', 52, kAltGr},
    {'{', 55, kAltGr},
    {'[', 56, kAltGr},
    {']', 57, kAltGr},
    {0x80, 'E', kAltGr},  // €
    {'+', kKeyPlus, 0},
    {'?', kKeyPlus, kShiftMask},
    {'\\', kKeyPlus, kAltGr},
    {0xB4, kKeyAcute, 0},  // ´
    {'`', kKeyAcute, kShiftMask},
    {0xA8, kKeyDiaeresis, 0},  // ¨
    {'^', kKeyDiaeresis, kShiftMask},
    {'~', kKeyDiaeresis, kAltGr},
    {'\'', kKeyApostrophe, 0},
    {'*', kKeyApostrophe, kShiftMask},
    {',', kKeyComma, 0},
    {';', kKeyComma, kShiftMask},
    {'.', kKeyPeriod, 0},
    {':', kKeyPeriod, kShiftMask},
    {'-', kKeyMinus, 0},
    {'_', kKeyMinus, kShiftMask},
    {'<', kKeyLessGreater, 0},
    {'>', kKeyLessGreater, kShiftMask},
    {'|', kKeyLessGreater, kAltGr},
    {0xA7, kKeySection, 0},
    {0xBD, kKeySection, kShiftMask},
    {0xE5, kKeyAring, 0},
    {0xC5, kKeyAring, kShiftMask},
    {0xE4, kKeyAdiaeresis, 0},
    {0xC4, kKeyAdiaeresis, kShiftMask},
    {0xF6, kKeyOdiaeresis, 0},
    {0xD6, kKeyOdiaeresis, kShiftMask},
    {' ', kKeySpace, 0},
    {'\r', kKeyReturn, 0},
    {'\t', kKeyTab, 0},
    {'\b', kKeyBack, 0},
    {0x1B, kKeyEscape, 0},
};

// Shift states that select a character: Ctrl and Alt together are AltGr; Shift counts only
// with plain keys.
int characterShift(int shift) {
    // Comparing with the whole mask matters, since Ctrl or Alt alone also leaves a nonzero result.
    // Shift is dropped here, so AltGr+Shift+2 still types @.
    if ((shift & kAltGr) == kAltGr) return kAltGr;
    return shift & kShiftMask;
}

}  // namespace

KeyStroke keyForChar(char character) {
    // Where char is signed, 0xE4 would be negative and match no table entry without this cast.
    const auto c = static_cast<unsigned char>(character);
    // Letter key codes are the capital ASCII codes: 'c' gives 99 - 97 + 65 = 67, the code of 'C'.
    if (c >= 'a' && c <= 'z') return {c - 'a' + 'A', 0};
    if (c >= 'A' && c <= 'Z') return {c, kShiftMask};
    for (const LayoutKey& key : kKeys) {
        if (key.character == c) return {key.keyCode, key.shift};
    }
    // Control characters without an entry, such as 0x03, end here too; no Ctrl stroke is worked
    // out for them.
    return {kKeyPacket, 0};
}

std::optional<char> charForKey(int keyCode, int shift) {
    const bool ctrl = (shift & kCtrlMask) != 0;
    const bool alt = (shift & kAltMask) != 0;
    // AltGr arrives as Ctrl and Alt together, so each is handled alone only when the other is up.
    // Otherwise AltGr+2 would never reach the table.
    if (alt && !ctrl) return std::nullopt;
    if (ctrl && !alt) {
        // Ctrl+Z gives 90 - 65 + 1 = 26.
        if (keyCode >= 'A' && keyCode <= 'Z') return static_cast<char>(keyCode - 'A' + 1);
        if (keyCode == kKeyBack) return static_cast<char>(127);
        if (keyCode == kKeyReturn) return '\n';
        return std::nullopt;
    }
    const int selector = characterShift(shift);
    // AltGr skips this block, so that AltGr+E finds its table entry instead of returning a letter.
    if (selector == 0 || selector == kShiftMask) {
        if (keyCode >= 'A' && keyCode <= 'Z') {
            return static_cast<char>(selector == kShiftMask ? keyCode : keyCode - 'A' + 'a');
        }
        if (keyCode >= kKeyNumpad0 && keyCode <= kKeyNumpad0 + 9) {
            return static_cast<char>('0' + keyCode - kKeyNumpad0);
        }
        // These keys type the same with and without Shift. The table lists Space, Tab and Return
        // for shift 0 only, so Shift+Space would find nothing there.
        switch (keyCode) {
            case kKeyMultiply:
                return '*';
            case kKeyAdd:
                return '+';
            case kKeySubtract:
                return '-';
            case kKeyDecimal:
                return ',';
            case kKeyDivide:
                return '/';
            case kKeyBack:
                return '\b';
            case kKeyTab:
                return '\t';
            case kKeyReturn:
                return '\r';
            case kKeyEscape:
                return '\x1b';
            case kKeySpace:
                return ' ';
            default:
                break;
        }
    }
    // A combination without an entry, such as AltGr+1, falls through to nullopt.
    for (const LayoutKey& key : kKeys) {
        if (key.keyCode == keyCode && key.shift == selector)
            return static_cast<char>(key.character);
    }
    return std::nullopt;
}

}  // namespace ui
