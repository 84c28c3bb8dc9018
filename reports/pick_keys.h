#pragma once
// The keys that open a search list from the report window's fields: "<", ">" and the extra "<>"
// key of Nordic keyboards, and the modifier keys that leave a field as it is.

#include "ui/key_codes.h"

namespace reports {

inline constexpr int kKeyLess = 60;
inline constexpr int kKeyGreater = 62;
inline constexpr int kKeyOem102 = 226;

inline bool isPickKey(int keyCode) {
    return keyCode == kKeyLess || keyCode == kKeyGreater || keyCode == kKeyOem102;
}

// Shift, Ctrl and Alt pressed alone.
inline bool isModifier(int keyCode) {
    return keyCode == ui::kKeyShift || keyCode == ui::kKeyControl || keyCode == ui::kKeyMenu;
}

}  // namespace reports
