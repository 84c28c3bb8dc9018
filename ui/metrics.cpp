/*
 * Rounds font measures to whole pixels, at least one, then scales them to twips.
 */
#include "ui/metrics.h"

#include <cmath>

namespace ui {

int textHeightTwips(double fontSize) {
    const long pixels = std::lround(fontSize * 1.85);
    return static_cast<int>(pixels < 1 ? 1 : pixels) * kTwipsPerPixel;
}

int charWidthTwips(double fontSize) {
    // 9.75 points gives 7.8, so 8 pixels or 120 twips.
    const long pixels = std::lround(fontSize * 0.8);
    return static_cast<int>(pixels < 1 ? 1 : pixels) * kTwipsPerPixel;
}

}  // namespace ui
