#pragma once
// What a key event of the window system means to the forms: the classic key code, the shift
// state and the character typed, as a Finnish keyboard under the classic system gives them
// (ui/key_codes.h, ui/keyboard_layout.h). Keys that type a character take the key code of the
// key that types it on the Finnish keyboard, so "<" is the "<>" key 226 and "@" is 2 with AltGr,
// whatever the keyboard map of the machine calls the key.

#include <QString>
#include <Qt>
#include <optional>

namespace ui::qt {

struct TranslatedKey {
    int keyCode = 0;
    int shift = 0;              // kShiftMask, kCtrlMask, kAltMask summed
    std::optional<char> typed;  // Windows-1252; nullopt when the key types nothing
};

// The key of a Qt key event (its key(), modifiers() and text()); nullopt for a key the forms
// have no code for (media keys, the Windows key ...).
std::optional<TranslatedKey> translateKey(int qtKey, Qt::KeyboardModifiers modifiers,
                                          const QString& text);

}  // namespace ui::qt
