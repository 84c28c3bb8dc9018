#pragma once
// What a till id read back from the store record may be. The id names the till's lock and day
// marker in the shared data folder and is stamped into every journal record it writes, so an id
// that the settings window could never have stored is damage, not a setting.

#include <string_view>

namespace core {

// Two characters of text, not both blank, none a path separator nor one the settings window's
// till id field never takes ("<", ">").
bool isTillId(std::string_view id);

}  // namespace core
