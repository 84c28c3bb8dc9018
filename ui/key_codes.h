#pragma once
// Key codes of the key events: the classic virtual-key numbers, so handlers read like the windows
// they come from (13 Enter, 27 Esc, 112 F1 ...). Letters and digits are their upper-case ASCII
// codes ('A' 65, '0' 48). The shift state is a sum of the masks below.

namespace ui {

inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

inline constexpr int kKeyBack = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyShift = 16;
inline constexpr int kKeyControl = 17;
inline constexpr int kKeyMenu = 18;  // Alt
inline constexpr int kKeyPause = 19;
inline constexpr int kKeyCapital = 20;  // Caps Lock
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeySnapshot = 44;  // PrintScreen
inline constexpr int kKeyInsert = 45;
inline constexpr int kKeyDelete = 46;
inline constexpr int kKey0 = 48;
inline constexpr int kKeyA = 65;
inline constexpr int kKeyNumpad0 = 96;
inline constexpr int kKeyMultiply = 106;
inline constexpr int kKeyAdd = 107;
inline constexpr int kKeySubtract = 109;
inline constexpr int kKeyDecimal = 110;
inline constexpr int kKeyDivide = 111;
inline constexpr int kKeyF1 = 112;
inline constexpr int kKeyF2 = 113;
inline constexpr int kKeyF3 = 114;
inline constexpr int kKeyF4 = 115;
inline constexpr int kKeyF5 = 116;
inline constexpr int kKeyF6 = 117;
inline constexpr int kKeyF7 = 118;
inline constexpr int kKeyF8 = 119;
inline constexpr int kKeyF9 = 120;
inline constexpr int kKeyF10 = 121;
inline constexpr int kKeyF11 = 122;
inline constexpr int kKeyF12 = 123;
inline constexpr int kKeyNumLock = 144;
inline constexpr int kKeyScrollLock = 145;
// Punctuation keys of the Finnish keyboard (the code is the key's, the character depends on Shift).
inline constexpr int kKeyDiaeresis = 186;   // "¨", "^" and "~"
inline constexpr int kKeyPlus = 187;        // "+" and "?"
inline constexpr int kKeyComma = 188;       // "," and ";"
inline constexpr int kKeyMinus = 189;       // "-" and "_"
inline constexpr int kKeyPeriod = 190;      // "." and ":"
inline constexpr int kKeyOdiaeresis = 192;  // "ö"
inline constexpr int kKeyApostrophe = 191;  // "'" and "*"
inline constexpr int kKeyAcute = 219;       // "´" and "`"
inline constexpr int kKeySection = 220;     // "§" and "½"
inline constexpr int kKeyAring = 221;       // "å"
inline constexpr int kKeyAdiaeresis = 222;  // "ä"
// The extra "<>" key of Nordic keyboards, left of Z.
inline constexpr int kKeyLessGreater = 226;
// The codes that "<" and ">" come with on some keyboards; with the "<>" key they open search
// lists.
inline constexpr int kKeyLess = 60;
inline constexpr int kKeyGreater = 62;
// A character typed without a key of its own (pasted or composed).
inline constexpr int kKeyPacket = 231;

// Shift, Ctrl, Alt and Caps Lock: keys that only change what the next key means.
constexpr bool isModifierKey(int keyCode) {
    return keyCode == kKeyShift || keyCode == kKeyControl || keyCode == kKeyMenu ||
           keyCode == kKeyCapital;
}

}  // namespace ui
