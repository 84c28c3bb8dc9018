#pragma once
// The stored form of a password. A person's password is also the login code, kept in the person
// record in a form that does not show it at a glance: each character shifted by its position.

#include <cstdint>
#include <string>
#include <string_view>

namespace users {

inline constexpr int16_t kUnscramble = 0;
inline constexpr int16_t kScramble = 1;

// Mode 1 (kScramble) turns a password into its stored form, mode 0 (kUnscramble) a stored form
// back into the password; the result is as long as the text. The shift wraps by 255, not 256, so
// for the codes 0 to 254 at the positions 1 to 10 a password can have, mode 0 undoes mode 1, and
// a code 255 comes back as 0. Throws std::invalid_argument for another mode.
std::string scramblePassword(std::string_view text, int16_t mode);

}  // namespace users
