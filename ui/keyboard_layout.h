#pragma once
// The Finnish keyboard as the tills have it: which key (and shift state) types a character, and
// which character a key types. Back-ends that get only characters, and the headless typing of
// tests, use it to give every character the key code a real keyboard would send.

#include <optional>

namespace ui {

struct KeyStroke {
    int keyCode = 0;
    int shift = 0;  // kShiftMask, kCtrlMask, kAltMask summed; AltGr is Ctrl + Alt
};

// The key that types `character` (Windows-1252). Characters no key types directly (é, ü ...)
// come as kKeyPacket without shift, as the window system sends composed characters.
KeyStroke keyForChar(char character);

// The character that a key with a shift state types, or nullopt when it types none (arrows,
// function keys, Alt combinations). Ctrl with a letter types the control character 1 to 26,
// Ctrl+Backspace 127, Ctrl+Enter line feed.
std::optional<char> charForKey(int keyCode, int shift);

}  // namespace ui
