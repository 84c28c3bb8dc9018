#pragma once
// Colours as the windows set them: 0x00BBGGRR values, or a system colour (high bit set, the low
// byte the system colour index) that the back-end resolves from the desktop theme.

#include <cstdint>
#include <optional>

namespace ui {

using Color = uint32_t;

constexpr Color rgb(int red, int green, int blue) {
    return static_cast<Color>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr Color systemColor(int index) {
    return 0x80000000u | static_cast<Color>(index & 0xFF);
}
constexpr bool isSystemColor(Color color) {
    return (color & 0x80000000u) != 0;
}

inline constexpr Color kColorWindow = systemColor(5);
inline constexpr Color kColorWindowText = systemColor(8);
inline constexpr Color kColorButtonFace = systemColor(15);
inline constexpr Color kColorButtonText = systemColor(18);
inline constexpr Color kColorInfoBackground = systemColor(24);

inline constexpr Color kBlack = rgb(0, 0, 0);
inline constexpr Color kWhite = rgb(255, 255, 255);

// The classic 16-colour palette (0 black, 1 blue ... 9 light blue ... 15 bright white); nullopt
// for a number outside 0 to 15, which the caller has to handle (it comes from settings).
std::optional<Color> qbColor(int number);

}  // namespace ui
