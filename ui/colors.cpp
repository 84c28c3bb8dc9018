/*
 * Looks up a palette number in a fixed table of 16 colours, giving nullopt outside it.
 */
#include "ui/colors.h"

namespace ui {

std::optional<Color> qbColor(int number) {
    static constexpr Color kPalette[16] = {
        rgb(0, 0, 0),       rgb(0, 0, 128),   rgb(0, 128, 0),   rgb(0, 128, 128),
        rgb(128, 0, 0),     rgb(128, 0, 128), rgb(128, 128, 0), rgb(192, 192, 192),
        rgb(128, 128, 128), rgb(0, 0, 255),   rgb(0, 255, 0),   rgb(0, 255, 255),
        rgb(255, 0, 0),     rgb(255, 0, 255), rgb(255, 255, 0), rgb(255, 255, 255),
    };
    // Must come before the lookup, since indexing the array checks no bounds.
    if (number < 0 || number > 15) return std::nullopt;
    return kPalette[number];
}

}  // namespace ui
