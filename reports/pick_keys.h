#pragma once
// The keys that open a search list from the report window's fields: "<", ">" and the extra "<>"
// key of Nordic keyboards.

namespace reports {

inline constexpr int kKeyLess = 60;
inline constexpr int kKeyGreater = 62;
inline constexpr int kKeyOem102 = 226;

inline bool isPickKey(int keyCode) {
    return keyCode == kKeyLess || keyCode == kKeyGreater || keyCode == kKeyOem102;
}

}  // namespace reports
